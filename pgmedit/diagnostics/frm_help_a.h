#pragma once
#include <functional>
#include <string>

#include <QWidget>

#include "diagnostics/about_rules.h"
#include "host/window_host.h"

class QLabel;

// The About box: the product line, the editor's version and the database template's version and
// last update. Its picture holds the keyboard focus, so every key pressed in the box reaches the
// access code, which leads to the diagnostics viewer.
class frmHelpA final : public QWidget, public pgmedit::HostedWindow {
public:
  static constexpr int kWidth = 5400;  // twips, with the caption's 384 in the height
  static constexpr int kHeight = 1800;
  static constexpr int kCaptionHeight = 384;

  frmHelpA(const pgmedit::diagnostics::AboutTexts& texts, std::function<void()> loadDiagnostics);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  pgmedit::diagnostics::AccessCode accessCode_;
  QLabel* picDiagnostic;
};

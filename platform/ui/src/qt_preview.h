#pragma once
#include <QDialog>
#include <QPrinter>

#include <prolarch/platform/printing.h>

class QLabel;
class QPrintPreviewWidget;

namespace prolarch::ui {

// The report preview: the pages one at a time, with buttons to page through them, zoom, print,
// save them as PDF or close. Whichever of the last three the user picks ends the dialog.
class PreviewDialog final : public QDialog {
public:
  PreviewDialog(const PreviewRequest& request, QWidget* parent);
  PreviewAction Action() const { return action_; }

private:
  void Finish(PreviewAction action);
  void ShowPageNumber();

  QPrinter printer_;
  QPrintPreviewWidget* pages_ = nullptr;
  QLabel* pageNumber_ = nullptr;
  PreviewAction action_ = PreviewAction::Close;
};

}  // namespace prolarch::ui

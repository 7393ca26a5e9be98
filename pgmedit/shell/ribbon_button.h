#pragma once
#include <cstdint>
#include <functional>

#include <QAbstractButton>

// A flat picture button of the main window's toolbar. It looks flat until highlighted, when it
// shows a raised edge; pressed, a sunken one. Its owner decides when it is highlighted.
class RibbonButton final : public QAbstractButton {
public:
  explicit RibbonButton(QWidget* parent);

  // 0 for a plain button, 1 while highlighted.
  int16_t Highlight() const { return highlight_; }
  void SetHighlight(int16_t value);

  // Called for every move of the mouse over the button, pressed or not.
  void SetOnMouseMove(std::function<void()> onMouseMove) { onMouseMove_ = std::move(onMouseMove); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  int16_t highlight_ = 0;
  std::function<void()> onMouseMove_;
};

#pragma once
#include <prolarch/xldr/transfer_manager.h>

#include "main_dialog.h"

// The scheduler's first display slot on the main dialog's progress bar, percent and status texts.
class WIDGET_SLOT_VIEW final : public SlotView {
public:
  explicit WIDGET_SLOT_VIEW(const SLOT_DISPLAY& widgets) : widgets_(widgets) {}
  void Show(const SlotDisplay& display) override;

private:
  SLOT_DISPLAY widgets_;
};

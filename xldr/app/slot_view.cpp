#include "slot_view.h"

#include <algorithm>

#include <QLabel>
#include <QProgressBar>

void WIDGET_SLOT_VIEW::Show(const SlotDisplay& display) {
  widgets_.status->setEnabled(display.statusEnabled);
  widgets_.status->setText(QString::fromStdString(display.statusText));
  // The bar counts in ints; a block total never comes near their limit.
  const int maximum = static_cast<int>(std::min<uint32_t>(display.progressMax, INT32_MAX));
  widgets_.progress->setRange(0, maximum);
  widgets_.progress->setValue(static_cast<int>(std::min<uint32_t>(display.progressPosition, display.progressMax)));
  widgets_.progress->setEnabled(display.progressEnabled);
  widgets_.percent->setEnabled(display.progressEnabled);
  widgets_.percent->setText(QString::fromStdString(display.percentText));
}

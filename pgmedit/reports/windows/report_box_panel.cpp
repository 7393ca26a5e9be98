#include "reports/windows/report_box_panel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include <algorithm>

#include "host/twips.h"

namespace pgmedit::reports {

namespace {

constexpr int kBoxHeight = 252;
constexpr int kListStep = 240;
// The first loop or annunciator box sits below the frame's caption.
constexpr int kListTop = 300;

QCheckBox* Box(QWidget* parent, const QString& name, const QString& caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

const char* ListName(BoxList list) {
  switch (list) {
    case BoxList::Detectors: return "Detectors";
    case BoxList::Modules: return "Modules";
    case BoxList::Annunciators: return "Annunciators";
  }
  return "";
}

// "Loop 1" to "Loop 10" in one column; "A 01" to "A 32" in four columns of eight.
QString ListCaption(BoxList list, int index) {
  if (list == BoxList::Annunciators) return QStringLiteral("A %1").arg(index + 1, 2, 10, QLatin1Char('0'));
  return QStringLiteral("Loop %1").arg(index + 1);
}

}  // namespace

ReportBoxPanel::ReportBoxPanel(ReportBoxes& boxes, QWidget* reportBoxParent, const std::vector<BoxPlace>& reportBoxes,
                               QWidget* window, const Frames& frames)
    : boxes_(boxes) {
  for (size_t i = 0; i < reportBoxes.size(); ++i) {
    const BoxPlace& place = reportBoxes[i];
    QCheckBox* box = Box(reportBoxParent, QStringLiteral("Check1_%1").arg(i), QString::fromLatin1(place.caption));
    // As wide as its caption needs, and ending at the panel's edge.
    Place(box, place.left, place.top, 0, kBoxHeight);
    box->resize(std::min(box->sizeHint().width(), reportBoxParent->width() - box->x() - 2), box->height());
    const auto index = static_cast<int16_t>(i);
    QObject::connect(box, &QCheckBox::toggled, box, [this, index](bool ticked) {
      boxes_.SetReport(index, ticked);
      DrawEnabling();
    });
    reportBoxes_.push_back(box);
  }
  for (BoxList list : {BoxList::Detectors, BoxList::Modules, BoxList::Annunciators}) {
    const auto slot = static_cast<size_t>(list);
    const QString caption = list == BoxList::Annunciators ? frames.annunciatorsCaption : QString::fromLatin1(ListName(list));
    auto* frame = new QGroupBox(caption, window);
    Place(frame, frames.left[slot], frames.top, frames.width[slot], frames.height);
    frames_[slot] = frame;
    for (int16_t i = 0; i < ReportBoxes::Count(list); ++i) {
      QCheckBox* box = Box(frame, QStringLiteral("%1_%2").arg(QLatin1String(ListName(list))).arg(i), ListCaption(list, i));
      const int column = list == BoxList::Annunciators ? i / 8 : 0;
      const int row = list == BoxList::Annunciators ? i % 8 : i;
      Place(box, 120 + 840 * column, kListTop + kListStep * row, list == BoxList::Annunciators ? 780 : 1000, kBoxHeight);
      QObject::connect(box, &QCheckBox::toggled, box, [this, list, i](bool ticked) { boxes_.SetListBox(list, i, ticked); });
      lists_[slot].push_back(box);
    }
  }
  DrawEnabling();
}

void ReportBoxPanel::DrawEnabling() {
  for (BoxList list : {BoxList::Detectors, BoxList::Modules, BoxList::Annunciators})
    for (QCheckBox* box : lists_[static_cast<size_t>(list)]) box->setEnabled(boxes_.ListEnabled(list));
}

QPushButton* ReportWindowButton(QWidget* window, const char* name, const char* caption, int top) {
  auto* button = new QPushButton(QString::fromLatin1(caption), window);
  button->setObjectName(QString::fromLatin1(name));
  Place(button, 4560, top, 1692, 492);
  return button;
}

}  // namespace pgmedit::reports

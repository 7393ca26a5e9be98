#include "reports/report_boxes.h"

#include "session/basic_semantics.h"

namespace pgmedit::reports {

ReportBoxes::ReportBoxes(int16_t detectorsAll, int16_t modulesAll, int16_t annunciatorsAll)
    : all_{detectorsAll, modulesAll, annunciatorsAll} {
  for (BoxList list : {BoxList::Detectors, BoxList::Modules, BoxList::Annunciators})
    lists_[Slot(list)].assign(static_cast<size_t>(Count(list)), false);
}

int16_t ReportBoxes::Count(BoxList list) { return list == BoxList::Annunciators ? 32 : 10; }

void ReportBoxes::SetReport(int16_t index, bool ticked) {
  if (index >= 0 && index < kReportBoxes) reports_[static_cast<size_t>(index)] = ticked;
}

bool ReportBoxes::Report(int16_t index) const {
  return index >= 0 && index < kReportBoxes && reports_[static_cast<size_t>(index)];
}

void ReportBoxes::SetListBox(BoxList list, int16_t index, bool ticked) {
  if (index >= 0 && index < Count(list)) lists_[Slot(list)][static_cast<size_t>(index)] = ticked;
}

bool ReportBoxes::ListBox(BoxList list, int16_t index) const {
  return index >= 0 && index < Count(list) && lists_[Slot(list)][static_cast<size_t>(index)];
}

std::string ReportBoxes::ListText(BoxList list) const {
  std::string text;
  for (int16_t i = 0; i < Count(list); ++i)
    if (ListBox(list, i)) text += basic::NumberText(i + 1) + ",";
  if (!text.empty()) text.pop_back();
  return text;
}

std::optional<std::string> ReportBoxes::GroupSelection(BoxList list, const std::string& field) const {
  if (All(list)) return std::string();
  const std::string numbers = ListText(list);
  if (numbers.empty()) return std::nullopt;
  return field + " in [" + numbers + "]";
}

}  // namespace pgmedit::reports

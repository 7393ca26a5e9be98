#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The ticks of a report window: its report boxes (Check1) and three arrays of boxes that choose
// loops or annunciators, each array disabled while its "All" report box is ticked. The windows
// draw from it and never read a tick back from a widget.
namespace pgmedit::reports {

enum class BoxList { Detectors, Modules, Annunciators };

class ReportBoxes {
public:
  static constexpr int16_t kReportBoxes = 7;

  // The indexes of the report boxes that stand for every loop of the detector and module lists
  // and for every annunciator.
  ReportBoxes(int16_t detectorsAll, int16_t modulesAll, int16_t annunciatorsAll);

  // The number of boxes of a list: ten loops, or 32 annunciators.
  static int16_t Count(BoxList list);

  // A box out of range is neither ticked nor changed.
  void SetReport(int16_t index, bool ticked);
  bool Report(int16_t index) const;
  void SetListBox(BoxList list, int16_t index, bool ticked);
  bool ListBox(BoxList list, int16_t index) const;

  // The report box that stands for the whole list, and whether that box is ticked.
  int16_t AllBox(BoxList list) const { return all_[Slot(list)]; }
  bool All(BoxList list) const { return Report(AllBox(list)); }
  // A list's boxes are enabled while its "All" box is not ticked; they keep their ticks.
  bool ListEnabled(BoxList list) const { return !All(list); }

  // The numbers of the ticked boxes (box i is number i + 1), each in the sign-blank form and
  // followed by a comma, without the last comma: " 1, 3, 10". Empty when no box is ticked.
  std::string ListText(BoxList list) const;
  // The list's group selection over `field`: empty while its "All" box is ticked, else
  // "<field> in [<ListText>]"; none when no box is ticked, and the list's report is not run.
  std::optional<std::string> GroupSelection(BoxList list, const std::string& field) const;

private:
  static size_t Slot(BoxList list) { return static_cast<size_t>(list); }

  std::array<int16_t, 3> all_;
  std::array<bool, kReportBoxes> reports_{};
  std::array<std::vector<bool>, 3> lists_;
};

}  // namespace pgmedit::reports

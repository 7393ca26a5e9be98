#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <prolarch/platform/ui.h>

#include "reports/report_boxes.h"
#include "reports/report_object.h"
#include "session/comparison.h"

// The rules of the comparison reports window (frmComp): the two file lines and the comparison
// reports that the ticks ask for, over the work file of the comparison the window was given.
namespace pgmedit::reports {

// The report boxes of the comparison window (Check1), by index.
enum class CompareReportBox : int16_t {
  SystemData = 0,
  Loops = 1,
  Zones = 2,
  DetectorsAll = 3,
  ModulesAll = 4,
  AnnunciatorPanels = 5,
  AnnunciatorPointsAll = 6,
};

// A file line of the window: "Compare File A: <path> Site:  <site>  Node:  <node>", its path
// apart, so that a window too narrow for the line can shorten the path alone.
struct FileLineText {
  std::string lead;  // "Compare File A: "
  std::string path;
  std::string tail;  // " Site:  <site>  Node:  <node>"

  std::string Whole() const { return lead + path + tail; }
};

class CompareRules {
public:
  CompareRules(prolarch::ui::Services& ui, ReportObjects& reports);

  ReportBoxes& Boxes() { return boxes_; }
  const ReportBoxes& Boxes() const { return boxes_; }

  // The comparison shown and reported on from now on; none before, and then no report runs.
  void Show(pgmedit::Comparison comparison) { comparison_ = std::move(comparison); }
  // The line of database A (0) or B (1); empty before a comparison is shown.
  FileLineText FileLine(int16_t index) const;
  // The header formulas every run receives, the text a literal of the formula language.
  std::string DbNameA() const;
  std::string DbNameB() const;

  // Produces the ticked comparison reports in the order of the boxes; a report that fails is
  // shown under "Invalid Entry" and the others still run.
  void CreateReportClick();

private:
  bool Ticked(CompareReportBox box) const { return boxes_.Report(static_cast<int16_t>(box)); }

  prolarch::ui::Services& ui_;
  ReportObjects& reports_;
  std::optional<pgmedit::Comparison> comparison_;
  ReportBoxes boxes_;
};

}  // namespace pgmedit::reports

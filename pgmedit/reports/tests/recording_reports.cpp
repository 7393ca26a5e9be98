#include "recording_reports.h"

namespace reports = pgmedit::reports;

namespace {

const char* ControlName(reports::ReportControl control) {
  switch (control) {
    case reports::ReportControl::ReportSystem: return "ReportSystem";
    case reports::ReportControl::ReportZones: return "ReportZones";
    case reports::ReportControl::ReportDetectors: return "ReportDetectors";
    case reports::ReportControl::ReportModules: return "ReportModules";
    case reports::ReportControl::ReportAnnunciators: return "ReportAnnunciators";
    case reports::ReportControl::ReportActiveDetectors: return "ReportActiveDetectors";
    case reports::ReportControl::ReportActiveModules: return "ReportActiveModules";
    case reports::ReportControl::ReportAnnunciatorPoints: return "ReportAnnunciatorPoints";
  }
  return "?";
}

}  // namespace

class RecordingReports::Recorder final : public reports::ReportObject {
public:
  Recorder(RecordingReports& owner, reports::ReportControl control)
      : owner_(owner), control_(control), name_(ControlName(control)) {}
  void SetDataFile(int32_t index, const std::string& path) override {
    Record("DataFile " + std::to_string(index) + " = " + path);
  }
  void SetFormula(int32_t index, const std::string& formula) override {
    Record("Formula " + std::to_string(index) + " = " + formula);
  }
  void SetReportFile(const std::string& fileText) override { Record("ReportFile = " + fileText); }
  void SetGroupSelectionFormula(const std::string& formula) override { Record("GroupSelection = " + formula); }
  void SetSelectionFormula(const std::string& formula) override { Record("Selection = " + formula); }
  reports::ReportStatus Run() override {
    Record("Run");
    if (owner_.onRun) owner_.onRun(control_);
    if (owner_.statuses.empty()) return {};
    reports::ReportStatus status = owner_.statuses.front();
    owner_.statuses.pop_front();
    return status;
  }

private:
  void Record(const std::string& line) { owner_.calls.push_back(name_ + " " + line); }

  RecordingReports& owner_;
  reports::ReportControl control_;
  std::string name_;
};

RecordingReports::RecordingReports() = default;
RecordingReports::~RecordingReports() = default;

reports::ReportObject& RecordingReports::Object(reports::ReportControl control) {
  auto& object = objects_[control];
  if (!object) object = std::make_unique<Recorder>(*this, control);
  return *object;
}

std::vector<std::string> Lines(const std::vector<ExpectedRun>& runs) {
  std::vector<std::string> lines;
  for (const ExpectedRun& run : runs) {
    const std::string c = run.control + " ";
    for (size_t i = 0; i < run.dataFiles.size(); ++i)
      lines.push_back(c + "DataFile " + std::to_string(i) + " = " + run.dataFiles[i]);
    for (size_t i = 0; i < run.formulas.size(); ++i)
      lines.push_back(c + "Formula " + std::to_string(i) + " = " + run.formulas[i]);
    lines.push_back(c + "ReportFile = " + run.reportFile);
    if (run.groupSelection) lines.push_back(c + "GroupSelection = " + run.groupSelection);
    if (run.selection) lines.push_back(c + "Selection = " + run.selection);
    lines.push_back(c + "Run");
  }
  return lines;
}

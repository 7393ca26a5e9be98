#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reports/report_object.h"

// The report objects of a window's rules in a test: every value given and every run, in order,
// as "ReportZones ReportFile = ...", "ReportZones Run"; the runs answer with the statuses queued.
class RecordingReports final : public pgmedit::reports::ReportObjects {
public:
  RecordingReports();
  ~RecordingReports() override;
  pgmedit::reports::ReportObject& Object(pgmedit::reports::ReportControl control) override;

  // What was given and run so far.
  std::vector<std::string> calls;
  // The statuses of the next runs, in order; a run with none queued succeeds.
  std::deque<pgmedit::reports::ReportStatus> statuses;
  // Called at each run, before it answers, with the control that runs.
  std::function<void(pgmedit::reports::ReportControl)> onRun;

private:
  class Recorder;
  std::map<pgmedit::reports::ReportControl, std::unique_ptr<Recorder>> objects_;
};

// The lines a run of `control` records for the values given, in the order the rules give them.
struct ExpectedRun {
  std::string control;
  std::vector<std::string> dataFiles;
  std::vector<std::string> formulas;
  std::string reportFile;
  const char* groupSelection = nullptr;  // null: not given
  const char* selection = nullptr;
};
std::vector<std::string> Lines(const std::vector<ExpectedRun>& runs);

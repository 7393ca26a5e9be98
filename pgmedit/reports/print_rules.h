#pragma once
#include <string>

#include <prolarch/platform/ui.h>

#include "engine/library_loader.h"
#include "reports/active_devices_table.h"
#include "reports/report_boxes.h"
#include "reports/report_object.h"
#include "reports/report_run.h"
#include "session/session.h"

// The rules of the report window (frmPrint): which reports of the node being edited the ticks
// ask for, and their runs, in a fixed order, over the open database.
namespace pgmedit::reports {

// The report boxes of the report window (Check1), by index.
enum class NodeReportBox : int16_t {
  SystemData = 0,
  Zones = 1,
  DetectorsAll = 2,
  ModulesAll = 3,
  AnnunciatorsAll = 4,
  ActiveDetectors = 5,
  ActiveModules = 6,
};

class PrintRules {
public:
  PrintRules(OpenDatabases& databases, const NodeEdit& edit, prolarch::ui::Services& ui, LibraryLoader& loader,
             ReportObjects& reports);

  ReportBoxes& Boxes() { return boxes_; }
  const ReportBoxes& Boxes() const { return boxes_; }
  ActiveDevicesTable& Table() { return table_; }

  // Produces the ticked reports of NodeEdit::Current in OpenDatabases::MainDb, in the order system data,
  // zones, detectors, modules, annunciators, active detectors, active modules. A report that
  // fails is shown under "Invalid Entry" and the others still run; a cancelled or impossible
  // output (20526) ends the run there.
  void CreateReportClick();

  // The system-data template of a database converted from `openDbVersion` (0 the latest schema).
  static std::string SystemTemplate(double openDbVersion);

private:
  bool Ticked(NodeReportBox box) const { return boxes_.Report(static_cast<int16_t>(box)); }
  // False when the run must end.
  bool Run(const ReportRun& run);
  // Builds the work table, then runs its report; a table that cannot be built ends the group only.
  bool RunActive(ActiveDevices kind);
  void Tell(const std::string& text);

  const OpenDatabases& databases_;
  const NodeEdit& edit_;
  prolarch::ui::Services& ui_;
  ReportObjects& reports_;
  ActiveDevicesTable table_;
  ReportBoxes boxes_;
};

}  // namespace pgmedit::reports

#include "reports/print_rules.h"

#include "session/basic_semantics.h"
#include "identity/program_identity.h"

namespace pgmedit::reports {

PrintRules::PrintRules(OpenDatabases& databases, const NodeEdit& edit, prolarch::ui::Services& ui,
                       LibraryLoader& loader, ReportObjects& reports)
    : databases_(databases),
      edit_(edit),
      ui_(ui),
      reports_(reports),
      table_(databases, edit, loader),
      boxes_(static_cast<int16_t>(NodeReportBox::DetectorsAll), static_cast<int16_t>(NodeReportBox::ModulesAll),
             static_cast<int16_t>(NodeReportBox::AnnunciatorsAll)) {}

std::string PrintRules::SystemTemplate(double openDbVersion) {
  if (openDbVersion == 2.77) return "node_old_277.rpt";
  if (openDbVersion != 0 && openDbVersion < 3.0) return "node_old.rpt";
  return "node.rpt";
}

bool PrintRules::Run(const ReportRun& run) {
  return Produce(reports_, ui_, run).error != ReportError::OutputCancelled;
}

void PrintRules::Tell(const std::string& text) { ui_.Message({.title = kProgramTitle, .text = text}); }

bool PrintRules::RunActive(ActiveDevices kind) {
  const bool detectors = kind == ActiveDevices::Detectors;
  const std::string report = detectors ? "Active Detector Report" : "Active Module Report";
  if (!table_.CreateTempActiveDevicesTable()) {
    Tell("Unable to create temporary table for " + report);
    return true;
  }
  if (!table_.LoadTempActiveDeviceTable(kind)) {
    Tell("Unable to load temporary table for " + report);
    return true;
  }
  // The table holds the node's rows only; the selection names the node all the same, so that the
  // report of a node without such devices heads its pages with its site and node.
  return Run({.control = detectors ? ReportControl::ReportActiveDetectors : ReportControl::ReportActiveModules,
              .dataFiles = {databases_.MainDb.path},
              .reportFile = ReportFileText(detectors ? "active_detector.rpt" : "active_module.rpt"),
              .selection = "{Temp_Active_Devices.Node} = " + basic::NumberText(edit_.Current.Node) +
                           " And {Temp_Active_Devices.NetworkID} = " + basic::NumberText(edit_.Current.Network)});
}

void PrintRules::CreateReportClick() {
  const std::string n = basic::NumberText(edit_.Current.Node);
  const std::string m = basic::NumberText(edit_.Current.Network);
  const std::string db = databases_.MainDb.path;

  if (Ticked(NodeReportBox::SystemData) &&
      !Run({.control = ReportControl::ReportSystem,
            .dataFiles = {db, db},
            .reportFile = ReportFileText(SystemTemplate(databases_.OpenDbVersion)),
            .selection = "{QX7391 System Data.Node ID} = " + n + "And {QX7391 System Data.NetworkID} = " + m}))
    return;

  if (Ticked(NodeReportBox::Zones) &&
      !Run({.control = ReportControl::ReportZones,
            .dataFiles = {db},
            .reportFile = ReportFileText("zone.rpt"),
            .selection = "{Device_Query.Node ID} =" + n + "And {Device_Query.NetworkID} = " + m}))
    return;

  if (const auto loops = boxes_.GroupSelection(BoxList::Detectors, "{Device_Query.Loop ID}");
      loops && !Run({.control = ReportControl::ReportDetectors,
                     .dataFiles = {db},
                     .reportFile = ReportFileText("Detector.rpt"),
                     .groupSelection = loops,
                     .selection = "{Device_Query.Node ID} = " + n +
                                  "And {Device_Query.Type} = 1 And {Device_Query.NetworkID} = " + m}))
    return;

  // The two module variants are spelled apart, as are the annunciator variants' selections.
  const bool allModules = boxes_.All(BoxList::Modules);
  if (const auto loops = boxes_.GroupSelection(BoxList::Modules, "{Device_Query.Loop ID}");
      loops && !Run({.control = ReportControl::ReportModules,
                     .dataFiles = {db},
                     .reportFile = ReportFileText(allModules ? "module.rpt" : "Module.rpt"),
                     .groupSelection = loops,
                     .selection = (allModules ? "{Device_Query.Node ID} = " : "{Device_Query.Node ID} =") + n +
                                  "And {Device_Query.Type} = 2 And {Device_Query.NetworkID} = " + m}))
    return;

  const bool allAnnunciators = boxes_.All(BoxList::Annunciators);
  if (const auto annunciators = boxes_.GroupSelection(BoxList::Annunciators, "{Annunciator_Query.Annunciator ID}");
      annunciators && !Run({.control = ReportControl::ReportAnnunciators,
                            .dataFiles = {db, db},
                            .reportFile = ReportFileText("Annun.rpt"),
                            .groupSelection = annunciators,
                            .selection = "{Annunciator_Query.Node ID} =" + n +
                                         (allAnnunciators ? "And" : " And") + " {Annunciator_Query.NetworkID} = " + m}))
    return;

  if (Ticked(NodeReportBox::ActiveDetectors) && !RunActive(ActiveDevices::Detectors)) return;
  if (Ticked(NodeReportBox::ActiveModules)) RunActive(ActiveDevices::Modules);
}

}  // namespace pgmedit::reports

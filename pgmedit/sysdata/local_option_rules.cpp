#include "sysdata/local_option_rules.h"

#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/platform/ui.h>

#include "session/basic_semantics.h"

namespace pgmedit::sysdata {

using prolarch::dao::Value;
using prolarch::ui::Answer;

namespace {

struct LocalOption {
  const char* name;
  int16_t firstDevice;  // the modules 96; 97; 98 and 99
  int16_t lastDevice;
  int16_t typeId;
  const char* installNotice;
  const char* replaceQuestion;
  const char* removeQuestion;
};

constexpr LocalOption kOptions[] = {
    {"NFPA 72A", 96, 96, 42, "NFPA 72A requires the use of L1M96.  This device will be installed.",
     "NFPA 72A requires the use of L1M96.  This device is currently installed and will be replaced.",
     "NFPA 72A required the use of L1M96 this device will be removed."},
    {"NFPA 72B", 97, 97, 43, "NFPA 72B requires the use of L1M97.  This device will be installed.",
     "NFPA 72B requires the use of L1M97.  This device is currently installed and will be replaced.",
     "NFPA 72B required the use of L1M97 this device will be removed."},
    {"NFPA 72C", 98, 99, 44, "NFPA 72C requires the use of L1M98 and L1M99.  Both of these devices will be installed.",
     "NFPA 72C requires the use of L1M98 and L1M99.  One or both of these devices is currently installed and will be "
     "replaced.",
     "NFPA 72C required the use of L1M98 and L1M99 these devices will be removed."},
};

constexpr const char* kModulesWhere =
    " FROM [QX7391 Device Data] WHERE [NetworkID] = ? AND [Node ID] = ? AND [Loop ID] = 1 AND [Type] = 2 AND "
    "[Device ID] BETWEEN ? AND ?";

}  // namespace

Answer LocalOptionRules::Caution(const char* text, prolarch::ui::Buttons buttons) {
  return ui_.Message({.title = "CAUTION", .text = text, .buttons = buttons, .icon = prolarch::ui::Icon::Exclamation});
}

void LocalOptionRules::LocalParamClicked(int16_t index) {
  const std::string control = "Local_Param_" + std::to_string(index);
  if (!edit_.Row().Changed(control)) return;  // a value loaded or read again changes nothing
  if (index == 0 && edit_.Checked(control) &&
      Caution("Selecting NFPA 72A results in the removal of tracking options for all currently installed FACP fire "
              "alarm points.",
              prolarch::ui::Buttons::OkCancel) != Answer::Ok) {
    edit_.Row().Rebind(control);
    return;
  }
  if (index > 2) {
    edit_.SaveNodeData();  // a refusal leaves the box as clicked, to be saved again
    return;
  }
  ApplyLocalSystemOption(index);
}

void LocalOptionRules::ApplyLocalSystemOption(int16_t index) {
  const LocalOption& option = kOptions[index];
  const std::string control = "Local_Param_" + std::to_string(index);
  const Value keys[] = {nodeEdit_.Current.Network, nodeEdit_.Current.Node, option.firstDevice, option.lastDevice};
  prolarch::dao::Database& db = *databases_.MainDb.db;
  bool changeModules = true;
  if (edit_.Checked(control)) {
    const bool present = db.OpenRecordset(std::string("SELECT COUNT(*)") + kModulesWhere,
                                          prolarch::dao::RecordsetType::Snapshot, keys)
                             .Field(0)
                             .AsInt64() > 0;
    if (!present) {
      Caution(option.installNotice, prolarch::ui::Buttons::Ok);
    } else if (Caution(option.replaceQuestion, prolarch::ui::Buttons::OkCancel) != Answer::Ok) {
      edit_.Row().Rebind(control);  // the box clears again; the modules stay as they were
      return;
    }
  } else if (Caution(option.removeQuestion, prolarch::ui::Buttons::OkCancel) != Answer::Ok) {
    edit_.Row().Rebind(control);  // the box is ticked again; nothing of the modules changes
    changeModules = false;
  }
  const bool on = edit_.Checked(control);
  // The modules, the tracking and the option's column change together or not at all.
  const bool done = edit_.InOneTransaction("Local_Param_Click", [&] {
    if (changeModules) {
      db.Execute(std::string("DELETE") + kModulesWhere, keys);
      for (int16_t device = option.firstDevice; on && device <= option.lastDevice; ++device) {
        const Value row[] = {nodeEdit_.Current.Network, nodeEdit_.Current.Node, device, option.typeId};
        db.Execute(
            "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], "
            "[Forward Activated], [CBE], [Annunciator Panel Map], [Annunciator Point Map]) "
            "VALUES (?, ?, 1, ?, 2, ?, 0, 'OR()', 0, 0)",
            row);
      }
    }
    if (index == 0 && on) db.QueryDefByName("qryUpdateTrackingForFireAlarmPoints").Execute();
    if (!edit_.SaveNodeData()) return false;
    return true;
  });
  if (!done) {
    edit_.Row().Rebind(control);
    return;
  }
  if (changeModules) check_.MarkOutOfDate();
  if (refreshDeviceWindows_) refreshDeviceWindows_();
}

void LocalOptionRules::DeviceNoBlinkClicked(bool ticked) {
  edit_.Row().Edit("Local_Param_7", Value(!ticked));
  LocalParamClicked(7);
}

}  // namespace pgmedit::sysdata

#include "sysdata/sys_data_rules.h"

#include "session/basic_semantics.h"
#include "identity/program_identity.h"
#include "sysdata/sys_data_controls.h"

namespace pgmedit::sysdata {

using prolarch::dao::Value;

SysDataRules::SysDataRules(OpenDatabases& databases, NodeEdit& nodeEdit, CheckStatus& check, WindowHost& host,
                           MainWindow& main, prolarch::ui::Services& ui, std::function<void()> refreshDeviceWindows)
    : databases_(databases),
      nodeEdit_(nodeEdit),
      ui_(ui),
      edit_(databases, nodeEdit, ui),
      fields_(databases, nodeEdit, host, ui, edit_),
      loops_(databases, nodeEdit, check, host, main.Offers(), ui, edit_),
      localOptions_(databases, nodeEdit, check, ui, edit_, std::move(refreshDeviceWindows)),
      annunciatorPage_(databases, nodeEdit, ui, edit_) {}

std::optional<SysDataForm> SysDataRules::Load() {
  if (!edit_.LoadRow()) {
    ui_.Message({.title = kProgramTitle,
                 .text = "The system data of node" + basic::NumberText(nodeEdit_.Current.Node) + " of site" +
                         basic::NumberText(nodeEdit_.Current.Network) + " is missing; the node cannot be edited."});
    return std::nullopt;
  }
  const SystemDataRow& row = edit_.Row();
  SysDataForm form;
  form.options.battery = IntOr(row.Stored("Battery Type"), 0) == 2 ? BatteryType::Nicad : BatteryType::LeadAcid;
  if (const int64_t standby = IntOr(row.Stored("Battery Standby"), -1); standby >= 0 && standby <= 3)
    form.options.standby = static_cast<int16_t>(standby);
  form.options.inhibit = IntOr(row.Stored("SignalSilenceInhibitMode"), -1) == 0 ? InhibitMode::USA : InhibitMode::Canada;
  if (const auto mode = DisplayMode(databases_.OpenDbVersion)) form.hidden = HiddenControls(*mode);
  annunciatorPage_.Load(form);
  loops_.Load(form);
  fields_.Load();
  form.deviceNoBlink = localOptions_.DeviceNoBlink();
  options_ = form.options;
  edit_.CompleteLoad();
  return form;
}

bool SysDataRules::OptionClicked(const OptionGroups& options) {
  if (!edit_.LoadComplete()) {
    options_ = options;
    return true;
  }
  std::map<std::string, Value> columns = {
      {"Battery Type", options.battery == BatteryType::Nicad ? 2 : 1},
      {"SignalSilenceInhibitMode", options.inhibit == InhibitMode::USA ? 0 : 1}};
  if (options.standby) columns["Battery Standby"] = *options.standby;
  if (const auto refused = edit_.Row().WriteColumns(columns)) {
    edit_.ReportRefusedUpdate(*refused);
    return false;
  }
  options_ = options;
  return true;
}

}  // namespace pgmedit::sysdata

#pragma once
#include <cstdint>
#include <functional>

#include <prolarch/platform/ui.h>

#include "session/session.h"
#include "sysdata/system_data_edit.h"

// The local parameters of the system-data window: NFPA 72A, 72B and 72C reserve modules on loop
// 1 of the node (72A also clears tracking of fire-alarm points), the others only save the row.
namespace pgmedit::sysdata {

class LocalOptionRules {
public:
  // `refreshDeviceWindows`: the shell's refresh of the open point windows.
  LocalOptionRules(OpenDatabases& databases, const NodeEdit& nodeEdit, CheckStatus& check, prolarch::ui::Services& ui,
                   SystemDataEdit& edit, std::function<void()> refreshDeviceWindows)
      : databases_(databases),
        nodeEdit_(nodeEdit),
        check_(check),
        ui_(ui),
        edit_(edit),
        refreshDeviceWindows_(std::move(refreshDeviceWindows)) {}

  // Local_Param_Click, after the box's edit (index 0 to 7). NFPA 72A to 72C reserve their
  // modules on loop 1; the others only save the row. The box shows the row's value afterwards.
  void LocalParamClicked(int16_t index);
  // sschkDeviceBlink: "Dev. No Blink" ticked stores "Device Blink" false.
  void DeviceNoBlinkClicked(bool ticked);
  // "Dev. No Blink" shows the inverse of "Device Blink".
  bool DeviceNoBlink() const { return !edit_.Checked("Local_Param_7"); }

private:
  void ApplyLocalSystemOption(int16_t index);
  prolarch::ui::Answer Caution(const char* text, prolarch::ui::Buttons buttons);

  OpenDatabases& databases_;
  const NodeEdit& nodeEdit_;
  CheckStatus& check_;
  prolarch::ui::Services& ui_;
  SystemDataEdit& edit_;
  std::function<void()> refreshDeviceWindows_;
};

}  // namespace pgmedit::sysdata

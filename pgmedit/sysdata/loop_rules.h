#pragma once
#include <array>
#include <cstdint>

#include <prolarch/platform/ui.h>

#include "host/menu_offers.h"
#include "host/window_host.h"
#include "session/session.h"
#include "sysdata/sys_data_form.h"
#include "sysdata/system_data_edit.h"

// The LIB tab of the system-data window: installing and removing loops, their Style 6 wiring and
// the panel type.
namespace pgmedit::sysdata {

class LoopRules {
public:
  LoopRules(OpenDatabases& databases, const NodeEdit& nodeEdit, CheckStatus& check, WindowHost& host,
            MenuOffers& offers, prolarch::ui::Services& ui, SystemDataEdit& edit)
      : databases_(databases), nodeEdit_(nodeEdit), check_(check), host_(host), offers_(offers), ui_(ui), edit_(edit) {}

  // After the row is read: the node's loops and the panel type into `form`; each edit offers the
  // installed loops' windows afresh.
  void Load(SysDataForm& form);

  // A loop's box ticked or cleared (index 0 to 9), its Style 6 box, the panel type. Each gives
  // what the window shows afterwards; the loops as they now stand are Loops().
  LoopState LoopClicked(int16_t index, bool ticked);
  void Style6Clicked(int16_t index, bool ticked);
  PanelKind PanelTypeClicked(PanelKind chosen);
  const std::array<LoopState, 10>& Loops() const { return loops_; }
  PanelKind Panel() const { return panel_; }

private:
  LoopState LoopChanged(int16_t index, bool ticked);

  OpenDatabases& databases_;
  const NodeEdit& nodeEdit_;
  CheckStatus& check_;
  WindowHost& host_;
  MenuOffers& offers_;
  prolarch::ui::Services& ui_;
  SystemDataEdit& edit_;
  std::array<LoopState, 10> loops_{};
  PanelKind panel_ = PanelKind::QX7391;
};

}  // namespace pgmedit::sysdata

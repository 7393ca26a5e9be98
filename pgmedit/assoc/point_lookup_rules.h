#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <prolarch/platform/ui.h>

#include "host/window_host.h"
#include "session/session.h"

// What a point window does with the last program check for its current point: the error panel's
// content, and the lookups that open the association tree on the point once the check state
// allows it.
namespace pgmedit::assoc {

// The error panel (Device_Error).
struct ErrorPanel {
  std::string number;       // Err_Device_Number
  std::string label;        // Err_Device_Label, empty for a point without one
  std::string type;         // Err_Device_Type: the description of the point's device type
  std::vector<std::string> errors;  // Err_List, one line per error row; empty when there are none
};

enum class LookupOutcome {
  NotRun,     // the check has never been acknowledged: the user was told
  Declined,   // the check is out of date and the user chose not to go on
  TreeShown,  // the association tree was asked for the point
};

class PointLookupRules {
public:
  PointLookupRules(OpenDatabases& databases, const NodeEdit& edit, const CheckStatus& check, WindowHost& host,
                   prolarch::ui::Services& ui)
      : databases_(databases), edit_(edit), check_(check), host_(host), ui_(ui) {}

  // ErrorView: `numberText` is the point's address as the grid shows it. A failing read is shown
  // to the user; the panel shows what was read.
  ErrorPanel ErrorView(const PointAddress& point, const std::string& numberText);
  // FindAssociationsFwd, FindAssociationsRev.
  LookupOutcome FindAssociationsFwd(const PointAddress& point);
  LookupOutcome FindAssociationsRev(const PointAddress& point);

private:
  LookupOutcome Find(const PointAddress& point, bool forward);

  OpenDatabases& databases_;
  const NodeEdit& edit_;
  const CheckStatus& check_;
  WindowHost& host_;
  prolarch::ui::Services& ui_;
};

}  // namespace pgmedit::assoc

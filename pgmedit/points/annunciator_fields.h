#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <prolarch/platform/ui.h>

#include "session/session.h"

// The annunciator panel and point of the edit panel: the rule a stored pair follows, the key
// filter of both fields and the free annunciator points offered for a panel and a type.
namespace pgmedit::points {

// ValidateAnnunciatorFields: true when the pair breaks the rule (panel 0 with point 0, or panel 1
// to 32 with point 1 to 64), after showing the three-line message.
bool ValidateAnnunciatorFields(prolarch::ui::Services& ui, const std::string& panel, const std::string& point);

// The key filter of both fields, the numeric boxes' key-down filter: false when the key is refused
// (the user was told) and both fields become "0". A modifier key pressed alone passes.
bool AnnunciatorKeyAccepted(prolarch::ui::Services& ui, int16_t keyCode, int16_t shift);
// A text that reached a field by pasting: digits only, else it counts as a refused key.
bool AnnunciatorTextAccepted(const std::string& text);

// The installed annunciator points of the panel that no point of the node shows yet and that
// can show a point of the type (AnnunAssign). Throws DaoError.
std::vector<int16_t> FreeAnnunciatorPoints(OpenDatabases& databases, const NodeEdit& edit, int16_t panel,
                                           int16_t typeId);

}  // namespace pgmedit::points

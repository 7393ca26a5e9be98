#include "assoc/point_lookup_rules.h"

#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>

#include "assoc/node_details.h"
#include "host/association_tree.h"
#include "session/database_error.h"
#include "session/point_key.h"

namespace pgmedit::assoc {
namespace {

using prolarch::ui::Answer;
using prolarch::ui::Buttons;

}  // namespace

ErrorPanel PointLookupRules::ErrorView(const PointAddress& point, const std::string& numberText) {
  ErrorPanel panel{numberText, {}, {}, {}};
  if (!databases_.MainDb.IsOpen()) return panel;
  try {
    prolarch::dao::Recordset row = databases_.MainDb.db->OpenRecordset(
        "SELECT [Description], [Device Label] FROM [Device_Query] WHERE " + PointKeyCondition(),
        prolarch::dao::RecordsetType::Snapshot, PointKey(edit_.Current, point));
    if (!row.Eof()) {
      panel.type = row.Field("Description").AsTextOr("");
      panel.label = row.Field("Device Label").AsTextOr("");
    }
    panel.errors = PointErrorMessages(databases_, edit_, point);
  } catch (const prolarch::dao::DaoError& error) {
    ShowDatabaseError(ui_, "Point errors: ", error);
  }
  return panel;
}

LookupOutcome PointLookupRules::FindAssociationsFwd(const PointAddress& point) { return Find(point, true); }
LookupOutcome PointLookupRules::FindAssociationsRev(const PointAddress& point) { return Find(point, false); }

LookupOutcome PointLookupRules::Find(const PointAddress& point, bool forward) {
  if (check_.ChecksUpToDate == CheckState::NeverAcknowledged) {
    ui_.Message({.title = "Associations",
                 .text = "Associations cannot be found until the Program Check has been run.\r"
                         "Select Program check in the Tools Menu."});
    return LookupOutcome::NotRun;
  }
  if (check_.ChecksUpToDate == CheckState::OutOfDate) {
    const Answer answer = ui_.Message(
        {.title = "Find Associations",
         .text = "Changes have been made since Program Check was last run.\r"
                 "Find Associations Associations will not reflect these changes,\r"
                 "until the Program Check is run again.\r"
                 "Do you wish to continue without running Program Check?",
         .buttons = Buttons::YesNo});
    if (answer != Answer::Yes) return LookupOutcome::Declined;
  }
  auto* tree = dynamic_cast<AssociationTree*>(host_.Open(WindowId::Of(EditorWindow::frmAssoc)));
  if (!tree) return LookupOutcome::TreeShown;
  if (forward)
    tree->Tree_Forward(point);
  else
    tree->Tree_Reverse(point);
  return LookupOutcome::TreeShown;
}

}  // namespace pgmedit::assoc

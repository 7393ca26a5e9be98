#include "sysdata/loop_rules.h"

#include <algorithm>

#include <prolarch/dao/recordset.h>
#include <prolarch/platform/ui.h>

#include "host/window_id.h"
#include "session/basic_semantics.h"
#include "session/database_error.h"

namespace pgmedit::sysdata {

using prolarch::dao::DaoError;
using prolarch::dao::Value;

namespace {

constexpr int16_t kFirstLoopOfTheLargePanel = 4;  // loops 5 to 10, by index

bool LoopRowExists(OpenDatabases& databases, const NodeEdit& nodeEdit, int16_t loop) {
  const Value keys[] = {nodeEdit.Current.Network, nodeEdit.Current.Node, loop};
  return !databases.MainDb.db
              ->OpenRecordset(
                  "SELECT [Loop ID] FROM [QX7391 Loop Data] WHERE [NetworkID] = ? AND [Node ID] = ? AND "
                  "[Loop ID] = ?",
                  prolarch::dao::RecordsetType::Snapshot, keys)
              .Eof();
}

}  // namespace

void LoopRules::Load(SysDataForm& form) {
  form.panel = IntOr(edit_.Row().Stored("QX7391 Database"), 0) != 0 ? PanelKind::QX7391 : PanelKind::QZ1190;
  for (prolarch::dao::Recordset rs = NodeRows(databases_, nodeEdit_, "QX7391 Loop Data"); !rs.Eof(); rs.MoveNext()) {
    const auto loop = IdInRange(rs.Field("Loop ID"), 10, "Loop ID");
    if (!loop) continue;
    form.loops[*loop - 1] = {.installed = true, .style6 = IntOr(rs.Field("Style4/6"), 0) == 0};
  }
  loops_ = form.loops;
  panel_ = form.panel;
  // Each edit offers the installed loops' windows afresh: the end of the last one disabled them.
  for (size_t loop = 1; loop <= loops_.size(); ++loop)
    if (loops_[loop - 1].installed) offers_.ShowLoopItems(static_cast<int16_t>(loop), true);
}

LoopState LoopRules::LoopClicked(int16_t index, bool ticked) {
  LoopState& state = loops_[static_cast<size_t>(index)];
  const auto loop = static_cast<int16_t>(index + 1);
  const LoopState& result = LoopChanged(index, ticked);
  // The View items of the loop's detectors and modules are offered exactly while it is installed.
  offers_.ShowLoopItems(loop, state.installed);
  return result;
}

LoopState LoopRules::LoopChanged(int16_t index, bool ticked) {
  LoopState& state = loops_[static_cast<size_t>(index)];
  const auto loop = static_cast<int16_t>(index + 1);
  const Value keys[] = {nodeEdit_.Current.Network, nodeEdit_.Current.Node, loop};
  if (ticked) {
    if (edit_.LoadComplete() && !state.installed) {
      try {
        if (!LoopRowExists(databases_, nodeEdit_, loop))
          databases_.MainDb.db->Execute(
              "INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID], [Style4/6]) VALUES (?, ?, ?, -1)",
              keys);
        state = {.installed = true, .style6 = false};
      } catch (const DaoError& error) {
        ShowDatabaseError(ui_, "LoopInstalled_Click: ", error);
      }
    }
    return state;
  }
  // The loop's point windows close first, whatever the answer.
  host_.Close(WindowId::Point(loop));
  host_.Close(WindowId::Point(static_cast<int16_t>(loop + 10)));
  if (!LoopRowExists(databases_, nodeEdit_, loop)) {
    state = {};
    return state;
  }
  const auto answer = ui_.Message({.title = "CAUTION",
                                                       .text = "All Points Installed in Loop" +
                                                               basic::NumberText(loop) + " will be Deleted!",
                                                       .buttons = prolarch::ui::Buttons::OkCancel,
                                                       .icon = prolarch::ui::Icon::Exclamation,
                                                       .defaultButton = 2});
  if (answer != prolarch::ui::Answer::Ok) return state;
  // The loop's points, their associations and the loop go together or not at all.
  const bool removed = edit_.InOneTransaction("LoopInstalled_Click", [&] {
    prolarch::dao::Database& db = *databases_.MainDb.db;
    db.Execute("DELETE FROM [QX7391 Device Data] WHERE [NetworkID] = ? AND [Node ID] = ? AND [Loop ID] = ?", keys);
    db.Execute("DELETE FROM [Associations] WHERE [NetworkID] = ? AND [Node ID] = ? AND [Loop ID] = ?", keys);
    db.Execute("DELETE FROM [QX7391 Loop Data] WHERE [NetworkID] = ? AND [Node ID] = ? AND [Loop ID] = ?", keys);
    return true;
  });
  if (removed) {
    state = {};
    check_.MarkOutOfDate();
  }
  return state;
}

void LoopRules::Style6Clicked(int16_t index, bool ticked) {
  LoopState& state = loops_[static_cast<size_t>(index)];
  if (!edit_.LoadComplete()) return;
  const Value values[] = {!ticked, nodeEdit_.Current.Network, nodeEdit_.Current.Node, index + 1};
  try {
    if (databases_.MainDb.db->Execute("UPDATE [QX7391 Loop Data] SET [Style4/6] = ? WHERE [NetworkID] = ? AND "
                                      "[Node ID] = ? AND [Loop ID] = ?",
                                      values) > 0)
      state.style6 = ticked;
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, "Style6_Click: ", error);
  }
}

PanelKind LoopRules::PanelTypeClicked(PanelKind chosen) {
  if (!edit_.LoadComplete()) return panel_;
  const Value stored = edit_.Row().Stored("QX7391 Database");
  // An empty flag is neither: the click changes nothing.
  if (stored.IsNull() || (stored.AsBool() == (chosen == PanelKind::QX7391))) return panel_;
  if (chosen == PanelKind::QZ1190 &&
      std::any_of(loops_.begin() + kFirstLoopOfTheLargePanel, loops_.end(), [](const LoopState& loop) {
        return loop.installed;
      })) {
    ui_.Message(
        {.title = "Loops Installed",
         .text = "Cannot change Panel type to QZ1190 while any Loop above Loop 4 is installed!"});
    return panel_;
  }
  if (const auto refused = edit_.Row().WriteColumns({{"QX7391 Database", chosen == PanelKind::QX7391}})) {
    ShowDatabaseError(ui_, "PanelType_Click: ", *refused);
    return panel_;
  }
  panel_ = chosen;
  return panel_;
}

}  // namespace pgmedit::sysdata

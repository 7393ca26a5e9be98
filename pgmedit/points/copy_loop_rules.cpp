#include "points/copy_loop_rules.h"

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/platform/debug_window.h>
#include <prolarch/platform/ui.h>

#include <optional>
#include <vector>

#include "session/basic_semantics.h"

namespace pgmedit::points {

namespace dao = prolarch::dao;
namespace ui = prolarch::ui;

namespace {

void Tell(ui::Services& ui, const std::string& text) { ui.Message({.text = text}); }

// One run of CopyLoopDevices; the number of rows it added, or nothing when it failed.
std::optional<int32_t> CopyRun(OpenDatabases& databases, const NodeEdit& edit, int16_t source, int16_t target,
                               int16_t type) {
  try {
    dao::Database& db = *databases.MainDb.db;
    dao::QueryDef query = db.QueryDefByName("CopyLoopDevices");
    query.SetParameter("NID", edit.Current.Node);
    query.SetParameter("OLID", source);
    query.SetParameter("LID", target);
    query.SetParameter("TID", type);
    query.SetParameter("SID", edit.Current.Network);
    dao::Transaction transaction(db);
    const int32_t added = query.Execute();
    transaction.Commit();
    return added;
  } catch (const dao::DaoError& error) {
    DEBUG_WINDOW::AddToWindow(("A loop copy failed: " + std::string(error.what())).c_str());
    return std::nullopt;
  }
}

// The runs of one copy in one transaction: all of them or none, the first that fails ending it.
// The number of rows they added, or nothing when the copy failed.
std::optional<int32_t> CopyAll(OpenDatabases& databases, const NodeEdit& edit, int16_t source, int16_t target,
                               const std::vector<int16_t>& types) {
  try {
    dao::Transaction copy(*databases.MainDb.db);
    int32_t added = 0;
    for (int16_t type : types) {
      const std::optional<int32_t> run = CopyRun(databases, edit, source, target, type);
      if (!run) return std::nullopt;
      added += *run;
    }
    copy.Commit();
    return added;
  } catch (const dao::DaoError& error) {
    DEBUG_WINDOW::AddToWindow(("A loop copy failed: " + std::string(error.what())).c_str());
    return std::nullopt;
  }
}

}  // namespace

std::vector<std::string> CopyLoopChoices(OpenDatabases& databases, const NodeEdit& edit) {
  std::vector<std::string> loops;
  if (!databases.MainDb.db) return loops;
  try {
    dao::QueryDef query = databases.MainDb.db->QueryDefByName("qrySys2Loop");
    query.SetParameter("id", edit.Current.Node);
    query.SetParameter("networkNum", edit.Current.Network);
    dao::Recordset rs = query.OpenRecordset(dao::RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) loops.push_back(rs.Field("Loop ID").AsText());
  } catch (const dao::DaoError& error) {
    DEBUG_WINDOW::AddToWindow(("The node's loops cannot be read: " + std::string(error.what())).c_str());
  }
  return loops;
}

bool PerformCopy(OpenDatabases& databases, const NodeEdit& edit, CheckStatus& check, WindowHost& host, ui::Services& ui,
                 const std::string& type, const std::string& source, const std::string& target) {
  if (source.empty() || target.empty() || type.empty()) {
    Tell(ui, "Blank selections are not allowed.  Please choose from the drop down lists.");
    return false;
  }
  if (source == target) {
    Tell(ui, "The source and target loops must be different.");
    return false;
  }
  const int16_t from = basic::RoundToInt16(basic::Val(source)).value_or(0);
  const int16_t to = basic::RoundToInt16(basic::Val(target)).value_or(0);
  std::vector<int16_t> types;
  if (type != "Modules") types.push_back(1);
  if (type != "Detectors") types.push_back(2);
  const std::optional<int32_t> added = CopyAll(databases, edit, from, to, types);
  if (!added) Tell(ui, "Error during update");
  if (added.value_or(0) > 0) check.MarkOutOfDate();
  // RefreshLoopData: the target loop's detectors and modules windows.
  for (int16_t tag : {to, static_cast<int16_t>(to + 10)})
    if (to >= 1 && to <= 10) host.Refresh(WindowId::Point(tag));
  return true;
}

}  // namespace pgmedit::points

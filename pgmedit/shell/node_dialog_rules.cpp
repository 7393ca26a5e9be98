#include "shell/node_dialog_rules.h"

#include <cmath>
#include <filesystem>
#include <string>

#include <prolarch/dao/files.h>
#include <prolarch/user_data_folder.h>

#include <prolarch/dao/error.h>
#include <prolarch/platform/ui.h>

#include "compare/system_data_comparison.h"
#include "database/database_open.h"
#include "session/basic_semantics.h"
#include "session/database_error.h"
#include "session/file_edit_lock.h"
#include "session/local_time.h"
#include "session/node_data.h"
#include "session/template_file.h"
#include "shell/what_the_database_holds.h"

namespace pgmedit {
namespace {

using prolarch::dao::DaoError;
using prolarch::ui::Answer;

constexpr char kSelectNode[] = "Both the database and the node must be selected";
constexpr char kCompareTitle[] = "Compare Nodes";
constexpr char kNotCompared[] = "Nodes not compared.";

std::string ErrorText(const DaoError& error) { return std::to_string(error.Number()) + " " + error.Description(); }

// The template that the open database was held against when it was opened: the copies name its
// columns.
const prolarch::dao::DatabaseTemplate& HeldAgainst(const DatabaseSlot& slot) {
  if (!slot.heldAgainst)
    throw DaoError(prolarch::dao::jet::kObjectNotFound,
                   "The database " + slot.path + " was not held against the template when it was opened.");
  return *slot.heldAgainst;
}

// A text as the end of a sentence: one full stop, whether or not the text brings its own.
std::string Sentence(std::string text) {
  if (!text.ends_with('.')) text += '.';
  return text;
}

NodeRef NodeOf(const Entry& site, const Entry& node) {
  return {*site.stored, static_cast<int16_t>(*node.stored)};
}

}  // namespace

Entry Entry::Read(std::string_view text) {
  Entry entry;
  entry.value = basic::Val(text);
  const double rounded = std::nearbyint(entry.value);  // the default rounding: halves to even
  if (std::isfinite(rounded) && rounded >= INT32_MIN && rounded <= INT32_MAX) entry.stored = static_cast<int32_t>(rounded);
  return entry;
}

bool Entry::Within(double lowest, double highest) const {
  return value >= lowest && value <= highest && stored && *stored >= lowest && *stored <= highest;
}

std::optional<prolarch::dao::EditLock> NodeDialogRules::LockFor(prolarch::dao::Database& db, const std::string& refused) {
  try {
    return TakeEditLock(ui_, db, refused);
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, "DoFunction_Click: ", error);
    return std::nullopt;
  }
}

void NodeDialogRules::Incomplete(const char* text) { ui_.Message({.title = "Data Entry Incomplete", .text = text}); }

bool NodeDialogRules::Confirmed(const std::string& text) {
  return ui_.Message({.title = "Caution - Do you really want to do this?",
                      .text = text,
                      .buttons = prolarch::ui::Buttons::OkCancel}) == Answer::Ok;
}

bool NodeDialogRules::Exists(DatabaseSlot& slot, const NodeRef& node, const char* label) {
  try {
    return slot.IsOpen() && node_rows::Exists(*slot.db, node.Network, node.Node);
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, label, error);
    return false;
  }
}

PickResult NodeDialogRules::PickMain(const std::string& path) {
  const PickResult result = files_.PickMain(path);
  if (result == PickResult::NoNodes) menus_.ShowDatabaseMenu(true);
  if (result == PickResult::Taken) menus_.ShowNodeItems();
  return result;
}

PickResult NodeDialogRules::PickDatabaseB(const std::string& path, DialogMode mode) {
  const PickResult result =
      mode == DialogMode::Compare ? files_.PickComparison(path) : files_.PickCopyDestination(path);
  if (result == PickResult::NoNodes) menus_.ShowDatabaseMenu(true);
  return result;
}

const std::string& NodeDialogRules::DatabasePath(NodeListOf list) const {
  return list == NodeListOf::Data1 ? session_.Databases.MainDb.path : session_.Databases.OtherDb.path;
}

std::vector<NodeListRow> NodeDialogRules::NodeList(NodeListOf list) {
  std::vector<NodeListRow> rows = list == NodeListOf::Data1 ? files_.NodeList(session_.Databases.MainDb, "Data1: ")
                                                            : files_.NodeList(session_.Databases.OtherDb, "Data2: ");
  // The backup of a node that another copy of the editor edits is no node to choose.
  std::erase_if(rows, [](const NodeListRow& row) { return row.network == kScratchSite && row.node == kScratchNode; });
  return rows;
}

void NodeDialogRules::RestoreNodeMenus() { menus_.DatabaseMenu(WhatTheDatabaseHolds(files_, session_.Databases.MainDb)); }

void NodeDialogRules::Closed(bool pairFrameOpen, ClosedBy by) {
  if (pairFrameOpen) session_.Databases.OtherDb.Clear();
  switch (by) {
    case ClosedBy::ItsCommand:
      if (pairFrameOpen) menus_.ShowDatabaseMenu(true);
      break;
    case ClosedBy::User:
      if (session_.Databases.MainDb.IsOpen()) {
        menus_.ShowDatabaseMenu(true);
        menus_.ShowMainNodeToolButtons();
      } else if (pairFrameOpen) {
        menus_.ShowDatabaseMenu(true);
      }
      break;
    case ClosedBy::MainWindowCommand: break;
  }
}

Outcome NodeDialogRules::Delete(std::string_view siteText, std::string_view nodeText) {
  const Entry node = Entry::Read(nodeText);
  const Entry site = Entry::Read(siteText);
  if (!session_.Databases.MainDb.IsOpen() || !node.Within(1, 255) || !site.stored) {
    Incomplete(kSelectNode);
    return Outcome::StaysOpen;
  }
  const NodeRef deleted = NodeOf(site, node);
  prolarch::dao::Database& db = *session_.Databases.MainDb.db;
  const auto lock = LockFor(db, NodeOfSite(deleted.Network, deleted.Node) + " cannot be deleted now.");
  if (!lock) return Outcome::StaysOpen;
  DeleteNodeWithDiagnostics(ui_, db, deleted.Network, deleted.Node, session_.Options);
  RestoreNodeMenus();
  return Outcome::Done;
}

Outcome NodeDialogRules::Edit(std::string_view siteText, std::string_view nodeText) {
  const Entry node = Entry::Read(nodeText);
  const Entry site = Entry::Read(siteText);
  // Only a node that is there can be edited: its backup must name it.
  if (!node.Within(1, 255) || !site.stored ||
      !Exists(session_.Databases.MainDb, NodeOf(site, node), "DoFunction_Click: ")) {
    Incomplete(kSelectNode);
    return Outcome::StaysOpen;
  }
  session_.Edit.Current = NodeOf(site, node);
  return Outcome::Done;
}

CreateOutcome NodeDialogRules::Create(std::string_view siteText, std::string_view nodeText) {
  const Entry node = Entry::Read(nodeText);
  const Entry site = Entry::Read(siteText);
  const bool open = session_.Databases.MainDb.IsOpen();
  if (!open || !node.Within(1, 240) || !site.Within(0, 100)) {
    if (open && node.value > 240) {
      ui_.Message({.title = "Invalid Node", .text = "Node number must be less than 241"});
      return {Outcome::StaysOpen, Field::NewNodeNumber};
    }
    if (open && site.value > 100) {
      ui_.Message({.title = "Invalid Site", .text = "Site number must be 100 or less"});
      return {Outcome::StaysOpen, Field::NewSiteNumber};
    }
    // A negative site is no site of the network.
    if (open && node.Within(1, 240) && site.value < 0) {
      ui_.Message({.title = "Invalid Site", .text = "Site number must be 0 to 100"});
      return {Outcome::StaysOpen, Field::NewSiteNumber};
    }
    Incomplete(kSelectNode);
    return {};
  }
  const NodeRef created = NodeOf(site, node);
  const auto lock = LockFor(*session_.Databases.MainDb.db,
                            NodeOfSite(created.Network, created.Node) + " cannot be created now.");
  if (!lock) return {};
  session_.Edit.Current = created;
  try {
    const bool exists = node_rows::Exists(*session_.Databases.MainDb.db, created.Network, created.Node);
    if (exists && !Confirmed("Node" + basic::NumberText(created.Node) + " already exists.  All data it contains" +
                             " will be lost!"))
      return {};
    CreateNode(*session_.Databases.MainDb.db, created.Network, created.Node, LocalNow(), session_.Options);
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, "DoFunction_Click: ", error);
    return {};
  }
  menus_.AddNodeMenu();
  menus_.ShowDatabaseMenu(false);
  return {Outcome::Done, Field::None};
}

void NodeDialogRules::SetDestination(std::string_view siteText, std::string_view nodeText) {
  const Entry node = Entry::Read(nodeText);
  const Entry site = Entry::Read(siteText);
  dest_.Node = node.Within(INT16_MIN, INT16_MAX) ? static_cast<int16_t>(*node.stored) : 0;
  dest_.Network = site.stored.value_or(0);
}

Outcome NodeDialogRules::Copy(std::string_view sourceSiteText, std::string_view sourceNodeText,
                              std::string_view destSiteText, std::string_view destNodeText) {
  SetDestination(destSiteText, destNodeText);
  const Entry sourceNode = Entry::Read(sourceNodeText);
  const Entry sourceSite = Entry::Read(sourceSiteText);
  const Entry destNode = Entry::Read(destNodeText);
  const Entry destSite = Entry::Read(destSiteText);
  // A source that is not there would copy nothing over the destination node.
  const bool valid = !destSiteText.empty() && session_.Databases.OtherDb.IsOpen() && sourceNode.Within(1, 255) &&
                     sourceSite.stored && destNode.Within(1, 240) && destSite.Within(0, 100) &&
                     Exists(session_.Databases.MainDb, NodeOf(sourceSite, sourceNode), "DoFunction_Click: ");
  if (!valid) {
    Incomplete("Both the source and destination databases, and sites nodes must be selected.");
    return Outcome::StaysOpen;
  }
  const NodeRef source = NodeOf(sourceSite, sourceNode);
  const auto lock = LockFor(*session_.Databases.OtherDb.db, NodeOfSite(source.Network, source.Node) +
                                                                " cannot be copied into the database " +
                                                                session_.Databases.OtherDb.path + " now.");
  if (!lock) return Outcome::StaysOpen;
  try {
    if (node_rows::Exists(*session_.Databases.OtherDb.db, dest_.Network, dest_.Node) &&
        !Confirmed("Node" + basic::NumberText(dest_.Node) + " already exists and all data it contains " +
                   "will be lost!"))
      return Outcome::StaysOpen;
    CopyNode(HeldAgainst(session_.Databases.MainDb), *session_.Databases.MainDb.db, *session_.Databases.OtherDb.db,
             source.Network, dest_.Network, source.Node, dest_.Node, session_.Options);
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, "CopyNode: ", error);
    return Outcome::StaysOpen;
  }
  return Outcome::Done;
}

std::optional<prolarch::dao::Database> NodeDialogRules::MakeCompareWorkFile(const std::string& path) {
  const auto refuse = [&](const std::string& why) {
    ui_.Message(
        {.title = kCompareTitle, .text = "Cannot make the work file " + path + ": " + Sentence(why) + " " + kNotCompared});
    return std::nullopt;
  };
  // The work file is replaced from the template: never under a database that is open.
  const OpenDatabases& databases = session_.Databases;
  for (const DatabaseSlot* slot : {&databases.MainDb, &databases.OtherDb})
    if (SameFile(path, slot->path))
      return refuse("it is open as database " + std::string(slot == &databases.MainDb ? "A" : "B"));
  try {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    prolarch::dao::CopyDatabaseFile(TemplatePath(session_.Options), path, true);
    return prolarch::dao::Database::Open(path);
  } catch (const DaoError& error) {
    return refuse(error.Description());
  }
}

bool NodeDialogRules::InItsDatabase(prolarch::dao::Database& db, const ComparedNode& side, const char* name) {
  const std::string database = std::string("database ") + name + " (" + side.path + ")";
  try {
    if (node_rows::Exists(db, side.node.Network, side.node.Node)) return true;
    ui_.Message({.title = kCompareTitle,
                 .text = "Node " + std::to_string(side.node.Node) + " of site " + std::to_string(side.node.Network) +
                         " is not in " + database + ". " + kNotCompared});
  } catch (const DaoError& error) {
    ui_.Message({.title = kCompareTitle,
                 .text = "Cannot read " + database + ": " + Sentence(ErrorText(error)) + " " + kNotCompared});
  }
  return false;
}

std::vector<std::string> NodeDialogRules::CleanSources(const ComparedNode& a, const ComparedNode& b) {
  std::vector<std::string> failures;
  const auto clean = [&](prolarch::dao::Database& db, const ComparedNode& side, const char* name) {
    const std::string database = std::string("database ") + name + " (" + side.path + "): ";
    try {
      // The nodes of a file that another copy of the editor is editing are that edit's: a cleaning
      // written under it would meet the edit's end as another program's write.
      const std::optional<prolarch::dao::EditLock> lock = prolarch::dao::EditLock::TryTake(db);
      if (!lock) {
        failures.push_back(database + EditedElsewhere(db));
        return;
      }
      StripTrailSpaces(db, static_cast<int16_t>(side.node.Network), side.node.Node);
    } catch (const DaoError& error) {
      failures.push_back(database + ErrorText(error));
    }
  };
  clean(*session_.Databases.MainDb.db, a, "A");
  clean(*session_.Databases.OtherDb.db, b, "B");
  return failures;
}

std::optional<Comparison> NodeDialogRules::Compare(std::string_view siteAText, std::string_view nodeAText,
                                                   std::string_view siteBText, std::string_view nodeBText) {
  const Entry nodeA = Entry::Read(nodeAText);
  const Entry nodeB = Entry::Read(nodeBText);
  const Entry siteA = Entry::Read(siteAText);
  const Entry siteB = siteBText.empty() ? siteA : Entry::Read(siteBText);
  if (!session_.Databases.MainDb.IsOpen() || !session_.Databases.OtherDb.IsOpen() || !nodeA.Within(1, 255) ||
      !nodeB.Within(1, 255) || !siteA.stored || !siteB.stored) {
    Incomplete("Both the A and B databases and nodes must be selected.");
    return std::nullopt;
  }
  Comparison comparison{.a = {session_.Databases.MainDb.path, NodeOf(siteA, nodeA)},
                        .b = {session_.Databases.OtherDb.path, NodeOf(siteB, nodeB)},
                        .workFile = prolarch::UserDataFolder() + "/compare.TMP"};
  const ComparedNode& a = comparison.a;
  const ComparedNode& b = comparison.b;
  // Both nodes are read before anything is written: a node that is not there, or a database
  // held by another program, stops the comparison with nothing changed.
  if (!InItsDatabase(*session_.Databases.MainDb.db, a, "A") || !InItsDatabase(*session_.Databases.OtherDb.db, b, "B"))
    return std::nullopt;
  std::optional<prolarch::dao::Database> work = MakeCompareWorkFile(comparison.workFile);
  if (!work) return std::nullopt;
  std::vector<std::string> uncleaned;
  try {
    const prolarch::dao::DatabaseTemplate& heldAgainst = HeldAgainst(session_.Databases.MainDb);
    CopyNode(heldAgainst, *session_.Databases.MainDb.db, *work, a.node.Network, a.node.Network, a.node.Node, 1,
             session_.Options);
    CopyNode(heldAgainst, *session_.Databases.OtherDb.db, *work, b.node.Network, b.node.Network, b.node.Node, 2,
             session_.Options);
    uncleaned = CleanSources(a, b);
    // The copies are cleaned by the same rule, whatever happened to the sources.
    StripTrailSpaces(*work, static_cast<int16_t>(a.node.Network), 1);
    StripTrailSpaces(*work, static_cast<int16_t>(b.node.Network), 2);
    CompareSystemData(*work, session_.Databases.OpenDbVersion);
    comparison_.CompareDeviceForReports(*work);
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, "Compare: ", error);
    // Nothing of a failed comparison stays open: database B is chosen again for the next one.
    session_.Databases.OtherDb.Close();
    return std::nullopt;
  }
  if (!uncleaned.empty()) {
    std::string text = "The trailing blanks could not be removed from";
    for (const std::string& source : uncleaned) text += "\n" + source;
    ui_.Message({.title = kCompareTitle,
                 .text = text + "\nThe comparison itself is not affected: both nodes were compared without their "
                                "trailing blanks."});
  }
  return comparison;
}

}  // namespace pgmedit

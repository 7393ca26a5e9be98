#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/date_time.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/scratch_folder.h>
#include <prolarch/platform/scripted_ui.h>

#include "versions/version_context.h"

// A test of the database version operations: its own folder, the scripted user, the status
// line's captions and a fixed clock.
class VersionsTest : public ::testing::Test {
protected:
  static constexpr prolarch::dao::DateTime kNow{2026, 12, 12, 19, 45, 30};

  std::string Path(const char* name) const { return folder_.File(name); }
  // Empties the folder and forgets what the user was asked and shown.
  void StartAfresh() {
    script_ = {};
    notes_.clear();
    shownHeld_.clear();
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder_.Path()))
      std::filesystem::remove_all(entry.path());
  }

  pgmedit::versions::VersionContext Context(std::string templatePath = PROLARCH_TEMPLATE) {
    return {.ui = script_,
            .setNote = [this](const std::string& text) { notes_.push_back(text); },
            .now = [] { return kNow; },
            .templatePath = std::move(templatePath),
            .oldTemplateFolder = PROLARCH_TEMPLATE_DIR};
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const prolarch::ui::Call& call : script_.CallsOf(prolarch::ui::Call::Kind::Message))
      texts.push_back(call.message.text);
    return texts;
  }

  // From now on notes each box that is shown while the file at `path` is held from other programs.
  void NoteBoxesShownHeld(const std::string& path) {
    script_.onCall = [this, path](const prolarch::ui::Call& call) {
      if (call.kind != prolarch::ui::Call::Kind::Message) return;
      try {
        prolarch::dao::Database::Open(path, {.busyTimeoutMs = 0});
      } catch (const prolarch::dao::DaoError& error) {
        if (error.Number() == prolarch::dao::jet::kTableLocked) shownHeld_.push_back(call.message.text);
      }
    };
  }

  prolarch::dao::test::ScratchFolder folder_;
  prolarch::ui::ScriptedUi script_;
  std::vector<std::string> notes_;
  std::vector<std::string> shownHeld_;  // NoteBoxesShownHeld
};

// The boxes of `texts` that come in the course of an operation, the file held: the announcement of
// a conversion or an update, the question of a rebuild, a node's NFPA 72A notice, Save As's question
// of what will be lost. Every other box tells why the operation stopped, once the file is no longer
// held.
inline std::vector<std::string> InTheCourse(const std::vector<std::string>& texts) {
  std::vector<std::string> inCourse;
  for (const std::string& text : texts)
    if (text.starts_with("The Selected Database will be converted") || text.starts_with("Node: ") ||
        (text.starts_with("The database ") && text.find(" is of this release, but its tables") != std::string::npos) ||
        (text.starts_with("Version ") && text.find(" cannot hold the following") != std::string::npos))
      inCourse.push_back(text);
  return inCourse;
}

inline constexpr char kConvertNotice[] =
    "The Selected Database will be converted to the latest Prolarch KX40 template.\r\n";
inline std::string Nfpa72aNotice(int node) {
  return "Node: " + std::to_string(node) +
         "\r\n\r\nNFPA 72A selection results in the removal of tracking options \r\n"
         "    for all currently installed FACP fire alarm points.\r\n\r\n";
}

// The column of the first row that `sql` selects.
inline prolarch::dao::Value Read(prolarch::dao::Database& db, const std::string& sql, const char* column) {
  return db.OpenRecordset(sql, prolarch::dao::RecordsetType::Snapshot).Field(column);
}

#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/date_time.h>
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

  prolarch::dao::test::ScratchFolder folder_;
  prolarch::ui::ScriptedUi script_;
  std::vector<std::string> notes_;
};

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

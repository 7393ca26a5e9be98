#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>

#include "checks/association_pass.h"
#include "checks/check_display.h"

// Fixture databases for the program check: a copy of the template in a folder of its own, opened
// with the saved queries of a second copy of the template (which a test may change, as another
// release's template would hold other queries), the panel model's parser bound by name, and a
// display that records what the check showed.
namespace check_fixture {

using Rows = std::vector<std::vector<std::string>>;

class CheckDatabase {
public:
  CheckDatabase();
  ~CheckDatabase();
  CheckDatabase(const CheckDatabase&) = delete;
  CheckDatabase& operator=(const CheckDatabase&) = delete;

  prolarch::dao::Database& Db() { return db_; }
  void Write(const std::string& script) { db_.ExecuteScript(script); }
  // Another connection to the database, as the editor opens it: with the template's saved queries.
  prolarch::dao::Database OpenAgain() const;
  // The fixture's template as an open reads it.
  std::shared_ptr<const prolarch::dao::DatabaseTemplate> HeldAgainst() const;
  // Changes the fixture's template and opens the database again with its saved queries.
  void ChangeTemplate(const std::function<void(prolarch::dao::Database& templateCopy)>& change);
  // Every row of a query, each value as text ("" for an empty value).
  Rows Read(const std::string& sql);

private:
  std::filesystem::path folder_;
  prolarch::dao::Database db_;
};

// ParseAsciiCBEBounded of the built panel model library, through the editor's loader.
pgmedit::checks::CbeParser PanelModelParser();

// Records each call as one line: "progress 20", "action Processing CBE Equations", "yield", ...
class RecordingDisplay : public pgmedit::checks::CheckDisplay {
public:
  void SetBusyPointer(bool busy) override { calls.push_back(busy ? "busy" : "normal"); }
  void ShowStatusBox(bool shown) override { calls.push_back(shown ? "show status" : "hide status"); }
  void ShowResultsBox(bool shown) override { calls.push_back(shown ? "show results" : "hide results"); }
  void SetProgress(int32_t percent) override { calls.push_back("progress " + std::to_string(percent)); }
  void SetAction(const std::string& caption) override { calls.push_back("action " + caption); }
  void SetResult(const std::string& caption) override {
    result = caption;
    calls.push_back("result " + caption);
  }
  void RefreshGrids() override { calls.push_back("refresh"); }
  void Yield() override { calls.push_back("yield"); }

  std::vector<std::string> calls;
  std::string result;
};

}  // namespace check_fixture

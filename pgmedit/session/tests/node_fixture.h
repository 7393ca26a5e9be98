#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/edit_lock.h>
#include <prolarch/dao/value.h>

// Fixture databases for the node operations: copies of the template holding a few nodes with
// rows in all five node tables, and row-for-row snapshots of a node to compare with.
namespace node_fixture {

// Site 1 node 1 ("ALPHA": two loops, a zone, detectors and a module, two annunciators with
// points, and diagnostics rows), site 1 node 2 and site 2 node 1.
void FillNodes(prolarch::dao::Database& db);
// A copy of the template at `path` holding FillNodes' nodes.
void MakeDatabase(const std::string& path);
// A copy of the template without nodes.
void MakeEmptyDatabase(const std::string& path);
// Opens a fixture database as the editor opens one: with the saved queries of the template (or of
// another template file).
prolarch::dao::Database OpenAsEditor(const std::string& path, prolarch::dao::OpenOptions options = {},
                                     const std::string& templatePath = PROLARCH_TEMPLATE);
// The file's edit lock, as an edit takes it; raises when another holds it.
prolarch::dao::EditLock EditLockOf(const prolarch::dao::Database& db);
// The template as the editor's open reads it, read once for the test program.
const std::shared_ptr<const prolarch::dao::DatabaseTemplate>& TheTemplate();

// Every column of every row of a node in the five node tables, by table, rows in key order.
using Rows = std::vector<std::vector<prolarch::dao::Value>>;
using NodeRows = std::array<Rows, 5>;
NodeRows Snapshot(prolarch::dao::Database& db, int32_t site, int16_t node);
// The number of rows the node has in one table (node column "Node ID", or "NodeID" for the
// diagnostics tables).
int32_t CountRows(prolarch::dao::Database& db, const char* table, int32_t site, int16_t node);
// Rows of the scratch node in all five node tables.
int32_t ScratchRows(prolarch::dao::Database& db);
// The same rows with another site and node in their key columns, and the given backup columns.
NodeRows Rekeyed(prolarch::dao::Database& db, const NodeRows& rows, int32_t site, int16_t node, int32_t backupSite,
                  int16_t backupNode);

// Changes that an edit makes to site 1 node 1, one statement each: a label, a deleted and an
// added point, a deleted loop, an added annunciator and a changed system setting.
std::vector<std::string> NodeOneEdits();
void EditNodeOne(prolarch::dao::Database& db);
// Site 1 node 1 as an upload writes it, in one transaction: every row replaced by a new one (new
// row ids) holding what the panel sent, the Job Name "UPLOADED" and a new stamp.
void UploadNodeOne(prolarch::dao::Database& db);

// A folder of its own for one test, removed at the end.
class TemporaryFolder {
public:
  TemporaryFolder();
  ~TemporaryFolder();
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

private:
  std::filesystem::path folder_;
};

}  // namespace node_fixture

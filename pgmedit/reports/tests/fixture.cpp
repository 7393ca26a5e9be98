#include "fixture.h"

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>

namespace pgmedit::reports::fixture {

namespace dao = prolarch::dao;
namespace fs = std::filesystem;

fs::path TemplateFile() { return fs::path(PGMEDIT_REPORTS_TEMPLATE_DIR) / "runtime.dat"; }

std::shared_ptr<const prolarch::dao::ProgramQueries> TemplateQueries() {
  static const auto queries = prolarch::dao::DatabaseTemplate::Read(TemplateFile().string())->Queries();
  return queries;
}

namespace {

void AddPoint(dao::Database& db, int site, int node, int loop, int type, int device, const std::string& label,
              bool disabled = false) {
  db.Execute(
      "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], "
      "[Device Label], [CBE], [Disabled Device or Offhook]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {site, node, loop, device, type, type == 1 ? 5 : type == 2 ? 1 : 0, label,
       "(Z" + std::to_string(loop) + " + Z" + std::to_string(device % 3 + 1) + ")", disabled});
}

void AddLoopPoints(dao::Database& db, int site, int node, int loop, int pointsPerLoop) {
  for (int device = 1; device <= pointsPerLoop; ++device) {
    const std::string where = "L" + std::to_string(loop);
    const bool quoted = site == 1 && node == 5 && loop == 10 && device == 2;
    AddPoint(db, site, node, loop, 1, device, quoted ? "Say \"hi\"" : "Det " + where + " D" + std::to_string(device), quoted);
    AddPoint(db, site, node, loop, 2, device, "Mod " + where + " M" + std::to_string(device));
  }
}

}  // namespace

void MakeNodeDatabase(const fs::path& file, int pointsPerLoop) {
  fs::remove(file);
  fs::copy_file(TemplateFile(), file);
  dao::Database db = dao::Database::Open(file.string());
  dao::Transaction transaction(db);
  for (int site = 1; site <= 2; ++site)
    for (int node = 5; node <= 6; ++node)
      db.Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name]) VALUES (?, ?, ?)",
                 {site, node, "Job " + std::to_string(site) + "-" + std::to_string(node)});
  for (int loop = 1; loop <= 10; ++loop) AddLoopPoints(db, 1, 5, loop, pointsPerLoop);
  AddLoopPoints(db, 1, 6, 1, pointsPerLoop);
  AddLoopPoints(db, 2, 5, 1, pointsPerLoop);
  for (int zone = 1; zone <= 3; ++zone) AddPoint(db, 1, 5, 0, 3, zone, "Zone " + std::to_string(zone));
  for (int annunciator = 1; annunciator <= 32; ++annunciator) {
    db.Execute("INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label]) VALUES (?, ?, ?, ?)",
               {1, 5, annunciator, "A" + std::to_string(annunciator)});
    for (int point = 1; point <= 2; ++point)
      db.Execute("INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID]) "
                 "VALUES (?, ?, ?, ?)",
                 {1, 5, annunciator, point});
  }
  transaction.Commit();
}

}  // namespace pgmedit::reports::fixture

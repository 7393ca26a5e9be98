// A database made from the template and filled with full nodes answers a point window's query
// for one loop through the point key, not by reading the whole table.
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>

#include <string>

#include "sqlite_client.h"
#include "template_files.h"

namespace prolarch::schema::test {
namespace {

// One full node: 10 loops of 99 detectors and 99 modules, 240 zones, 32 annunciators of 64 points.
void WriteFullNode(dao::Database& db, int networkId, int nodeId) {
  const std::string node = std::to_string(networkId) + ", " + std::to_string(nodeId);
  db.Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) VALUES (" + node + ")");
  db.Execute("WITH RECURSIVE L(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM L WHERE n < 10) "
             "INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID]) SELECT " + node + ", n FROM L");
  db.Execute("WITH RECURSIVE L(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM L WHERE n < 10), "
             "D(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM D WHERE n < 99), K(t, typeId, cbe) AS (VALUES (1, 5, '()'), (2, 14, 'OR()')) "
             "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE], [Device Label]) "
             "SELECT " + node + ", L.n, D.n, K.t, K.typeId, K.cbe, 'POINT ' || L.n || '-' || D.n FROM L, D, K");
  db.Execute("WITH RECURSIVE Z(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM Z WHERE n < 240) "
             "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID]) "
             "SELECT " + node + ", 0, n, 3, CASE WHEN n <= 200 THEN 22 ELSE 23 END FROM Z");
  db.Execute("WITH RECURSIVE A(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM A WHERE n < 32) "
             "INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID]) SELECT " + node + ", n FROM A");
  db.Execute("WITH RECURSIVE A(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM A WHERE n < 32), "
             "P(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM P WHERE n < 64) "
             "INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID]) "
             "SELECT " + node + ", A.n, P.n, 32 FROM A, P");
}

TEST(FullNode, DeviceQueryForOneLoopReadsThroughThePointKey) {
  ScratchCopy copy("runtime.dat");
  {
    auto db = dao::Database::Open(copy.Path());
    dao::Transaction transaction(db);
    WriteFullNode(db, 1, 5);
    WriteFullNode(db, 1, 6);
    WriteFullNode(db, 2, 5);
    transaction.Commit();
  }
  ASSERT_EQ(Query(copy.Path(), "SELECT count(*) FROM [QX7391 Device Data] WHERE [NetworkID] = 1 AND [Node ID] = 5"),
            Rows{{"2220"}});
  ASSERT_EQ(Query(copy.Path(), "SELECT count(*) FROM [QX7391 Annunciator Points] WHERE [NetworkID] = 1 AND [Node ID] = 5"),
            Rows{{"2048"}});

  const std::string select =
      "SELECT * FROM [Device_Query] WHERE [NetworkID] = 1 AND [Node ID] = 5 AND [Loop ID] = 3 AND [Type] = 1";
  EXPECT_EQ(Query(copy.Path(), "SELECT count(*), min([Device ID]), max([Device ID]), sum([Error Count]) FROM (" +
                                   select + ")"),
            (Rows{{"99", "1", "99", "0"}}));

  const auto plan = RunClient(copy.Path(), "EXPLAIN QUERY PLAN " + select + ";\n");
  ASSERT_EQ(plan.exitStatus, 0) << plan.errors;
  EXPECT_NE(plan.output.find("SEARCH d USING INDEX sqlite_autoindex_QX7391 Device Data_1 "
                             "(NetworkID=? AND Node ID=? AND Loop ID=? AND Type=?)"),
            std::string::npos)
      << plan.output;
  EXPECT_EQ(plan.output.find("SCAN"), std::string::npos) << plan.output;
}

}  // namespace
}  // namespace prolarch::schema::test

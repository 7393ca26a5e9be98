// A database made from the template and filled with full nodes answers a point window's query
// for one loop through the point key, not by reading the whole table.
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>

#include <string>

#include "full_node.h"
#include "sqlite_client.h"
#include "template_files.h"

namespace prolarch::schema::test {
namespace {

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

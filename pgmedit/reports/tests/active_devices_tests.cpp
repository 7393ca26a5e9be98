// The active devices work table over databases made from the template, with the panel model and
// utility libraries bound from the build's folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <prolarch/dao/recordset.h>

#include "engine/library_loader.h"
#include "reports/active_devices_table.h"
#include "session_fixture.h"

namespace {

namespace reports = pgmedit::reports;
using reports::ActiveDevices;

using Row = std::vector<std::string>;

class ActiveDevicesTest : public SessionTest {
protected:
  void SetUp() override {
    OpenDatabase(false);
    session_.Edit.Current = {1, 5};
  }

  void Write(const std::string& sql) { session_.Databases.MainDb.db->ExecuteScript(sql); }

  // Every row of the work table, each column as text ("" for null), in the order written.
  std::vector<Row> Rows() {
    prolarch::dao::Recordset rows = session_.Databases.MainDb.db->OpenRecordset(
        "SELECT [NetworkID], [Node], [Loop], [Type Description], [Device Label], [Zone Label], [Address] "
        "FROM [Temp_Active_Devices] ORDER BY rowid");
    std::vector<Row> all;
    for (; !rows.Eof(); rows.MoveNext()) {
      Row& row = all.emplace_back();
      for (int32_t i = 0; i < 7; ++i) row.push_back(rows.Field(i).AsTextOr(""));
    }
    return all;
  }

  pgmedit::LibraryLoader loader_{script_, LIBRARY_FOLDER};
  reports::ActiveDevicesTable table_{session_.Databases, session_.Edit, loader_};
};

}  // namespace

TEST_F(ActiveDevicesTest, ANodeWithoutDetectorsGivesAnEmptyTable) {
  // Another node's detector stays out.
  Write("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID]) "
        "VALUES (1, 6, 1, 1, 1, 5);");
  ASSERT_TRUE(table_.CreateTempActiveDevicesTable());
  EXPECT_TRUE(table_.LoadTempActiveDeviceTable(ActiveDevices::Detectors));
  EXPECT_TRUE(Rows().empty());
  // Made again at once: the first table is dropped before the second is made.
  EXPECT_TRUE(table_.CreateTempActiveDevicesTable());
  EXPECT_TRUE(table_.CreateTempActiveDevicesTable());
}

TEST_F(ActiveDevicesTest, EachDeviceGetsItsTypeLabelFirstZoneLabelAndAddress) {
  Write(R"sql(
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [Device Label], [CBE])
    VALUES (1, 5, 0, 7, 3, 22, 'LOBBY ZONE', '()'),
           (1, 5, 0, 8, 3, 22, NULL, '()'),
           (1, 5, 1, 12, 1, 5, 'LOBBY', '(Z7 + Z3)'),
           (1, 5, 1, 13, 1, 5, NULL, '(Z9)'),
           (1, 5, 1, 14, 1, 8, 'HALL', '(Z8)'),
           (1, 5, 2, 1, 1, 5, 'STAIR', '()'),
           (1, 5, 2, 2, 1, 200, 'ODD TYPE', '(Z)'),
           (1, 5, 1, 12, 2, 14, 'BELL', '(Z7)'),
           (1, 5, 1, 13, 2, 30, 'NOT SHOWN', '(Z7)'),
           (1, 6, 1, 12, 1, 5, 'OTHER NODE', '(Z7)');
  )sql");
  ASSERT_TRUE(table_.CreateTempActiveDevicesTable());
  ASSERT_TRUE(table_.LoadTempActiveDeviceTable(ActiveDevices::Detectors));
  EXPECT_EQ(Rows(), (std::vector<Row>{
                        // The first zone of the equation names the zone label.
                        {"1", "5", "1", "Photo", "LOBBY", "LOBBY ZONE", "N5L1D12"},
                        // A zone without a row, a zone whose label is null, no zone at all.
                        {"1", "5", "1", "Photo", "", "", "N5L1D13"},
                        {"1", "5", "1", "Heat", "HALL", "", "N5L1D14"},
                        {"1", "5", "2", "Photo", "STAIR", "", "N5L2D1"},
                        // A type the catalogue does not have; a zone letter without digits.
                        {"1", "5", "2", "", "ODD TYPE", "", "N5L2D2"},
                    }));

  // The modules: those of a displayable type only; the table is made anew.
  ASSERT_TRUE(table_.CreateTempActiveDevicesTable());
  ASSERT_TRUE(table_.LoadTempActiveDeviceTable(ActiveDevices::Modules));
  EXPECT_EQ(Rows(), (std::vector<Row>{{"1", "5", "1", "Bell", "BELL", "LOBBY ZONE", "N5L1M12"}}));
}

// A row that fails a step is written as far as it goes and the others still are, but the load
// reports failure: a null equation, and an address too long for its column (the library's text
// has room in the buffer, so nothing is overwritten).
TEST_F(ActiveDevicesTest, ARowThatFailsAStepFailsTheLoadButTheOthersAreWritten) {
  Write(R"sql(
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [Device Label], [CBE])
    VALUES (1, 5, 1, 1, 1, 5, 'NO EQUATION', NULL),
           (1, 5, 1, 2, 1, 5, 'FINE', '()'),
           (1, 5, 32000, 32000, 1, 5, 'FAR AWAY', '()');
  )sql");
  ASSERT_TRUE(table_.CreateTempActiveDevicesTable());
  EXPECT_FALSE(table_.LoadTempActiveDeviceTable(ActiveDevices::Detectors));
  EXPECT_EQ(Rows(), (std::vector<Row>{{"1", "5", "1", "Photo", "NO EQUATION", "", "N5L1D1"},
                                      {"1", "5", "1", "Photo", "FINE", "", "N5L1D2"}}));
}

TEST_F(ActiveDevicesTest, WithoutTheTableTheLoadFailsAndDeletingAMissingTableIsNoFailure) {
  Write("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID]) "
        "VALUES (1, 5, 1, 1, 1, 5);");
  table_.DeleteTable("Temp_Active_Devices");
  EXPECT_FALSE(table_.LoadTempActiveDeviceTable(ActiveDevices::Detectors));
  EXPECT_FALSE(session_.Databases.MainDb.db->TableExists("Temp_Active_Devices"));
}

// A node downloaded into an image and uploaded from it into a fresh database comes back whole,
// apart from what the panel's memory does not keep.
#include <gtest/gtest.h>

#include <prolarch/qx7391/nonvol_image.h>

#include <string>
#include <vector>

#include "image_io_fixture.h"

namespace {

// What a round trip loses, as the value a column comes back with, written over the source row.
struct Loss {
  const char* table;
  const char* column;
  const char* comesBackAs;  // an expression over the source row
  const char* why;
  const char* savedAs = nullptr;  // an expression over the saved row, where not the column itself
};

const Loss kLosses[] = {
    {"QX7391 System Data", "NetworkID", "0", "an upload stores the node under site 0"},
    {"QX7391 Loop Data", "NetworkID", "0", "an upload stores the node under site 0"},
    {"QX7391 Device Data", "NetworkID", "0", "an upload stores the node under site 0"},
    {"QX7391 Annunciators", "NetworkID", "0", "an upload stores the node under site 0"},
    {"QX7391 Annunciator Points", "NetworkID", "0", "an upload stores the node under site 0"},
    {"QX7391 Device Data", "ReadRequestNumber", "0", "not in the image"},
    {"QX7391 Annunciators", "ReadRequestNumber", "0", "not in the image"},
    {"QX7391 Annunciator Points", "ReadRequestNumber", "0", "not in the image"},
    {"QX7391 Device Data", "Primary Event", "0", "not in the image"},
    {"QX7391 Device Data", "Secondary Event", "0", "not in the image"},
    {"QX7391 Device Data", "Verification Count", "0", "not in the image"},
    {"QX7391 Device Data", "Alarm Level", "0", "not in the image"},
    {"QX7391 Device Data", "Clear Air Level", "0", "not in the image"},
    {"QX7391 Device Data", "Sensitivity", "CASE WHEN [Type] = 2 THEN 0 ELSE [Sensitivity] END",
     "a module's flags have no sensitivity bits"},
    {"QX7391 Device Data", "Device Label", "rtrim([Device Label], ' ')", "the panel pads labels with blanks"},
    {"QX7391 Annunciators", "Label", "rtrim([Label], ' ')", "the panel pads labels with blanks"},
    {"QX7391 Device Data", "CCBE",
     "CASE WHEN [Type] = 3 AND ([Forward Activated] <> 0 OR [CCBE] IN ('OR()', 'or()', 'oR()', 'Or()', '')) "
     "THEN '()' ELSE [CCBE] END",
     "the CCBE area holds the equations of reverse zones only, and no entry reads as ()"},
    {"QX7391 Annunciator Points", "Red LED", "0", "the download does not write the LED bits"},
    {"QX7391 Annunciator Points", "Yellow LED", "0", "the download does not write the LED bits"},
    {"QX7391 System Data", "Date Stamp", "'stamped'", "the upload stamps the row",
     "CASE WHEN [Date Stamp] IS NULL THEN NULL ELSE 'stamped' END"},
    {"QX7391 System Data", "Time Stamp", "'stamped'", "the upload stamps the row",
     "CASE WHEN [Time Stamp] IS NULL THEN NULL ELSE 'stamped' END"},
};

struct Table {
  const char* name;
  const char* order;
};
const Table kTables[] = {
    {"QX7391 System Data", "[Node ID]"},
    {"QX7391 Loop Data", "[Loop ID]"},
    {"QX7391 Device Data", "[Loop ID], [Type], [Device ID]"},
    {"QX7391 Annunciators", "[Annunciator ID]"},
    {"QX7391 Annunciator Points", "[Annunciator ID], [Point ID]"},
};

class ImageRoundTrip : public ImageIoTest {
protected:
  // Every loader, then every saver, each in the order of its transfer.
  // The panel's system reply gives its record in the database's form; the node stands in
  // for a panel that was programmed with it.
  void DownloadAndUpload(const NodeFixture& fixture, const std::string& source, const std::string& target) {
    QX7391_SYSTEM_DATA panel = fixture.system;
    panel.networkId = 0;
    TestImage& image = NewImage(fixture.node, fixture.type, panel);
    ASSERT_EQ(image.LoadSystemAndMiscInfoIntoBuffer(source.c_str()), XLDR_SUCCESS);
    for (deviceType kind : {DEVICE_DETECTOR, DEVICE_MODULE}) {
      for (unsigned char loop = 1; loop <= 10; ++loop) {
        ASSERT_EQ(image.LoadDeviceInfoIntoBuffer(kind, loop, source.c_str()), XLDR_SUCCESS);
      }
    }
    ASSERT_EQ(image.LoadZoneInfoIntoBuffer(1, source.c_str()), XLDR_SUCCESS);
    ASSERT_EQ(image.LoadZoneInfoIntoBuffer(0, source.c_str()), XLDR_SUCCESS);
    ASSERT_EQ(image.LoadAnnunciatorInfoIntoBuffer(source.c_str()), XLDR_SUCCESS);
    for (unsigned char annunciator = 1; annunciator <= 32; ++annunciator) {
      ASSERT_EQ(image.LoadAnnunPointInfoIntoBuffer(annunciator, source.c_str()), XLDR_SUCCESS);
    }

    const char* path = target.c_str();
    ASSERT_EQ(image.SaveSystemAndMiscInfoToMdb(path), XLDR_SUCCESS);
    for (deviceType kind : {DEVICE_DETECTOR, DEVICE_MODULE}) {
      for (unsigned char loop = 1; loop <= 10; ++loop) {
        if (panel.loopStyle[loop] == 0) continue;  // the upload visits the panel's loops only
        ASSERT_EQ(image.SaveDeviceInfoToMdb(kind, loop, path), XLDR_SUCCESS);
      }
    }
    ASSERT_EQ(image.SaveZoneInfoToMdb(1, path), XLDR_SUCCESS);
    ASSERT_EQ(image.SaveZoneInfoToMdb(0, path), XLDR_SUCCESS);
    ASSERT_EQ(image.SaveAnnunciatorInfoToMdb(path), XLDR_SUCCESS);
    for (unsigned char annunciator = 1; annunciator <= 32; ++annunciator) {
      ASSERT_EQ(image.SaveAnnunPointInfoToMdb(annunciator, path), XLDR_SUCCESS);
    }
  }

  // The node's rows, one text per row, its columns joined; `lossy` reads them as a round trip
  // gives them back.
  static std::vector<std::string> Rows(const std::string& path, const Table& table, uint8_t node, bool lossy,
                                       const std::string& where = "1") {
    std::string select;
    for (const prolarch::dao::FieldInfo& field : prolarch::dao::Database::Open(path).Fields(table.name)) {
      std::string expression = "[" + field.name + "]";
      for (const Loss& loss : kLosses) {
        if (table.name != std::string(loss.table) || field.name != loss.column) continue;
        if (lossy) {
          expression = loss.comesBackAs;
        } else if (loss.savedAs != nullptr) {
          expression = loss.savedAs;
        }
      }
      select += (select.empty() ? "" : " || '|' || ") + std::string("coalesce(") + expression + ", 'NULL')";
    }
    std::vector<std::string> rows;
    for (const Value& row : Column(path, "SELECT " + select + " FROM [" + table.name + "] WHERE [Node ID] = " +
                                             std::to_string(node) + " AND (" + where + ") ORDER BY " + table.order)) {
      rows.push_back(row.AsTextOr(""));
    }
    return rows;
  }

  void ExpectSameNode(const std::string& source, const std::string& target, uint8_t node, const std::string& deviceRows) {
    for (const Table& table : kTables) {
      const std::string where = table.name == std::string("QX7391 Device Data") ? deviceRows : "1";
      const std::vector<std::string> expected = Rows(source, table, node, true, where);
      const std::vector<std::string> saved = Rows(target, table, node, false);
      EXPECT_EQ(saved.size(), expected.size()) << table.name;
      int reported = 0;
      for (size_t i = 0; i < std::min(saved.size(), expected.size()) && reported < 5; ++i) {
        if (saved[i] == expected[i]) continue;
        ADD_FAILURE() << table.name << " row " << i << "\n saved:    " << saved[i] << "\n expected: " << expected[i];
        ++reported;
      }
    }
  }

  // Values that the losses act on, where the fixture has none of its own.
  static void AddLossyValues(const std::string& source, uint8_t node) {
    const std::string n = std::to_string(node);
    Execute(source, "UPDATE [QX7391 Device Data] SET [Device Label] = 'BLANK AFTER ' WHERE [Node ID] = " + n +
                        " AND [Loop ID] = 1 AND [Type] = 1 AND [Device ID] = 1");
    Execute(source, "UPDATE [QX7391 Device Data] SET [Device Label] = 'TRAILING BLANKS   ' WHERE [Node ID] = " + n +
                        " AND [Type] = 3 AND [Device ID] = 7");
    Execute(source, "UPDATE [QX7391 Device Data] SET [CCBE] = 'OR(N1Z1)' WHERE [Node ID] = " + n +
                        " AND [Type] = 3 AND [Device ID] = 1");
    Execute(source, "UPDATE [QX7391 Annunciators] SET [Label] = '  EAST WING   ' WHERE [Node ID] = " + n +
                        " AND [Annunciator ID] = 4");
  }
};

TEST_F(ImageRoundTrip, TenLoopNodeComesBackWhole) {
  const std::string source = FixtureDatabase("source.mdb");
  AddLossyValues(source, 3);
  const std::string target = FreshDatabase("target.mdb");
  DownloadAndUpload(TenLoopNode(), source, target);
  ExpectSameNode(source, target, 3, "1");
  EXPECT_EQ(RowCount(target, "QX7391 Device Data"), 10 * 99 * 2 + 240);
  EXPECT_EQ(lines_, std::vector<std::string>{});
}

TEST_F(ImageRoundTrip, FourLoopNodeComesBackWholeWithoutTheLoopsItsPanelLacks) {
  const std::string source = FixtureDatabase("source.mdb");
  AddLossyValues(source, 2);
  const NodeFixture fixture = FourLoopNode();
  std::vector<QX7391_DEVICE_DATA> stray;
  for (int32_t loop : {5, 9}) {
    stray.push_back(node_fixture::MakeDevice(fixture, 4, DEVICE_MODULE, 8));
    stray.back().addr1 = loop;
  }
  ASSERT_EQ(WriteDeviceToDatabase(stray.data(), 2, source.c_str()), LEDGERIO_MGR_SUCCESS);
  const std::string target = FreshDatabase("target.mdb");
  DownloadAndUpload(fixture, source, target);
  ExpectSameNode(source, target, 2, "[Loop ID] <= 4");
  EXPECT_EQ(RowCount(target, "QX7391 Device Data"), 4 * 99 * 2 + 240);
}

}  // namespace

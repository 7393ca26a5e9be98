// The rules under the dialogs: port settings in the store, the node list, the log lines.
#include <fstream>
#include <sstream>

#include <prolarch/platform/registry.h>

#include "app_fixture.h"
#include "log_lines.h"
#include "node_numbers.h"
#include "port_settings.h"

namespace {

using prolarch::registry::SettingsStore;

std::string StoredText(const char* name) {
  char text[80] = {};
  if (SettingsStore::Default().ReadText(PORT_SETTINGS::kKey, name, text, sizeof text, nullptr) != 0) return "<missing>";
  return text;
}

void Store(const char* name, const std::string& text) {
  SettingsStore::Default().WriteText(PORT_SETTINGS::kKey, name, text.c_str(), static_cast<uint32_t>(text.size() + 1));
}

using PortSettingsTest = AppTest;

TEST_F(PortSettingsTest, EmptyStoreGivesTheFirstChoiceOfEachSetting) {
  const PORT_SETTINGS settings = PORT_SETTINGS::LoadPortSettings();
  EXPECT_EQ(settings.commPort, 1);
  EXPECT_EQ(settings.connectorHardware, 1);
  EXPECT_EQ(settings.rtsControl, 1);
}

TEST_F(PortSettingsTest, StoredAsDecimalTextsAndReadBack) {
  PORT_SETTINGS{.commPort = 3, .connectorHardware = 2, .rtsControl = 2}.SavePortSettings();
  EXPECT_EQ(StoredText("Comm Port"), "3");
  EXPECT_EQ(StoredText("Connector Hardware"), "2");
  EXPECT_EQ(StoredText("RTS Control"), "2");
  const PORT_SETTINGS read = PORT_SETTINGS::LoadPortSettings();
  EXPECT_EQ(read.commPort, 3);
  EXPECT_EQ(read.connectorHardware, 2);
  EXPECT_EQ(read.rtsControl, 2);
}

TEST_F(PortSettingsTest, DamagedOrOutOfRangeValuesFallBackToTheDefault) {
  // Each setting of each row is stored as given; the expected settings follow.
  struct Case {
    const char *port, *hardware, *rts;
    int32_t expectPort, expectHardware, expectRts;
  };
  const Case cases[] = {
      {"0", "0", "0", 1, 1, 1},
      {"9", "3", "4", 1, 1, 1},
      {"-2", "-1", "-3", 1, 1, 1},
      {"4294967297", "x", "", 1, 1, 1},
      {"2x", " 2", "3 ", 1, 1, 1},
      {"4", "2", "3", 4, 2, 3},
  };
  for (const Case& c : cases) {
    Store("Comm Port", c.port);
    Store("Connector Hardware", c.hardware);
    Store("RTS Control", c.rts);
    const PORT_SETTINGS settings = PORT_SETTINGS::LoadPortSettings();
    EXPECT_EQ(settings.commPort, c.expectPort) << c.port;
    EXPECT_EQ(settings.connectorHardware, c.expectHardware) << c.hardware;
    EXPECT_EQ(settings.rtsControl, c.expectRts) << c.rts;
  }
}

TEST(PortSettings, ManualRtsOnlyWhenSwitchedOn) {
  EXPECT_FALSE(PORT_SETTINGS{.rtsControl = PORT_SETTINGS::kRtsAuto}.ManualRts());
  EXPECT_FALSE(PORT_SETTINGS{.rtsControl = PORT_SETTINGS::kRtsOff}.ManualRts());
  EXPECT_TRUE(PORT_SETTINGS{.rtsControl = PORT_SETTINGS::kRtsOn}.ManualRts());
}

TEST(NodeList, ListsNodesOneToTwoHundredFortyOnceEachSortedAsText) {
  // 0 is the scratch row; 12 is stored under two sites.
  const uint8_t stored[] = {12, 0, 2, 241, 100, 12, 255, 240, 1, 10};
  EXPECT_EQ(node_numbers::ListItems(stored, sizeof stored),
            (std::vector<std::string>{"1", "10", "100", "12", "2", "240"}));
  EXPECT_TRUE(node_numbers::ListItems(stored, 0).empty());
}

TEST(NodeList, AddedItemTakesItsPlaceInTextOrder) {
  std::vector<std::string> items{"1", "12", "3"};
  node_numbers::InsertItem(items, "2");
  node_numbers::InsertItem(items, "200");
  EXPECT_EQ(items, (std::vector<std::string>{"1", "12", "2", "200", "3"}));
}

TEST(NodeList, NodeNumberFieldAcceptsOneToTwoHundredFortyOnly) {
  const std::pair<const char*, int32_t> cases[] = {
      {"1", 1}, {"240", 240}, {"012", 12}, {"0", -1}, {"241", -1}, {"", -1}, {"00", -1},
      // Large enough to wrap a 32-bit or 64-bit number round to 12 or to 1.
      {"4294967308", -1}, {"18446744073709551617", -1}, {"99999999999999999999999999999999", -1},
      {"1a", -1}, {"-5", -1}, {" 5", -1},
  };
  for (const auto& [text, expected] : cases) {
    const std::optional<uint8_t> node = node_numbers::ParseNodeNumber(text);
    EXPECT_EQ(node ? int32_t{*node} : -1, expected) << '"' << text << '"';
  }
}

TEST(LogLines, ColourOfEachCodeAndOfUnknownCodes) {
  EXPECT_EQ(log_lines::ColourOf(0), (log_lines::RGB{160, 0, 0}));
  EXPECT_EQ(log_lines::ColourOf(1), (log_lines::RGB{128, 128, 0}));
  EXPECT_EQ(log_lines::ColourOf(2), (log_lines::RGB{0, 0, 160}));
  EXPECT_EQ(log_lines::ColourOf(3), (log_lines::RGB{255, 0, 0}));
  for (int32_t other : {-1, 4, 1000}) EXPECT_EQ(log_lines::ColourOf(other), (log_lines::RGB{160, 0, 0})) << other;
}

using LogFileTest = AppTest;

TEST_F(LogFileTest, SavedLinesEndWithOneLineFeedEachAndReplaceTheFile) {
  const std::filesystem::path file = folder_ / "log.doc";
  std::ofstream(file) << "an older and much longer log that must not survive\n";
  ASSERT_TRUE(log_lines::SaveLines(file, {" b : newest", " a : oldest"}));
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), " b : newest\n a : oldest\n");
}

TEST_F(LogFileTest, FileThatCannotBeWrittenIsReported) {
  EXPECT_FALSE(log_lines::SaveLines(folder_ / "no-such-folder" / "log.doc", {"line"}));
  EXPECT_FALSE(log_lines::SaveLines(folder_, {"line"})) << "a folder is no file";
}

}  // namespace

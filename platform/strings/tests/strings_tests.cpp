#include <gtest/gtest.h>

#include <prolarch/platform/debug_window.h>
#include <prolarch/platform/resources.h>

#include <algorithm>
#include <vector>

#include "../src/string_texts.h"

TEST(StringTable, IdentifiersAreUnique) {
  const auto texts = AllStringTexts();
  EXPECT_TRUE(std::adjacent_find(texts.begin(), texts.end(), [](const StringText& a, const StringText& b) {
                return a.id >= b.id;
              }) == texts.end());
}

TEST(StringTable, LoadCutsToSizeAndTerminates) {
  const std::string full = LVQ_RESOURCES::Text(4096);
  ASSERT_FALSE(full.empty());
  char buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  EXPECT_EQ(LVQ_RESOURCES::LoadLVQString(4096, buffer, 3), 2);
  EXPECT_EQ(std::string(buffer), full.substr(0, 2));
  EXPECT_EQ(buffer[3], 'x') << "wrote past the given size";

  EXPECT_EQ(LVQ_RESOURCES::LoadLVQString(4096, buffer, 1), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(LVQ_RESOURCES::LoadLVQString(4096, buffer, 0), 0);
  EXPECT_EQ(LVQ_RESOURCES::LoadLVQString(4096, nullptr, 8), 0);
}

TEST(StringTable, UnknownIdentifierGivesEmptyText) {
  char buffer[4] = "abc";
  EXPECT_EQ(LVQ_RESOURCES::LoadLVQString(0xFFFFFFF0u, buffer, sizeof buffer), 0);
  EXPECT_EQ(buffer[0], '\0');
}

TEST(DebugWindow, CaptureReceivesFormattedLines) {
  std::vector<std::string> lines;
  DEBUG_WINDOW::SetCapture([&](const std::string& line) { lines.push_back(line); });
  DEBUG_WINDOW::AddToWindow("plain");
  DEBUG_WINDOW::AddToWindow("Database Error %d.", 3022);
  DEBUG_WINDOW::AddToWindow("%d-%d-%d", 1, 2, 3);
  DEBUG_WINDOW::AddToWindow("%02X %02X %02X %02X", 1, 0xAB, 3, 4);
  DEBUG_WINDOW::AddToWindowFiltered(4, "filtered");
  DEBUG_WINDOW::AddToWindow("text %s ptr %p missing %d %d%%", 7);
  DEBUG_WINDOW::SetCapture({});
  DEBUG_WINDOW::AddToWindow("after capture");
  EXPECT_EQ(lines, (std::vector<std::string>{"plain", "Database Error 3022.", "1-2-3", "01 AB 03 04",
                                             "filtered", "text %s ptr %p missing 7 %d%"}));
}

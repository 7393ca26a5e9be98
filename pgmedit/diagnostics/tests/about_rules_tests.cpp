#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "diagnostics/about_rules.h"
#include "node_fixture.h"

namespace {

using pgmedit::diagnostics::ProgramVersion;

TEST(AboutRules, TheVersionShowsTheMinorNumberWithTwoDigitsAndTheBuildAsItIs) {
  const std::vector<std::pair<ProgramVersion, std::string>> cases = {
      {{4, 5, 12}, "4.05 Build 12"}, {{4, 20, 0}, "4.20 Build 0"}, {{1, 0, 107}, "1.00 Build 107"},
      {{12, 99, 3}, "12.99 Build 3"}, {{2, 100, 5}, "2.100 Build 5"},
  };
  for (const auto& [version, text] : cases) EXPECT_EQ(pgmedit::diagnostics::VersionText(version), text);
}

TEST(AboutRules, TheTemplatesVersionAndUpdateAndWithoutATemplateZeroAndNothing) {
  std::setlocale(LC_TIME, "C");
  const auto texts = pgmedit::diagnostics::ReadAboutTexts({4, 5, 12}, PROLARCH_TEMPLATE);
  EXPECT_EQ(texts.version, "4.05 Build 12");
  EXPECT_EQ(texts.databaseVersion, "2");
  EXPECT_EQ(texts.lastUpdated, "06/03/24");

  node_fixture::TemporaryFolder folder;
  const auto missing = pgmedit::diagnostics::ReadAboutTexts({4, 5, 12}, folder.Path("runtime.dat"));
  EXPECT_EQ(missing.databaseVersion, "0");
  EXPECT_EQ(missing.lastUpdated, "");
}

}  // namespace

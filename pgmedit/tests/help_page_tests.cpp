#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "identity/help_contexts.h"

namespace {

std::string HelpPage() {
  std::ifstream file(PGMEDIT_HELP_PAGE);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::set<int> Numbers(const std::string& page, const std::regex& pattern) {
  std::set<int> numbers;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), pattern); it != std::sregex_iterator(); ++it)
    numbers.insert(std::stoi((*it)[1].str()));
  return numbers;
}

// F1 opens the page at "context-<number>" of the window's help context: each context that a window
// declares has one topic, a heading with text of its own, and every link of the page leads to one.
TEST(HelpPage, EveryHelpContextOfAWindowHasItsTopic) {
  const std::string page = HelpPage();
  ASSERT_FALSE(page.empty()) << PGMEDIT_HELP_PAGE;
  for (const int context : pgmedit::help::kAll) {
    SCOPED_TRACE(context);
    const std::string anchor = "<a name=\"context-" + std::to_string(context) + "\"></a>";
    const size_t at = page.find(anchor);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(page.find(anchor, at + 1), std::string::npos) << "two topics";
    const size_t headingStart = page.rfind("<h2>", at);
    const size_t headingEnd = page.find("</h2>", at);
    ASSERT_NE(headingStart, std::string::npos);
    EXPECT_EQ(page.find("</h2>", headingStart), headingEnd) << "the anchor is not in a heading";
    EXPECT_GT(headingEnd, at + anchor.size()) << "a heading without text";
    const size_t next = page.find("<h2>", headingEnd);
    const std::string body = page.substr(headingEnd, next == std::string::npos ? std::string::npos : next - headingEnd);
    EXPECT_NE(body.find("<p>"), std::string::npos) << "a topic without text";
  }

  const std::set<int> declared(pgmedit::help::kAll.begin(), pgmedit::help::kAll.end());
  EXPECT_EQ(Numbers(page, std::regex(R"re(<a name="context-(\d+)")re")), declared) << "a topic no window opens";
  for (const int linked : Numbers(page, std::regex(R"re(href="#context-(\d+)")re")))
    EXPECT_TRUE(declared.contains(linked)) << linked;
}

}  // namespace

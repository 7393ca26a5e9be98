#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <prolarch/platform/scripted_ui.h>
#include <prolarch/qx7391/equation_entries.h>
#include <prolarch/utility/entry_points.h>

#include "engine/library_loader.h"
#include "node_fixture.h"

namespace {

using pgmedit::Library;
using pgmedit::LibraryLoader;
namespace ui = prolarch::ui;

class LibraryLoaderTest : public ::testing::Test {
protected:
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const ui::Call& call : script_.CallsOf(ui::Call::Kind::Message)) texts.push_back(call.message.text);
    return texts;
  }

  ui::ScriptedUi script_;
  ui::ScopedServices scope_{script_};
};

TEST_F(LibraryLoaderTest, BindsTheEntryPointsOfTheRealLibrariesByName) {
  LibraryLoader loader(script_, PROLARCH_LIBRARY_FOLDER);
  auto* check = loader.Entry<decltype(CheckForwardCBE)>(Library::Qx7391, "CheckForwardCBE");
  ASSERT_NE(check, nullptr) << loader.Problem();
  EXPECT_EQ(check("(Z1)", 3), 0);
  EXPECT_NE(check("(Z1", 3), 0);
  // Bound once: the second request gives the same function.
  EXPECT_EQ(loader.Entry<decltype(CheckForwardCBE)>(Library::Qx7391, "CheckForwardCBE"), check);

  auto* equal = loader.Entry<decltype(AreNumbersEqual)>(Library::Utility, "AreNumbersEqual");
  ASSERT_NE(equal, nullptr) << loader.Problem();
  EXPECT_EQ(equal(7, 7), 0);
  EXPECT_EQ(equal(7, 8), 1);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(LibraryLoaderTest, AMissingLibraryOrEntryPointIsNamedOnceAndNotCalled) {
  node_fixture::TemporaryFolder folder;
  // Something by the library's name that is not a library.
  std::ofstream(folder.Path("libqx7391.so")) << "not a library";
  LibraryLoader broken(script_, folder.Path(""));
  for (int call = 0; call < 2; ++call)
    EXPECT_EQ(broken.Entry<decltype(CheckForwardCBE)>(Library::Qx7391, "CheckForwardCBE"), nullptr);
  EXPECT_TRUE(broken.Problem().starts_with("The library libqx7391.so cannot be loaded")) << broken.Problem();

  LibraryLoader loader(script_, PROLARCH_LIBRARY_FOLDER);
  EXPECT_EQ(loader.Address(Library::Utility, "NoSuchEntry"), nullptr);
  EXPECT_EQ(loader.Address(Library::Utility, "NoSuchEntry"), nullptr);
  EXPECT_EQ(loader.Problem(), "The library libutility.so has no entry point NoSuchEntry.");

  const std::vector<std::string> messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], broken.Problem());
  EXPECT_EQ(messages[1], "The library libutility.so has no entry point NoSuchEntry.");
  EXPECT_EQ(script_.CallsOf(ui::Call::Kind::Message)[0].message.title, "KX40 Prolarch");
}

}  // namespace

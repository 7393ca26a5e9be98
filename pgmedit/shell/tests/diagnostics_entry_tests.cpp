#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/edit_windows.h"
#include "session/diagnostic_nodes.h"
#include "session_fixture.h"
#include "shell/diagnostics_entry.h"

namespace {

using pgmedit::EditorWindow;
using pgmedit::WindowId;

constexpr char kNoDiagnostics[] =
    "Please open a database that contains diagnostic information before attempting to view diagnostics.";

struct Viewer final : pgmedit::HostedWindow, pgmedit::DiagnosticsViewer {
  void AddDiagnosticNode(const std::string& text) override { nodes.push_back(text); }
  std::vector<std::string> nodes;
};

class DiagnosticsEntryTest : public SessionTest {
protected:
  // An empty database with main diagnostics rows of site 0 for these nodes.
  void OpenWithDiagnostics(std::initializer_list<int> nodes) {
    prolarch::dao::Database& db = OpenDatabase(false);
    for (const int node : nodes)
      db.Execute("INSERT INTO [QX7391DiagMain] ([NetworkID], [NodeID]) VALUES (0, " + std::to_string(node) + ")");
  }
  void Show() {
    host_.Provide(WindowId::Of(EditorWindow::frmDiagnostics), &viewer_);
    pgmedit::ShowDiagnostics(session_.Databases, host_, script_);
  }
  Viewer viewer_;
};

TEST_F(DiagnosticsEntryTest, WithoutDiagnosticsTheUserIsToldAndNothingOpens) {
  Show();  // no database
  OpenDatabase(false);
  EXPECT_EQ(pgmedit::HasDiagnosticNodes(script_, session_.Databases.MainDb), 0);
  Show();  // no diagnostics rows
  // A template without the query answers no, without a message of its own.
  ReopenWithTemplate([](prolarch::dao::Database& templateCopy) {
    templateCopy.Execute("DELETE FROM [Saved Queries] WHERE [Name] = 'qryGetDiagnosticNodes'");
  });
  EXPECT_EQ(pgmedit::HasDiagnosticNodes(script_, session_.Databases.MainDb), 0);
  Show();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>(3, kNoDiagnostics));
  EXPECT_EQ(script_.Calls().back().message.title, "KX40 Prolarch");
  EXPECT_TRUE(host_.Requests().empty());
}

TEST_F(DiagnosticsEntryTest, TheViewerOpensAfreshWithTheNodesAndTheAboutBoxCloses) {
  OpenWithDiagnostics({5, 0, 3});
  EXPECT_EQ(pgmedit::HasDiagnosticNodes(script_, session_.Databases.MainDb), -1);
  Show();
  EXPECT_EQ(viewer_.nodes, (std::vector<std::string>{" 3", " 5"}));
  EXPECT_EQ(host_.Requests(),
            (std::vector<std::string>{"Close frmDiagnostics", "Close frmHelpA", "Open frmDiagnostics"}));
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(DiagnosticsEntryTest, RowsOfNodeZeroOnlyOpenAnEmptyViewer) {
  OpenWithDiagnostics({0});
  EXPECT_EQ(pgmedit::HasDiagnosticNodes(script_, session_.Databases.MainDb), -1);
  Show();
  EXPECT_TRUE(viewer_.nodes.empty());
  EXPECT_TRUE(host_.IsOpen(WindowId::Of(EditorWindow::frmDiagnostics)));
  EXPECT_TRUE(MessageTexts().empty());
}

}  // namespace

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/read_only_folder.h>
#include <prolarch/dao/recordset.h>

#include "comparison_marks.h"
#include "session_fixture.h"
#include "shell/node_dialog_rules.h"

namespace {

using namespace node_fixture;
using pgmedit::Entry;
using pgmedit::Field;
using pgmedit::NodeDialogRules;
using pgmedit::Outcome;
using prolarch::ui::Answer;

constexpr char kSelectNode[] = "Both the database and the node must be selected";

TEST(Entry, ANumberIsReadFromTheStartAndStoredRoundedHalfToEven) {
  const struct {
    const char* text;
    double value;
    int32_t stored;
  } cases[] = {{" 1 2", 12, 12}, {"2.5", 2.5, 2}, {"3.5x", 3.5, 4}, {"x7", 0, 0}, {"-0.4", -0.4, 0}};
  for (const auto& c : cases) {
    const Entry entry = Entry::Read(c.text);
    EXPECT_EQ(entry.value, c.value) << c.text;
    EXPECT_EQ(entry.stored, c.stored) << c.text;
  }
  // 0.4 lies between 0 and 1 but would be stored as node 0.
  EXPECT_FALSE(Entry::Read("0.4").Within(0.1, 255));
  EXPECT_FALSE(Entry::Read("1e10").Within(1, 255));
  EXPECT_FALSE(Entry::Read("1e300").stored.has_value());
}

class NodeDialogRulesTest : public SessionTest {
protected:
  pgmedit::LibraryLoader libraries_{script_, PROLARCH_LIBRARY_FOLDER};
  pgmedit::MainMenuRules menus_{session_.Shell};
  NodeDialogRules rules_{session_, menus_, libraries_, script_};
};

TEST_F(NodeDialogRulesTest, WithoutADatabaseEveryCommandAsksForOne) {
  EXPECT_EQ(rules_.Delete("1", "1"), Outcome::StaysOpen);
  EXPECT_EQ(rules_.Edit("1", "1"), Outcome::StaysOpen);
  EXPECT_EQ(rules_.Create("1", "1").outcome, Outcome::StaysOpen);
  EXPECT_EQ(rules_.Create("1", "300").outcome, Outcome::StaysOpen);  // no database: not the node message
  EXPECT_EQ(MessageTexts(), std::vector<std::string>(4, kSelectNode));
}

TEST_F(NodeDialogRulesTest, CreateChecksTheNumbersAndReplacesANodeOnlyWhenTheUserAgrees) {
  prolarch::dao::Database& db = OpenDatabase();
  const struct {
    const char* site;
    const char* node;
    const char* title;
    const char* message;
    Field focus;
  } refusals[] = {{"0", "241", "Invalid Node", "Node number must be less than 241", Field::NewNodeNumber},
                  {"0", "249", "Invalid Node", "Node number must be less than 241", Field::NewNodeNumber},
                  {"101", "5", "Invalid Site", "Site number must be 100 or less", Field::NewSiteNumber},
                  {"-1", "5", "Invalid Site", "Site number must be 0 to 100", Field::NewSiteNumber},
                  {"0", "0.4", "Data Entry Incomplete", kSelectNode, Field::None}};
  for (const auto& r : refusals) {
    const pgmedit::CreateOutcome outcome = rules_.Create(r.site, r.node);
    EXPECT_EQ(outcome.outcome, Outcome::StaysOpen) << r.node;
    EXPECT_EQ(outcome.focus, r.focus) << r.node;
    EXPECT_EQ(MessageTexts().back(), r.message);
    EXPECT_EQ(script_.Calls().back().message.title, r.title);
  }

  script_.QueueAnswer(Answer::Cancel);
  EXPECT_EQ(rules_.Create("1", "1").outcome, Outcome::StaysOpen);
  EXPECT_EQ(CountRows(db, "QX7391 Device Data", 1, 1), 4);
  EXPECT_EQ(MessageTexts().back(), "Node 1 already exists.  All data it contains will be lost!");

  script_.QueueAnswer(Answer::Ok);
  EXPECT_EQ(rules_.Create("1", "1").outcome, Outcome::Done);
  EXPECT_EQ(CountRows(db, "QX7391 Device Data", 1, 1), 0);
  EXPECT_EQ(CountRows(db, "QX7391DiagMain", 1, 1), 1);  // the diagnostics stay
  prolarch::dao::Recordset row = db.OpenRecordset(
      "SELECT [Zone Boundary], [DaylightSaving], [AsrLockout] FROM [QX7391 System Data] WHERE [NetworkID] = 1 AND "
      "[Node ID] = 1");
  EXPECT_EQ(row.Field(0).AsInt32(), 200);
  EXPECT_EQ(row.Field(1).AsInt32(), -1);
  EXPECT_EQ(row.Field(2).AsInt32(), 0);

  for (const auto& [site, node] : {std::pair{"0", "240"}, {"100", "240"}}) {
    EXPECT_EQ(rules_.Create(site, node).outcome, Outcome::Done) << site;
    EXPECT_EQ(CountRows(db, "QX7391 System Data", std::stoi(site), 240), 1) << site;
  }
  EXPECT_EQ(session_.Edit.Current, (pgmedit::NodeRef{100, 240}));
}

TEST_F(NodeDialogRulesTest, EditAndDeleteTakeANodeThatIsThere) {
  prolarch::dao::Database& db = OpenDatabase();
  for (const auto& [site, node] : {std::pair{"1", "3"}, {"1", "256"}, {"", "x"}})
    EXPECT_EQ(rules_.Edit(site, node), Outcome::StaysOpen) << site << "/" << node;
  EXPECT_EQ(rules_.Edit("2", "1"), Outcome::Done);
  EXPECT_EQ(session_.Edit.Current, (pgmedit::NodeRef{2, 1}));

  EXPECT_EQ(rules_.Delete("1", "256"), Outcome::StaysOpen);
  EXPECT_EQ(rules_.Delete("1", "1"), Outcome::Done);
  EXPECT_EQ(CountRows(db, "QX7391 System Data", 1, 1), 0);
  EXPECT_EQ(CountRows(db, "QX7391DiagMain", 1, 1), 0);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>(4, kSelectNode));
}

TEST_F(NodeDialogRulesTest, CopyNeedsADestinationAndAsksBeforeReplacingANode) {
  OpenDatabase();
  MakeDatabase(Path("other.mdb"));
  session_.Databases.OtherDb.Take(prolarch::dao::Database::Open(Path("other.mdb")), Path("other.mdb"));
  const char* incomplete = "Both the source and destination databases, and sites nodes must be selected.";
  const struct {
    const char* destSite;
    const char* destNode;
  } refusals[] = {{"", "5"}, {"101", "5"}, {"-1", "5"}, {"1", "241"}, {"1", "249"}, {"1", "250"}, {"1", "0"}};
  for (const auto& r : refusals)
    EXPECT_EQ(rules_.Copy("1", "1", r.destSite, r.destNode), Outcome::StaysOpen) << r.destSite << "/" << r.destNode;
  EXPECT_EQ(MessageTexts(), std::vector<std::string>(7, incomplete));
  EXPECT_EQ(CountRows(*session_.Databases.OtherDb.db, "QX7391 System Data", 1, 241), 0);

  EXPECT_EQ(rules_.Copy("1", "1", "9", "240"), Outcome::Done);
  EXPECT_EQ(CountRows(*session_.Databases.OtherDb.db, "QX7391 Device Data", 9, 240), 4);

  script_.QueueAnswer(Answer::Cancel);
  EXPECT_EQ(rules_.Copy("2", "1", "1", "2"), Outcome::StaysOpen);
  EXPECT_EQ(MessageTexts().back(), "Node 2 already exists and all data it contains will be lost!");
  EXPECT_EQ(CountRows(*session_.Databases.OtherDb.db, "QX7391 Device Data", 1, 2), 1);
}

class CompareTest : public NodeDialogRulesTest {
protected:
  void SetUp() override {
    OpenDatabase();
    MakeDatabase(Path("b.mdb"));
    session_.Databases.OtherDb.Take(prolarch::dao::Database::Open(Path("b.mdb")), Path("b.mdb"));
    ::setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }
  std::string WorkFile() const { return Path("data") + "/prolarch/compare.TMP"; }
};

TEST_F(CompareTest, NeedsBothDatabasesAndNodes) {
  const char* incomplete = "Both the A and B databases and nodes must be selected.";
  for (const auto& [nodeA, nodeB] : {std::pair{"0", "1"}, {"1", "256"}, {"x", "1"}})
    EXPECT_FALSE(rules_.Compare("1", nodeA, "1", nodeB)) << nodeA << "/" << nodeB;
  session_.Databases.OtherDb.Clear();
  EXPECT_FALSE(rules_.Compare("1", "1", "1", "2"));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>(4, incomplete));
  EXPECT_EQ(script_.Calls().back().message.title, "Data Entry Incomplete");
  EXPECT_FALSE(std::filesystem::exists(WorkFile()));
}

TEST_F(CompareTest, CopiesNodeAAsNode1AndNodeBAsNode2IntoAFreshWorkFile) {
  // A work file left by an earlier comparison, holding other nodes.
  std::filesystem::create_directories(Path("data") + "/prolarch");
  MakeDatabase(WorkFile());

  // Node B's site is empty: it is taken from A's.
  const std::optional<pgmedit::Comparison> comparison = rules_.Compare("1", "1", "", "2");
  ASSERT_TRUE(comparison);
  EXPECT_EQ(session_.Edit.Current, pgmedit::NodeRef{});  // node A is the comparison's, not the edited node
  EXPECT_EQ(comparison->a.path, Path("nodes.mdb"));
  EXPECT_EQ(comparison->a.node, (pgmedit::NodeRef{1, 1}));
  EXPECT_EQ(comparison->b.path, Path("b.mdb"));
  EXPECT_EQ(comparison->b.node, (pgmedit::NodeRef{1, 2}));
  EXPECT_EQ(comparison->workFile, WorkFile());
  prolarch::dao::Database work = prolarch::dao::Database::Open(WorkFile());
  const auto sizes = [](const NodeRows& rows) {
    std::vector<size_t> counts;
    for (const Rows& table : rows) counts.push_back(table.size());
    return counts;
  };
  EXPECT_EQ(sizes(Snapshot(work, 1, 1)), sizes(Snapshot(*session_.Databases.MainDb.db, 1, 1)));
  EXPECT_EQ(sizes(Snapshot(work, 1, 2)), sizes(Snapshot(*session_.Databases.OtherDb.db, 1, 2)));
  EXPECT_EQ(CountRows(work, "QX7391 Device Data", 1, 1), 4);
  prolarch::dao::Recordset nodes = work.OpenRecordset("SELECT COUNT(*) FROM [QX7391 System Data]");
  EXPECT_EQ(nodes.Field(0).AsInt32(), 2);
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(CompareTest, AWholeComparisonListsTheDifferencesAndOnlyTrimsTheSources) {
  prolarch::dao::Database& a = *session_.Databases.MainDb.db;
  prolarch::dao::Database& b = *session_.Databases.OtherDb.db;
  const char* bells = "WHERE [NetworkID] = 1 AND [Node ID] = 1 AND [Loop ID] = 1 AND [Type] = 2";
  a.Execute(std::string("UPDATE [QX7391 Device Data] SET [Device Label] = 'BELLS  ', [CBE] = '(Z1 Z2 )' ") + bells);
  a.Execute("UPDATE [QX7391 Device Data] SET [CompareDiff] = 1 WHERE [NetworkID] = 1 AND [Node ID] = 1");
  // Database A came from an older version that has no time synchronisation.
  a.Execute("UPDATE [QX7391 System Data] SET [TimeSync] = -1 WHERE [NetworkID] = 1 AND [Node ID] = 1");
  session_.Databases.OpenDbVersion = 2.77;
  // Node B: a changed label, loop 2 gone, a new point, another zone boundary.
  EditNodeOne(b);
  const NodeRows beforeA = Snapshot(a, 1, 1);
  const NodeRows beforeB = Snapshot(b, 1, 1);

  const std::optional<pgmedit::Comparison> comparison = rules_.Compare("1", "1", "1", "1");
  ASSERT_TRUE(comparison);
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(ComparisonMarks(comparison->workFile),
            (std::vector<std::string>{"Boundary| 150| 90", "1|1|1|1", "1|2|1|5", "2|1|1|1", "2|1|1|42"}));

  // Database A lost only its trailing blanks, database B nothing.
  prolarch::dao::Recordset trimmed =
      a.OpenRecordset(std::string("SELECT [Device Label], [CBE] FROM [QX7391 Device Data] ") + bells);
  EXPECT_EQ(trimmed.Field(0).AsText() + "/" + trimmed.Field(1).AsText(), "BELLS/(Z1 Z2)");
  trimmed.Close();
  a.Execute(std::string("UPDATE [QX7391 Device Data] SET [Device Label] = 'BELLS  ', [CBE] = '(Z1 Z2 )' ") + bells);
  EXPECT_EQ(Snapshot(a, 1, 1), beforeA);
  EXPECT_EQ(Snapshot(b, 1, 1), beforeB);
}

// The marks of a comparison are those of a clean comparison, whatever could be done to its
// sources: each side's bells carry blanks that only the clean-up takes away.
TEST_F(CompareTest, TheMarksAreThoseOfACleanComparisonWhateverTheSourcesAllow) {
  enum class Source { BothWritable, BReadOnlyFile, BInReadOnlyFolder, BHeld, AReadOnlyFile };
  const struct {
    Source source;
    const char* uncleaned;  // the database named as not cleaned; none when both were
  } cases[] = {{Source::BothWritable, nullptr},   {Source::BReadOnlyFile, "B"}, {Source::BInReadOnlyFolder, "B"},
               {Source::BHeld, "B"},              {Source::AReadOnlyFile, "A"}};
  const std::vector<std::string> clean{"Boundary| 150| 90", "1|1|1|1", "1|2|1|5", "2|1|1|1", "2|1|1|42"};
  const char* bells = " WHERE [NetworkID] = 1 AND [Node ID] = 1 AND [Loop ID] = 1 AND [Type] = 2";
  std::filesystem::create_directories(Path("locked"));
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.source));
    const std::string pathA = Path("a.mdb");
    const std::string pathB = Path(c.source == Source::BInReadOnlyFolder ? "locked/b.mdb" : "b.mdb");
    session_.Databases.MainDb.Clear();
    session_.Databases.OtherDb.Clear();
    std::filesystem::remove(pathA);
    std::filesystem::remove(pathB);
    MakeDatabase(pathA);
    MakeDatabase(pathB);
    {
      prolarch::dao::Database a = prolarch::dao::Database::Open(pathA);
      prolarch::dao::Database b = prolarch::dao::Database::Open(pathB);
      a.Execute(std::string("UPDATE [QX7391 Device Data] SET [CBE] = '(Z1 Z2 )'") + bells);
      b.Execute(std::string("UPDATE [QX7391 Device Data] SET [CBE] = '(Z1 Z2 ) '") + bells);
      EditNodeOne(b);
    }
    std::optional<prolarch::dao::test::ReadOnlyPath> readOnly;
    if (c.source == Source::BReadOnlyFile) readOnly.emplace(pathB);
    if (c.source == Source::BInReadOnlyFolder) readOnly.emplace(Path("locked"));
    if (c.source == Source::AReadOnlyFile) readOnly.emplace(pathA);
    session_.Databases.MainDb.Take(prolarch::dao::Database::Open(pathA), pathA, node_fixture::TheTemplate());
    session_.Databases.OtherDb.Take(prolarch::dao::Database::Open(pathB, {.busyTimeoutMs = 50}), pathB);
    std::optional<prolarch::dao::Database> holder;
    if (c.source == Source::BHeld) {
      holder.emplace(prolarch::dao::Database::Open(pathB));
      holder->Execute("BEGIN IMMEDIATE");
    }
    const NodeRows beforeA = Snapshot(*session_.Databases.MainDb.db, 1, 1);
    const NodeRows beforeB = Snapshot(*session_.Databases.OtherDb.db, 1, 1);
    const size_t shown = MessageTexts().size();

    const std::optional<pgmedit::Comparison> comparison = rules_.Compare("1", "1", "1", "1");
    ASSERT_TRUE(comparison);
    EXPECT_EQ(ComparisonMarks(comparison->workFile), clean);
    std::vector<std::string> texts = MessageTexts();
    texts.erase(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(shown));
    if (c.uncleaned == nullptr) {
      EXPECT_TRUE(texts.empty());
      EXPECT_NE(Snapshot(*session_.Databases.MainDb.db, 1, 1), beforeA);
      EXPECT_NE(Snapshot(*session_.Databases.OtherDb.db, 1, 1), beforeB);
      continue;
    }
    // One box names the source that could not be cleaned and says the comparison stands.
    ASSERT_EQ(texts.size(), 1u);
    const std::string& uncleanedPath = std::string(c.uncleaned) == "A" ? pathA : pathB;
    EXPECT_NE(texts[0].find(std::string("database ") + c.uncleaned + " (" + uncleanedPath + ")"), std::string::npos)
        << texts[0];
    EXPECT_NE(texts[0].find("The comparison itself is not affected"), std::string::npos) << texts[0];
    EXPECT_EQ(script_.Calls().back().message.title, "Compare Nodes");
    if (holder) holder->Execute("ROLLBACK");
    EXPECT_EQ(Snapshot(std::string(c.uncleaned) == "A" ? *session_.Databases.MainDb.db : *session_.Databases.OtherDb.db, 1, 1),
              std::string(c.uncleaned) == "A" ? beforeA : beforeB);
  }
  session_.Databases.MainDb.Clear();
  session_.Databases.OtherDb.Clear();
}

TEST_F(CompareTest, ADatabaseBHeldExclusivelyIsNamedOnceAndNothingChanges) {
  prolarch::dao::Database& a = *session_.Databases.MainDb.db;
  a.Execute("UPDATE [QX7391 Device Data] SET [CBE] = '(Z1 Z2 )' WHERE [NetworkID] = 1 AND [Node ID] = 1 AND [Type] = 2");
  session_.Databases.OtherDb.Take(prolarch::dao::Database::Open(Path("b.mdb"), {.busyTimeoutMs = 50}), Path("b.mdb"));
  prolarch::dao::Database holder =
      prolarch::dao::Database::Open(Path("b.mdb"), {.mode = prolarch::dao::OpenMode::Exclusive});
  holder.Execute("UPDATE [Globals] SET [DbVersion] = [DbVersion]");  // the first write takes the lock for good
  const NodeRows beforeA = Snapshot(a, 1, 1);

  EXPECT_FALSE(rules_.Compare("1", "1", "1", "2"));
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], "Cannot read database B (" + Path("b.mdb") +
                                  "): 3262 Could not lock the database; it is in use by another connection. Nodes not "
                                  "compared.");
  EXPECT_EQ(Snapshot(a, 1, 1), beforeA);
  EXPECT_TRUE(session_.Databases.OtherDb.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(WorkFile()));
}

TEST_F(CompareTest, ANodeThatIsNotThereIsNamedWithItsSiteAndDatabase) {
  const NodeRows beforeA = Snapshot(*session_.Databases.MainDb.db, 1, 1);
  session_.Databases.MainDb.db->Execute("UPDATE [QX7391 Device Data] SET [CBE] = '(Z1 Z2 )' WHERE [NetworkID] = 1 AND [Node ID] = 1");
  const NodeRows untrimmed = Snapshot(*session_.Databases.MainDb.db, 1, 1);
  EXPECT_FALSE(rules_.Compare("1", "1", "2", "7"));
  EXPECT_FALSE(rules_.Compare("2", "9", "1", "1"));
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"Node 7 of site 2 is not in database B (" + Path("b.mdb") + "). Nodes not compared.",
                                      "Node 9 of site 2 is not in database A (" + Path("nodes.mdb") +
                                          "). Nodes not compared."}));
  EXPECT_EQ(script_.Calls().back().message.title, "Compare Nodes");
  // Nothing was cleaned or made, and database B stays for another node.
  EXPECT_EQ(Snapshot(*session_.Databases.MainDb.db, 1, 1), untrimmed);
  EXPECT_NE(untrimmed, beforeA);
  EXPECT_TRUE(session_.Databases.OtherDb.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(WorkFile()));
}

TEST_F(CompareTest, StopsBeforeTheDatabasesWhenTheWorkFileCannotBeMade) {
  // The per-user folder cannot be made: a file stands where it would be.
  std::ofstream(Path("data")) << "not a folder";
  const NodeRows before = Snapshot(*session_.Databases.OtherDb.db, 1, 2);
  EXPECT_FALSE(rules_.Compare("1", "1", "1", "2"));
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_NE(MessageTexts()[0].find("compare.TMP"), std::string::npos);
  EXPECT_EQ(Snapshot(*session_.Databases.OtherDb.db, 1, 2), before);
}

TEST_F(CompareTest, TheWorkFileIsNeverMadeOverAnOpenDatabase) {
  std::filesystem::create_directories(Path("data") + "/prolarch");
  MakeDatabase(WorkFile());
  session_.Databases.OtherDb.Take(prolarch::dao::Database::Open(WorkFile()), WorkFile());
  const NodeRows before = Snapshot(*session_.Databases.OtherDb.db, 1, 1);
  EXPECT_FALSE(rules_.Compare("1", "1", "1", "1"));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Cannot make the work file " + WorkFile() +
                                                     ": it is open as database B. Nodes not compared."});
  EXPECT_EQ(Snapshot(*session_.Databases.OtherDb.db, 1, 1), before);
}

TEST_F(CompareTest, ADatabaseErrorIsShownAndStopsTheComparison) {
  session_.Databases.OtherDb.db->Execute("DROP TABLE [QX7391 Annunciator Points]");
  EXPECT_FALSE(rules_.Compare("1", "1", "1", "2"));
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0].rfind("Compare: 3078 ", 0), 0u) << MessageTexts()[0];
  // Database B closes: the next Compare starts clean.
  EXPECT_FALSE(session_.Databases.OtherDb.IsOpen());
}

}  // namespace

// The small dialogs: Port Select, Select Node, Add New Node and About.
#include <fstream>

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <prolarch/ledgerio/node_tables.h>
#include <prolarch/platform/registry.h>

#include "add_new_node_dialog.h"
#include "app_fixture.h"
#include "port_select_dialog.h"
#include "select_node_dialog.h"
#include "texts.h"

namespace {

using prolarch::ui::Answer;
using prolarch::ui::Call;

std::vector<std::string> Items(QWidget& dialog) {
  std::vector<std::string> items;
  auto& list = Child<QListWidget>(dialog, "NodeList");
  for (int row = 0; row < list.count(); ++row) items.push_back(list.item(row)->text().toStdString());
  return items;
}

void Select(QWidget& dialog, const char* item) {
  auto& list = Child<QListWidget>(dialog, "NodeList");
  const QList<QListWidgetItem*> found = list.findItems(QString::fromLatin1(item), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << item;
  list.setCurrentItem(found.front());
}

using PortSelectTest = AppTest;

TEST_F(PortSelectTest, OpensWithTheFirstButtonsWhenNothingIsStored) {
  OnNextModal([](QWidget& dialog) {
    for (const char* name : {"COM1", "ProlarchHK", "RtsAutoConfigure"})
      EXPECT_TRUE(Child<QRadioButton>(dialog, name).isChecked()) << name;
    for (const char* name : {"COM2", "COM3", "COM4", "IC232485", "RtsOff", "RtsOn"})
      EXPECT_FALSE(Child<QRadioButton>(dialog, name).isChecked()) << name;
    Child<QPushButton>(dialog, "Cancel").click();
  }, [&] { Dialog().PortSelect(); });
}

TEST_F(PortSelectTest, OkStoresTheChoiceAsDecimalTextsAndCancelChangesNothing) {
  OnNextModal([](QWidget& dialog) {
    Child<QRadioButton>(dialog, "COM4").click();
    Child<QRadioButton>(dialog, "IC232485").click();
    Child<QRadioButton>(dialog, "RtsOn").click();
    Child<QPushButton>(dialog, "OK").click();
  }, [&] { Dialog().PortSelect(); });
  EXPECT_EQ(Dialog().PortSettings().commPort, 4);
  EXPECT_EQ(Dialog().PortSettings().connectorHardware, 2);
  EXPECT_EQ(Dialog().PortSettings().rtsControl, 3);
  for (const auto& [name, text] : {std::pair{"Comm Port", "4"}, {"Connector Hardware", "2"}, {"RTS Control", "3"}}) {
    char stored[80] = {};
    ASSERT_EQ(prolarch::registry::SettingsStore::Default().ReadText(PORT_SETTINGS::kKey, name, stored, sizeof stored,
                                                                    nullptr), 0) << name;
    EXPECT_STREQ(stored, text) << name;
  }

  OnNextModal([](QWidget& dialog) {
    EXPECT_TRUE(Child<QRadioButton>(dialog, "RtsOn").isChecked()) << "the dialog shows the settings in force";
    Child<QRadioButton>(dialog, "COM2").click();
    Child<QRadioButton>(dialog, "RtsOff").click();
    Child<QPushButton>(dialog, "Cancel").click();
  }, [&] { Dialog().PortSelect(); });
  EXPECT_EQ(Dialog().PortSettings().commPort, 4);
  EXPECT_EQ(PORT_SETTINGS::LoadPortSettings().rtsControl, 3);
}

using SelectNodeTest = AppTest;

TEST_F(SelectNodeTest, ListsEachStoredNodeOnceSortedAsText) {
  const std::string database = NewDatabase("nodes.mdb");
  AddNodeRows(database, {{0, 0}, {1, 12}, {2, 12}, {1, 2}, {1, 10}, {1, 240}, {1, 241}});
  SELECT_NODE_DIALOG dialog(true, database);
  ASSERT_TRUE(dialog.FillList());
  EXPECT_EQ(Items(dialog), (std::vector<std::string>{"10", "12", "2", "240"}));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Node For Upload"));
  EXPECT_TRUE(Child<QPushButton>(dialog, "CreateNode").isEnabled());
}

TEST_F(SelectNodeTest, DownloadHasItsOwnCaptionAndCannotCreateNodes) {
  SELECT_NODE_DIALOG dialog(false, NewDatabase("empty.mdb"));
  ASSERT_TRUE(dialog.FillList());
  EXPECT_TRUE(Items(dialog).empty());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Node For Download"));
  EXPECT_FALSE(Child<QPushButton>(dialog, "CreateNode").isEnabled());
}

TEST_F(SelectNodeTest, UnreadableDatabaseIsReportedAndEndsWithCancel) {
  std::ofstream(folder_ / "text.mdb") << "not a database";
  SELECT_NODE_DIALOG dialog(true, (folder_ / "text.mdb").string());
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0], texts::Text(texts::kDatabaseError));
  const Call box = ui_.CallsOf(Call::Kind::Message)[0];
  EXPECT_EQ(box.message.title, "XLDR");
  EXPECT_EQ(box.message.icon, prolarch::ui::Icon::Critical);
}

TEST_F(SelectNodeTest, OkNeedsASelectedNodeAndGivesIt) {
  const std::string database = NewDatabase("nodes.mdb");
  AddNodeRows(database, {{1, 7}, {1, 12}});
  SELECT_NODE_DIALOG dialog(false, database);
  ASSERT_TRUE(dialog.FillList());
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Rejected) << "still open";
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No node is currently selected."});
  Select(dialog, "12");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.ChosenNode(), 12);
}

TEST_F(SelectNodeTest, TheItemTheListHighlightsByItselfIsTheSelectedOne) {
  const std::string database = NewDatabase("one.mdb");
  AddNodeRows(database, {{1, 7}});
  SELECT_NODE_DIALOG dialog(false, database);
  ASSERT_TRUE(dialog.FillList());
  auto& list = Child<QListWidget>(dialog, "NodeList");
  // As the list does when it gets the focus: the first item current, nothing asked of the selection.
  list.setCurrentRow(0, QItemSelectionModel::NoUpdate);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.ChosenNode(), 7);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(SelectNodeTest, RemoveAsksFirstAndDeletesOnlyThatNode) {
  const std::string database = NewDatabase("nodes.mdb");
  AddNodeRows(database, {{1, 7}, {1, 12}, {2, 12}});
  SELECT_NODE_DIALOG dialog(true, database);
  ASSERT_TRUE(dialog.FillList());
  Child<QPushButton>(dialog, "RemoveNode").click();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No node is currently selected."});

  Select(dialog, "12");
  ui_.QueueAnswer(Answer::No);
  Child<QPushButton>(dialog, "RemoveNode").click();
  EXPECT_EQ(BoxTexts().back(), "Are you sure you want to delete node 12's\nprogramming from the database?");
  EXPECT_EQ(Items(dialog), (std::vector<std::string>{"12", "7"}));

  ui_.QueueAnswer(Answer::Yes);
  Child<QPushButton>(dialog, "RemoveNode").click();
  EXPECT_EQ(Items(dialog), std::vector<std::string>{"7"});
  uint16_t count = 0;
  uint8_t nodes[LEDGERIO_NODE_LIST_CAPACITY] = {};
  ASSERT_EQ(GetQx7391NodesInXldrDatabase(count, nodes, database.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(std::vector<uint8_t>(nodes, nodes + count), std::vector<uint8_t>{7}) << "both sites' rows of 12 went";
}

TEST_F(SelectNodeTest, CreatedNodeIsListedButNotWritten) {
  const std::string database = NewDatabase("nodes.mdb");
  AddNodeRows(database, {{1, 7}});
  SELECT_NODE_DIALOG dialog(true, database);
  ASSERT_TRUE(dialog.FillList());
  OnNextModal([](QWidget& add) {
    Child<QLineEdit>(add, "NodeNumber").setText(QStringLiteral("12"));
    Child<QPushButton>(add, "OK").click();
  }, [&] { Child<QPushButton>(dialog, "CreateNode").click(); });
  EXPECT_EQ(Items(dialog), (std::vector<std::string>{"12", "7"}));
  dialog.reject();
  uint16_t count = 0;
  uint8_t nodes[LEDGERIO_NODE_LIST_CAPACITY] = {};
  ASSERT_EQ(GetQx7391NodesInXldrDatabase(count, nodes, database.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, 1);
}

using AddNewNodeTest = AppTest;

TEST_F(AddNewNodeTest, OpensWithRangeTextAndFirstModelChecked) {
  std::vector<std::string> items;
  ADD_NEW_NODE_DIALOG dialog(items);
  EXPECT_EQ(Child<QLabel>(dialog, "NodeRange").text(), QStringLiteral("(1 to 240)"));
  EXPECT_TRUE(Child<QRadioButton>(dialog, "QX7391").isChecked());
  EXPECT_FALSE(Child<QRadioButton>(dialog, "QZ1190").isChecked());
  EXPECT_EQ(Child<QLineEdit>(dialog, "NodeNumber").maxLength(), 99);
}

TEST_F(AddNewNodeTest, RefusesListedNodesAndNumbersOutOfRange) {
  struct Case {
    const char* typed;
    const char* box;    // the message shown, or nothing
    bool fieldEmptied;  // an invalid number empties the field
  };
  const Case cases[] = {
      {"12", "Node 12 already exists in the database.", false},
      {"0", "Invalid node number.", true},
      {"241", "Invalid node number.", true},
      {"", "Invalid node number.", true},
      {"4294967308", "Invalid node number.", true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> items{"12", "7"};
    ADD_NEW_NODE_DIALOG dialog(items);
    auto& field = Child<QLineEdit>(dialog, "NodeNumber");
    field.setText(QString::fromLatin1(c.typed));
    const size_t before = BoxTexts().size();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.typed << ": the dialog stays";
    ASSERT_EQ(BoxTexts().size(), before + 1) << c.typed;
    EXPECT_EQ(BoxTexts().back(), c.box) << c.typed;
    EXPECT_EQ(field.text().isEmpty(), c.fieldEmptied || c.typed[0] == '\0') << c.typed;
    EXPECT_EQ(items, (std::vector<std::string>{"12", "7"})) << c.typed;
  }
}

TEST_F(AddNewNodeTest, AcceptedNodeJoinsTheListInTextOrder) {
  std::vector<std::string> items{"12", "7"};
  ADD_NEW_NODE_DIALOG dialog(items);
  Child<QLineEdit>(dialog, "NodeNumber").setText(QStringLiteral("0099"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(items, (std::vector<std::string>{"12", "7", "99"}));
  EXPECT_TRUE(BoxTexts().empty());
}

using AboutTest = AppTest;

TEST_F(AboutTest, ShowsTheProgramsTitleAndItsVersion) {
  OnNextModal([](QWidget& about) {
    EXPECT_EQ(Child<QLabel>(about, "Title").text(), QStringLiteral("RURADE40"));
    EXPECT_EQ(Child<QLabel>(about, "Version").text(), QStringLiteral("Upload/download program, version 3.0"));
    Child<QPushButton>(about, "OK").click();
  }, [&] { Dialog().About(); });
}

}  // namespace

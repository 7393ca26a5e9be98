#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <prolarch/dao/database.h>
#include <prolarch/dao/files.h>
#include <prolarch/platform/registry.h>

#include "panel_fixture.h"
#include "node_fixture.h"
#include "session/install_detection.h"
#include "host/edit_windows.h"
#include "session/node_edit_backup.h"
#include "shell/ribbon_button.h"
#include "session/template_file.h"

namespace ui = prolarch::ui;

TEST_F(PanelTest, LoadSetsTheHelpFileTheColumnWidthsAndShowsTheWindowMaximized) {
  Panel& panel = Start();
  EXPECT_TRUE(panel.isVisible());
  EXPECT_TRUE(panel.isMaximized());
  EXPECT_EQ(panel.windowTitle(), QStringLiteral("Prolarch-KX40"));
  EXPECT_TRUE(QString::fromStdString(panel.HelpFile()).endsWith(QStringLiteral("/share/prolarch/pgmedit.html")));
  EXPECT_EQ(session_.Edit.DeviceColumnWidths,
            (std::array<int16_t, 12>{840, 1320, 1380, 560, 480, 1320, 1200, 455, 540, 480, 492, 480}));
  EXPECT_EQ(session_.ProgramCheck.ChecksUpToDate, pgmedit::CheckState::NeverAcknowledged);
  EXPECT_EQ(session_.Edit.EditState, pgmedit::EditStage::EditNodeChosen);
  EXPECT_TRUE(script_.Calls().empty());  // start-up asks and tells nothing

  panel.MenuItem(Command::Menu_HelpContents).trigger();
  ASSERT_EQ(script_.Calls().size(), 1u);
  EXPECT_EQ(script_.Calls()[0].kind, ui::Call::Kind::HelpContents);
  EXPECT_EQ(script_.Calls()[0].helpFile, panel.HelpFile());
}

TEST_F(PanelTest, InstallDetectionNeedsTheKeyAndAProgramFileOfOneByteOrMore) {
  struct Case {
    const char* what;
    int programBytes;   // -1: key names a folder without the program; -2: no key at all
    bool found;
  };
  const std::vector<Case> cases = {
      {"no key", -2, false},
      {"key without the program file", -1, false},
      {"key with an empty program file", 0, false},
      {"key with the program file", 1, true},
  };
  struct Release {
    const char* key;
    Command item;
    int button;
    std::string pgmedit::ShellState::*path;
  };
  const std::vector<Release> releases = {
      {pgmedit::kXldr3_0Key, Command::Menu_Main_XlDr, 2, &pgmedit::ShellState::XLDR3_0Path},
      {pgmedit::kPre3_0XldrKey, Command::Menu_Main_Pre3_0XlDr, 3, &pgmedit::ShellState::XLDRPath},
  };
  for (const Release& release : releases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(release.key) + ": " + c.what);
      TearDown();
      SetUp();
      const std::string folder = c.programBytes == -2 ? std::string() : Install(release.key, c.programBytes);
      Panel& panel = Start();
      EXPECT_EQ(session_.Shell.*release.path, folder);
      EXPECT_EQ(Shown(release.item), c.found);
      EXPECT_EQ(panel.ribTools(release.button)->isEnabled(), c.found);
      // The other release is found on its own key only.
      const Release& other = &release == &releases[0] ? releases[1] : releases[0];
      EXPECT_EQ(session_.Shell.*other.path, "");
      EXPECT_FALSE(Shown(other.item));
      EXPECT_FALSE(panel.ribTools(other.button)->isEnabled());
      EXPECT_TRUE(script_.Calls().empty());
    }
  }
}

TEST_F(PanelTest, AnInstallPathLongerThan318CharactersCountsAsMissing) {
  for (const size_t length : {318u, 319u}) {
    TearDown();
    SetUp();
    const std::string path = "/" + std::string(length - 1, 'p');
    ASSERT_EQ(prolarch::registry::SettingsStore::Default().WriteText(pgmedit::kXldr3_0Key, "InstallPath", path.c_str(),
                                                                     static_cast<uint32_t>(path.size() + 1)),
              prolarch::registry::kSuccess);
    Start();
    EXPECT_EQ(session_.Shell.XLDR3_0Path, length == 318 ? path : std::string()) << length;
  }
}

TEST_F(PanelTest, TheCurrentReleaseIsFoundUnderTheKeyAsTheUploadProgramSpellsIt) {
  const std::string folder = Install("SOFTWARE\\Quorvane\\XLDR-KX40_3.0", 10);
  Start();
  EXPECT_EQ(session_.Shell.XLDR3_0Path, folder);
  EXPECT_TRUE(Shown(Command::Menu_Main_XlDr));
}

TEST_F(PanelTest, CaptionsNameTheFileThenTheVersionThenTheSiteAndNode) {
  Panel& panel = Start();
  session_.Databases.MainDb.path = "/data/plant.mdb";
  session_.Databases.OpenDbVersion = 2.77;
  session_.Edit.Current.Network = 1;
  session_.Edit.Current.Node = 12;
  struct Case {
    int16_t version;
    int16_t siteAndNode;
    const char* caption;
  };
  const std::vector<Case> cases = {
      {0, 0, "Prolarch-KX40  -  File: /data/plant.mdb"},
      {-1, 0, "Prolarch-KX40  -  File: /data/plant.mdb  Version:2.77"},
      {0, -1, "Prolarch-KX40  -  File: /data/plant.mdb  Site: 1 Node: 12"},
      {-1, -1, "Prolarch-KX40  -  File: /data/plant.mdb  Version:2.77  Site: 1 Node: 12"},
  };
  for (const Case& c : cases) {
    panel.SetPanelCaption(c.version, c.siteAndNode);
    EXPECT_EQ(panel.windowTitle().toStdString(), c.caption);
  }
  session_.Databases.OpenDbVersion = 3.0;
  session_.Edit.Current.Network = -2;
  session_.Edit.Current.Node = 240;
  panel.SetPanelCaption(-1, -1);
  EXPECT_EQ(panel.windowTitle().toStdString(), "Prolarch-KX40  -  File: /data/plant.mdb  Version:3  Site:-2 Node: 240");
  panel.CloseMdbs();
  EXPECT_EQ(panel.windowTitle().toStdString(), "Prolarch-KX40");
}

namespace {

// A system-data window as the main window sees it: it holds the check box that takes the focus
// while a zone-boundary change is pending.
class BoundaryWindow final : public QWidget, public pgmedit::HostedWindow, public pgmedit::ZoneBoundaryHolder {
public:
  BoundaryWindow() : extEquip(new QCheckBox(this)) {}
  bool FocusExtEquip() override {
    if (!extEquip->isEnabled() || !extEquip->isVisible()) return false;
    extEquip->setFocus();
    return true;
  }
  bool SettleBoundary() override { return false; }  // its check leaves the change pending
  QCheckBox* extEquip;
};

}  // namespace

namespace {

// Opens a fresh database file in each of the two slots.
void OpenAllSlots(pgmedit::Session& state, const QTemporaryDir& folder) {
  const auto open = [&](const char* name, pgmedit::DatabaseSlot& slot) {
    const std::string path = folder.filePath(QString::fromLatin1(name)).toStdString();
    slot.Take(prolarch::dao::Database::Create(path), path);
  };
  open("main.mdb", state.Databases.MainDb);
  open("other.mdb", state.Databases.OtherDb);
}

// Opens every slot, with node 1 of network 1 under edit in the main database: the node and its
// backup as the start of the edit left them, and the menus of an edit shown.
void StartNodeEdit(Panel& panel, pgmedit::Session& state, const QTemporaryDir& folder) {
  OpenAllSlots(state, folder);
  state.Databases.MainDb.Close();
  prolarch::dao::CopyDatabaseFile(pgmedit::TemplatePath(state.Options), state.Databases.MainDb.path, true);
  state.Databases.MainDb.Take(
      node_fixture::OpenAsEditor(state.Databases.MainDb.path, {}, pgmedit::TemplatePath(state.Options)),
      state.Databases.MainDb.path);
  state.Databases.MainDb.db->Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) VALUES (1, 1)");
  state.Edit.Current.Network = 1;
  state.Edit.Current.Node = 1;
  pgmedit::BackupNodeForEdit(*state.Databases.MainDb.db, node_fixture::EditLockOf(*state.Databases.MainDb.db), 1, 1,
                             state.Options);
  panel.Menus().StartEdit();
  panel.DrawMenus();
}

bool AllSlotsClosed(const pgmedit::Session& state) {
  return !state.Databases.MainDb.IsOpen() && !state.Databases.OtherDb.IsOpen() && state.Databases.MainDb.path.empty() &&
         state.Databases.OtherDb.path.empty();
}

}  // namespace

TEST_F(PanelTest, LaunchClosesTheDatabasesResetsTheMenusThenStartsTheProgramWithoutArguments) {
  const std::string folder = Install(pgmedit::kXldr3_0Key, 100);
  Panel& panel = Start();
  OpenAllSlots(session_, folder_);
  panel.Menus().AddNodeMenu();
  panel.DrawMenus();
  panel.SetPanelCaption(0, 0);
  QWidget* diagnostics = OpenStandIn(pgmedit::WindowId::Of(pgmedit::EditorWindow::frmDiagnostics));

  bool closedBeforeStart = false;
  std::optional<pgmedit::MenuView> menusAtStart;
  script_.onCall = [&](const ui::Call& call) {
    if (call.kind != ui::Call::Kind::StartProgram) return;
    closedBeforeStart = AllSlotsClosed(session_) && !diagnostics->isVisible() &&
                        panel.windowTitle() == QStringLiteral("Prolarch-KX40");
    menusAtStart = panel.Menus().View(panel.Host());
  };
  panel.ribTools(2)->click();

  EXPECT_TRUE(closedBeforeStart);
  // The menus were reset before the start, and are drawn so once the command is done.
  EXPECT_EQ(ShownDatabaseItems(), (std::vector<std::string>{"Menu_Main_OpenDB", "Menu_Main_NewDB", "Menu_Seperator1",
                                                             "Menu_Main_XlDr", "Menu_Seperator3", "Menu_Main_Exit"}));
  EXPECT_EQ(EnabledButtons(), (std::vector<int>{0, 1, 2}));
  ASSERT_TRUE(menusAtStart.has_value());
  EXPECT_EQ(menusAtStart->items, panel.Menus().View(panel.Host()).items);
  EXPECT_EQ(menusAtStart->buttons, panel.Menus().View(panel.Host()).buttons);
  ASSERT_EQ(script_.Calls().size(), 2u);
  EXPECT_EQ(script_.Calls()[0].kind, ui::Call::Kind::StartProgram);
  EXPECT_EQ(script_.Calls()[0].program, folder + "/xldr");
  EXPECT_TRUE(script_.Calls()[0].arguments.empty());
  EXPECT_EQ(script_.Calls()[1].kind, ui::Call::Kind::ActivateTask);
  EXPECT_EQ(script_.Calls()[1].task, 1);

  // The files are free for the started program: each opens exclusively.
  for (const char* name : {"main.mdb", "other.mdb"})
    EXPECT_NO_THROW(prolarch::dao::Database::Open(folder_.filePath(QString::fromLatin1(name)).toStdString(),
                                                  {.mode = prolarch::dao::OpenMode::Exclusive})
                        .Execute("CREATE TABLE t (a INTEGER)"))
        << name;
}

TEST_F(PanelTest, TheOlderReleaseStartsFromItsOwnFolderAndAFailedStartIsNotReported) {
  Install(pgmedit::kXldr3_0Key, 10);
  const std::string older = Install(pgmedit::kPre3_0XldrKey, 10);
  Panel& panel = Start();
  OpenAllSlots(session_, folder_);
  panel.Menus().AddNodeMenu();
  panel.DrawMenus();
  script_.programStartsSucceed = false;  // the program file went away after start-up
  panel.MenuItem(Command::Menu_Main_Pre3_0XlDr).trigger();

  ASSERT_EQ(script_.Calls().size(), 1u);  // no activation, no message
  EXPECT_EQ(script_.Calls()[0].program, older + "/xldr");
  EXPECT_TRUE(AllSlotsClosed(session_));
  EXPECT_FALSE(Shown(Command::Menu_Main_Edit));
  EXPECT_EQ(EnabledButtons(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(panel.isVisible());
}

TEST_F(PanelTest, ClosingWithAPendingZoneBoundaryMovesTheFocusToTheSystemDataWindow) {
  Panel& panel = Start();
  QCheckBox* extEquip = nullptr;
  panel.Host().Register(pgmedit::EditorWindow::SysData, [&](const pgmedit::WindowId&) {
    auto* window = new BoundaryWindow;
    extEquip = window->extEquip;
    return window;
  });
  panel.Host().Open(pgmedit::WindowId::Of(pgmedit::EditorWindow::SysData));
  QApplication::setActiveWindow(&panel);
  session_.Edit.BoundaryEditPending = true;
  panel.Menus().StartEdit();  // a node is being edited

  EXPECT_FALSE(panel.close());
  EXPECT_TRUE(panel.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), extEquip);
  EXPECT_TRUE(script_.Calls().empty());  // neither the message nor the save question

  extEquip->setEnabled(false);
  EXPECT_FALSE(panel.close());
  ASSERT_EQ(script_.Calls().size(), 1u);
  const ui::MessageRequest& message = script_.Calls()[0].message;
  EXPECT_EQ(message.text, "Please ensure zone boundary has been set correctly and exit edit normally.");
  EXPECT_EQ(message.title, "KX40 Prolarch");
  EXPECT_EQ(message.buttons, ui::Buttons::Ok);
  EXPECT_EQ(message.icon, ui::Icon::None);
  EXPECT_TRUE(panel.isVisible());
}

TEST_F(PanelTest, ClosingDuringANodeEditAsksToSaveAndCancelKeepsTheEditOpen) {
  Panel& panel = Start();
  StartNodeEdit(panel, session_, folder_);
  script_.QueueAnswer(ui::Answer::Cancel);

  EXPECT_FALSE(panel.close());
  ASSERT_EQ(script_.Calls().size(), 1u);
  const ui::MessageRequest& question = script_.Calls()[0].message;
  EXPECT_EQ(question.text, "Do you wish to save all changes?");
  EXPECT_EQ(question.title, "Save Changes");
  EXPECT_EQ(question.buttons, ui::Buttons::YesNoCancel);
  EXPECT_EQ(question.icon, ui::Icon::None);
  EXPECT_EQ(question.defaultButton, 1);
  EXPECT_TRUE(panel.isVisible());
  EXPECT_TRUE(Shown(Command::Menu_View));
  EXPECT_TRUE(session_.Databases.MainDb.IsOpen());
}

TEST_F(PanelTest, ClosingDuringANodeEditClosesTheEditWindowsAndOnlyTheMainDatabase) {
  Panel& panel = Start();
  StartNodeEdit(panel, session_, folder_);
  // The system-data window and the Loop 3 detectors in slot 1 are open.
  for (const pgmedit::EditorWindow window : {pgmedit::EditorWindow::SysData, pgmedit::EditorWindow::Device})
    panel.Host().Register(window, [](const pgmedit::WindowId&) { return new BoundaryWindow; });
  panel.Host().Open(pgmedit::WindowId::Of(pgmedit::EditorWindow::SysData));
  QWidget* sysDataFrame = panel.Host().Widget(pgmedit::WindowId::Of(pgmedit::EditorWindow::SysData))->parentWidget();
  panel.Host().Open(pgmedit::WindowId::Point(3));
  QWidget* loopFrame = panel.Host().Widget(pgmedit::WindowId::Point(3))->parentWidget();
  session_.Edit.PointWindows.Alloc(3);
  panel.Menus().ShowLoopItems(3, true);
  EXPECT_FALSE(Enabled(Command::Menu_Device_3));
  script_.QueueAnswer(ui::Answer::Yes);

  EXPECT_TRUE(panel.close());
  EXPECT_FALSE(sysDataFrame->isVisible());
  EXPECT_FALSE(loopFrame->isVisible());
  QCoreApplication::processEvents();  // the menus are drawn once the event is handled
  EXPECT_FALSE(Shown(Command::Menu_View));
  EXPECT_FALSE(Shown(Command::Menu_Tools));
  EXPECT_FALSE(Shown(Command::Menu_edit));
  EXPECT_TRUE(Shown(Command::Menu_Main_Node));
  EXPECT_FALSE(Shown(Command::Menu_Device_3));
  EXPECT_TRUE(session_.Edit.PointWindows.OpenTags().empty());
  EXPECT_TRUE(panel.Host().OpenWindows().empty());
  EXPECT_FALSE(session_.Databases.MainDb.IsOpen());
  EXPECT_EQ(session_.Databases.MainDb.path, folder_.filePath(QStringLiteral("main.mdb")).toStdString());
  EXPECT_TRUE(session_.Databases.OtherDb.IsOpen());
}

TEST_F(PanelTest, ExitOffersCompactionThenClosesAnIdleWindow) {
  Panel& panel = Start();
  panel.MenuItem(Command::Menu_Main_Exit).trigger();
  EXPECT_FALSE(panel.isVisible());
  ASSERT_EQ(script_.Calls().size(), 1u);
  EXPECT_EQ(script_.Calls()[0].message.text, "Do you want to Compact a Database?");
}

TEST_F(PanelTest, TheStatusTextStays180TwipsNarrowerThanItsPanel) {
  Panel& panel = Start();
  for (const QSize size : {QSize(800, 600), QSize(1024, 700), QSize(420, 300)}) {
    panel.showNormal();
    panel.resize(size);
    QApplication::processEvents();
    const auto* notePanel = panel.findChild<QFrame*>(QStringLiteral("NotePanel"));
    EXPECT_EQ(notePanel->width(), panel.width());
    EXPECT_EQ(panel.Note()->width(), notePanel->width() - 12);
  }
}

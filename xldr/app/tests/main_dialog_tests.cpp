// The main dialog: defaults, the start of a transfer, the latch, the log, the link's callbacks
// and Exit.
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include <QAction>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include <prolarch/dao/database.h>
#include <prolarch/dao/plain_sqlite.h>
#include <prolarch/dao/read_only_folder.h>
#include <prolarch/platform/registry.h>

#include "app_fixture.h"
#include "colour_log.h"
#include "log_lines.h"
#include "texts.h"

namespace {

using prolarch::ui::Answer;
using prolarch::ui::Call;
using prolarch::ui::FileDialogKind;

class MainDialogTest : public AppTest {
protected:
  // Chooses `path` in the file dialog and `node` in the node dialog; an upload is confirmed.
  void Start(bool upload, const std::string& path, const char* node) {
    ui_.QueueFile(path);
    if (upload) ui_.QueueAnswer(Answer::Yes);
    OnNextModal([node](QWidget& select) {
      auto& list = Child<QListWidget>(select, "NodeList");
      const auto found = list.findItems(QString::fromLatin1(node), Qt::MatchExactly);
      if (!found.isEmpty()) list.setCurrentItem(found.front());
      Child<QPushButton>(select, "OK").click();
    }, [&] { upload ? Dialog().Upload() : Dialog().Download(); });
  }
  std::string DatabaseWithNodes() {
    const std::string path = NewDatabase("site.mdb");
    AddNodeRows(path, {{1, 5}, {1, 12}});
    return path;
  }
  std::vector<std::string> LogLines() { return Dialog().Log().Lines(); }
  bool Enabled(const char* name) {
    if (auto* button = Dialog().findChild<QPushButton*>(QString::fromLatin1(name))) return button->isEnabled();
    return Dialog().findChild<QAction*>(QString::fromLatin1(name))->isEnabled();
  }
};

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Lines begin with a blank and a time; what follows the first " : " is compared.
std::string AfterTime(const std::string& line) { return line.substr(line.find(" : ") + 3); }

TEST_F(MainDialogTest, StartsIdleWithTheStoredPortSettings) {
  EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("RURADE40"));
  EXPECT_EQ(Dialog().PortSettings().commPort, 1);
  EXPECT_EQ(Dialog().PortSettings().connectorHardware, 1);
  EXPECT_EQ(Dialog().PortSettings().rtsControl, 1);
  EXPECT_EQ(Dialog().LinkMode(), XLDR_MAIN_DIALOG::kIdle);
  EXPECT_FALSE(Dialog().Latched());
  for (const char* name : {"Upload", "Download", "Menu_Upload", "Menu_Download", "Menu_PortSelect", "Menu_ClearLog"})
    EXPECT_TRUE(Enabled(name)) << name;
  for (const char* name : {"Abort", "Menu_Abort"}) EXPECT_FALSE(Enabled(name)) << name;
  QStringList menus;
  for (QAction* menu : Dialog().MenuBar().actions()) menus << menu->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Options", "&Help"}));
}

TEST_F(MainDialogTest, DownloadConnectsWithThePortSettingsAndSubmitsTheChosenNode) {
  PORT_SETTINGS{.commPort = 3, .connectorHardware = 2, .rtsControl = PORT_SETTINGS::kRtsOff}.SavePortSettings();
  const std::string database = DatabaseWithNodes();
  Start(false, database, "12");
  ASSERT_EQ(link_.connects, 1);
  EXPECT_EQ(link_.commPort, 3);
  EXPECT_EQ(link_.hardware, HARDWARE_485_NO_RTS);
  EXPECT_FALSE(link_.manualRts);
  ASSERT_EQ(core_->submits.size(), 1u);
  EXPECT_EQ(core_->submits[0].node, 12);
  EXPECT_EQ(core_->submits[0].kind, kTransferKindDownload);
  EXPECT_EQ(core_->submits[0].flags, 0u);
  EXPECT_EQ(core_->submits[0].databasePath, database);
  EXPECT_TRUE(Dialog().Latched());
  const auto files = ui_.CallsOf(Call::Kind::ChooseFile);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].file.kind, FileDialogKind::Open);
  EXPECT_FALSE(files[0].file.promptToCreate) << "a download takes only a file that exists";
  EXPECT_EQ(files[0].file.filter, "Prolarch Files (*.mdb)|*.mdb|All Files (*.*)|*.*");
  EXPECT_TRUE(BoxTexts().empty()) << "a download asks no confirmation";
}

// A site file in a folder reached through a link is transferred as named, and the work files
// that a killed replacement of it left beside it are gone once it is chosen.
TEST_F(MainDialogTest, ADatabaseInALinkedFolderIsTransferredAndAKillsLeftoversGo) {
  std::filesystem::create_directories(folder_ / "shared" / "sites");
  std::filesystem::rename(DatabaseWithNodes(), folder_ / "shared" / "sites" / "site.mdb");
  std::ofstream(folder_ / "shared" / "sites" / "site.mdb.tmp-Xq3Zp0") << "left by a killed compaction";
  std::filesystem::create_directory_symlink(folder_ / "shared" / "sites", folder_ / "sites");
  const std::string database = (folder_ / "sites" / "site.mdb").string();
  Start(false, database, "12");
  ASSERT_EQ(core_->submits.size(), 1u);
  EXPECT_EQ(core_->submits[0].databasePath, database);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "shared" / "sites" / "site.mdb.tmp-Xq3Zp0"));
}

TEST_F(MainDialogTest, ChosenFileWithoutAnExtensionIsTakenAsNamedWhenItExists) {
  const std::string database = NewDatabase("site");
  AddNodeRows(database, {{1, 12}});
  Start(false, database, "12");
  EXPECT_EQ(Dialog().DatabasePath(), database);
  EXPECT_FALSE(std::filesystem::exists(database + ".mdb")) << "no fresh database made beside it";
  ASSERT_EQ(core_->submits.size(), 1u);
  EXPECT_EQ(core_->submits[0].databasePath, database);
}

// The name chosen holds double quotes: the file is made under that name where the user pointed,
// and nowhere else.
TEST_F(MainDialogTest, UploadIntoAMissingFileCreatesItFromTheTemplate) {
  const std::string database = (folder_ / "new \"q\"").string();
  ui_.QueueFile(database);
  OnNextModal([](QWidget& select) {
    EXPECT_EQ(Child<QListWidget>(select, "NodeList").count(), 0);
    Child<QPushButton>(select, "Cancel").click();
  }, [&] { Dialog().Upload(); });
  EXPECT_TRUE(std::filesystem::is_regular_file(database + ".mdb")) << "the default extension is added";
  EXPECT_EQ(Dialog().DatabasePath(), database + ".mdb");
  EXPECT_FALSE(std::filesystem::exists("q.mdb")) << "made in the working folder";
  std::vector<std::string> databases;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    if (entry.path().extension() == ".mdb") databases.push_back(entry.path().filename().string());
  EXPECT_EQ(databases, std::vector<std::string>{"new \"q\".mdb"});
  const prolarch::ui::FileRequest request = ui_.CallsOf(Call::Kind::ChooseFile)[0].file;
  EXPECT_EQ(request.kind, FileDialogKind::Open) << "a file-open dialog";
  EXPECT_TRUE(request.promptToCreate) << "that takes a new name once the user agrees to create it";
  EXPECT_EQ(link_.connects, 0) << "cancelled in the node dialog";
  EXPECT_TRUE(core_->submits.empty());
}

TEST_F(MainDialogTest, RefusalsBeforeTheLinkIsConnected) {
  const std::string database = DatabaseWithNodes();
  std::ofstream(folder_ / "text.mdb") << "not a database";
  const std::string oldVersion = NewDatabase("old.mdb");
  prolarch::dao::Database::Open(oldVersion).Execute("UPDATE [Globals] SET [Revision] = 0");

  // No template anywhere for a file that does not exist.
  std::filesystem::remove(folder_ / "registry.ini");
  ui_.QueueFile((folder_ / "missing.mdb").string());
  Dialog().Upload();
  EXPECT_EQ(BoxTexts().back(), "XLDR template file is missing.");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing.mdb"));

  // Files that are no database, named.
  std::ofstream(folder_ / "empty.mdb").flush();
  for (const char* name : {"text.mdb", "empty.mdb"}) {
    ui_.QueueFile((folder_ / name).string());
    Dialog().Download();
    EXPECT_EQ(BoxTexts().back(), "Error: the file " + (folder_ / name).string() + " is not a database.");
  }

  {
    const std::string held = NewDatabase("held.mdb");
    prolarch::dao::Database other = prolarch::dao::Database::Open(held, {.mode = prolarch::dao::OpenMode::Exclusive});
    other.Execute("UPDATE [Globals] SET [Revision] = [Revision]");  // another program holds it
    ui_.QueueFile(held);
    Dialog().Download();
    EXPECT_EQ(BoxTexts().back(), "Error: the database " + held + " is in use by another program.");
  }

  ui_.QueueFile(oldVersion);
  Dialog().Download();
  EXPECT_EQ(BoxTexts().back(), "Error: the version of the database " + oldVersion + " is not supported.");

  // A newer release's schema, held against the newest level this release knows while there is no
  // settings store (nothing leads to a template), then against the template the store leads to.
  const std::string newer = NewDatabase("newer.mdb");
  prolarch::dao::Database::Open(newer).Execute("UPDATE [Globals] SET [DbVersion] = [DbVersion] + 1");
  const std::string newerBytes = FileBytes(newer);
  for (const bool withStore : {false, true}) {
    SCOPED_TRACE(withStore ? "with the template" : "without a settings store");
    if (withStore) InstallTemplateFolder();
    EXPECT_EQ(std::filesystem::exists(folder_ / "registry.ini"), withStore);
    for (const auto transfer : {&XLDR_MAIN_DIALOG::Download, &XLDR_MAIN_DIALOG::Upload}) {
      ui_.QueueFile(newer);
      // A file taken would go on to the node dialog: closed here, should it come.
      EXPECT_FALSE(ModalOpened([&] { (Dialog().*transfer)(); })) << "the newer file was taken";
      EXPECT_EQ(BoxTexts().back(), "Error: the database " + newer +
                                       " was made by a newer release and can not be used by this one. The file has "
                                       "not been changed.");
    }
  }
  EXPECT_EQ(FileBytes(newer), newerBytes);

  // Another program's file, and one whose tables are not the template's: each named, with the
  // cause, and left as it was.
  const std::string others = (folder_ / "others.mdb").string();
  prolarch::dao::Database::Create(others).Execute("CREATE TABLE [Theirs] ([X] INTEGER)");
  const std::string keyed = NewDatabase("keyed.mdb");
  prolarch::dao::Database::Open(keyed).Execute("CREATE UNIQUE INDEX [Theirs] ON [QX7391 Device Data] ([Device ID])");
  const std::string keyedBytes = FileBytes(keyed);
  const struct {
    std::string file;
    std::string text;
  } named[] = {{others, "Error: the version record of the database " + others +
                            " can not be read (3078 The database engine cannot find the table or query 'Globals'): "
                            "the file is not a programming database."},
               {keyed, "Error: the database " + keyed +
                           " can not be used: its table [QX7391 Device Data] has a unique index of its own, [Theirs]. "
                           "The editor makes its tables the template's when it opens it. The file has not been "
                           "changed."}};
  for (const auto& c : named) {
    ui_.QueueFile(c.file);
    Dialog().Upload();
    EXPECT_EQ(BoxTexts().back(), c.text);
  }
  EXPECT_EQ(FileBytes(keyed), keyedBytes);

  {
    const std::string damaged = NewDatabase("damaged.mdb");
    std::fstream file(damaged, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(damaged) / 2 / 4096 * 4096));
    file << std::string(8192, 'x');
  }
  for (const auto transfer : {&XLDR_MAIN_DIALOG::Download, &XLDR_MAIN_DIALOG::Upload}) {
    ui_.QueueFile((folder_ / "damaged.mdb").string());
    (Dialog().*transfer)();
    EXPECT_EQ(BoxTexts().back(),
              "Error: the database " + (folder_ / "damaged.mdb").string() + " is damaged (error 3049): the file may be corrupt.");
  }

  // The upload's warning declined.
  ui_.QueueFile(database);
  ui_.QueueAnswer(Answer::No);
  OnNextModal([](QWidget& select) {
    Child<QListWidget>(select, "NodeList").setCurrentRow(0);
    Child<QPushButton>(select, "OK").click();
  }, [&] { Dialog().Upload(); });
  EXPECT_EQ(ui_.CallsOf(Call::Kind::Message).back().message.icon, prolarch::ui::Icon::Exclamation);
  EXPECT_EQ(ui_.CallsOf(Call::Kind::Message).back().message.buttons, prolarch::ui::Buttons::YesNo);

  // The port that does not open.
  link_.connectSucceeds = false;
  link_.portFault = "COM2 (/dev/ttyUSB0): Permission denied";
  Start(false, database, "5");
  EXPECT_EQ(BoxTexts().back(), "Error opening comm port.");
  EXPECT_EQ(AfterTime(LogLines().front()), "Error opening comm port COM2 (/dev/ttyUSB0): Permission denied");

  EXPECT_EQ(link_.connects, 1);
  EXPECT_TRUE(core_->submits.empty());
  EXPECT_FALSE(Dialog().Latched()) << "only a submitted operation latches";
  for (const Call& box : ui_.CallsOf(Call::Kind::Message)) EXPECT_EQ(box.message.title, "XLDR");
}

// What an upload's save will need and the file cannot give is named before the link is connected,
// rather than after a transfer of its full length; the file is left as it was. A download, which
// needs none of it, goes on to the node dialog. An index this program cannot use at all refuses
// the file for both, named.
TEST_F(MainDialogTest, AnUploadThatCouldNotBeSavedIsRefusedByNameBeforeTheLinkIsConnected) {
  std::filesystem::create_directories(folder_ / "site");
  const std::string folder = std::filesystem::canonical(folder_ / "site").string();
  const std::string path = folder + "/site.mdb";
  const auto refusal = [&](const std::string& cause) {
    return "Error: an upload can not be saved into the database " + path + " (" + cause +
           "). Nothing has been transferred and the file has not been changed.";
  };
  const auto index = [&](const std::string& needs) {
    return "3251 The database '" + path + "' holds an index that this program cannot use: [Theirs] on [QX7391 " +
           "Device Data] needs " + needs + ", which this program does not have";
  };
  const struct {
    const char* what;
    std::string readOnly;  // a path that cannot be written
    std::string index;     // made by a program that had the function or collation sequence refused
    std::string uploadText;
    bool downloadRefused;
  } cases[] = {
      {"a folder that cannot be written", folder, "",
       refusal("its folder " + folder + " can not be written, and a save makes its journal file there"), false},
      {"a file that cannot be written", path, "", refusal("the file can not be written"), false},
      {"an index on a function", "", "(refused([Device Label]))", refusal(index("the function 'refused'")), false},
      {"an index on a collation sequence", "", "([Device Label] COLLATE refused)",
       "Error: the database " + path + " can not be opened (" + index("the collation sequence 'refused'") + ").",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    std::filesystem::copy_file(NewDatabase("fresh.mdb"), path);
    std::filesystem::remove(folder_ / "fresh.mdb");
    AddNodeRows(path, {{1, 5}});
    if (!c.index.empty())
      prolarch::dao::test::RunPlainSql(path, "CREATE INDEX [Theirs] ON [QX7391 Device Data] " + c.index);
    const std::string bytes = FileBytes(path);
    std::optional<prolarch::dao::test::ReadOnlyPath> readOnly;
    if (!c.readOnly.empty()) readOnly.emplace(c.readOnly);
    if (readOnly && !readOnly->Holds()) GTEST_SKIP() << "this process writes whatever a file's mode says";

    // A file taken goes on to the node dialog: closed here.
    ui_.QueueFile(path);
    EXPECT_FALSE(ModalOpened([&] { Dialog().Upload(); })) << "the upload was let go on";
    EXPECT_EQ(BoxTexts().back(), c.uploadText);
    const size_t boxes = BoxTexts().size();
    ui_.QueueFile(path);
    EXPECT_EQ(ModalOpened([&] { Dialog().Download(); }), !c.downloadRefused);
    EXPECT_EQ(BoxTexts().size(), boxes + (c.downloadRefused ? 1 : 0));
    EXPECT_EQ(BoxTexts().back(), c.uploadText);
    readOnly.reset();
    EXPECT_EQ(FileBytes(path), bytes);
  }
  EXPECT_EQ(link_.connects, 0);
  EXPECT_TRUE(core_->submits.empty());
}

TEST_F(MainDialogTest, SecondPressWithinTheLatchDoesNothing) {
  const std::string database = DatabaseWithNodes();
  Start(true, database, "5");
  ASSERT_EQ(core_->submits.size(), 1u);
  core_->operation = false;  // as if it had ended at once
  Dialog().Upload();
  Dialog().Download();
  Dialog().Exit();
  EXPECT_EQ(ui_.CallsOf(Call::Kind::ChooseFile).size(), 1u);
  EXPECT_EQ(core_->shutdowns, 0);
  // The tests' time scale makes the 500 ms latch 25 ms.
  EXPECT_TRUE(WaitUntil([&] { return !Dialog().Latched(); }, 2000));
  Start(true, database, "12");
  EXPECT_EQ(core_->submits.size(), 2u);
  EXPECT_EQ(core_->submits[1].node, 12);
}

TEST_F(MainDialogTest, SchedulerReportsSwitchTheModes) {
  Dialog().OnTransferActivity(true);
  EXPECT_EQ(Dialog().LinkMode(), XLDR_MAIN_DIALOG::kTransfer);
  for (const char* name : {"Abort", "Menu_Abort"}) EXPECT_TRUE(Enabled(name)) << name;
  for (const char* name : {"Upload", "Download", "Menu_Upload", "Menu_Download", "Menu_PortSelect", "Menu_ClearLog"})
    EXPECT_FALSE(Enabled(name)) << name;
  Dialog().OnTransferActivity(false);
  EXPECT_EQ(link_.disconnects, 1);
  EXPECT_EQ(core_->frees, 1);
  EXPECT_EQ(Dialog().LinkMode(), XLDR_MAIN_DIALOG::kIdle);
  EXPECT_TRUE(Enabled("Upload"));
  EXPECT_FALSE(Enabled("Abort"));
}

TEST_F(MainDialogTest, LogLinesNewestFirstWithNodeInTheColourOfTheirCode) {
  Dialog().Messages().LogText("first", LogColour::Progress, 0);
  Dialog().Messages().LogText("second", LogColour::Warning, 12);
  Dialog().Messages().LogId(texts::kPanelNotResponding, TextSource::Own, LogColour::Error, 240);
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(AfterTime(lines[0]), "N240 - Communications Failure: Panel is not responding.");
  EXPECT_EQ(AfterTime(lines[1]), "N12 - second");
  EXPECT_EQ(AfterTime(lines[2]), "first");
  EXPECT_EQ(lines[2], " " + lines[2].substr(1, lines[2].find(" : ") - 1) + " : first");
  const std::pair<int, QColor> colours[] = {{0, QColor(160, 0, 0)}, {1, QColor(128, 128, 0)}, {2, QColor(0, 0, 160)}};
  for (const auto& [row, colour] : colours) EXPECT_EQ(Dialog().Log().item(row)->foreground().color(), colour) << row;
  Dialog().Log().InsertAtTop("TX 40 42");
  EXPECT_EQ(Dialog().Log().ColourCode(0), -1);
  EXPECT_EQ(Dialog().Log().item(0)->foreground().color(), QColor(160, 0, 0)) << "traffic lines draw as errors";
}

TEST_F(MainDialogTest, LinkCallbacksGoToTheTransferCoreOutsideTheReset) {
  Start(false, DatabaseWithNodes(), "12");
  EXPECT_EQ(core_->failureResets, 1) << "the count starts again with each connection";
  Dialog().OnCommStatus(0, 4, LINKBUS_STATUS_GOOD);
  Dialog().OnCommStatus(0, 5, LINKBUS_STATUS_BAD_REPLY);
  KVN_MESSAGE frame;
  frame.length = 3;
  Dialog().OnCommMessage(&frame);
  EXPECT_EQ(core_->statuses, (std::vector<std::pair<uint32_t, unsigned char>>{{4, LINKBUS_STATUS_GOOD},
                                                                              {5, LINKBUS_STATUS_BAD_REPLY}}));
  EXPECT_EQ(core_->messages, 1);
}

TEST_F(MainDialogTest, ExitDuringATransferOnlyOffersTheAbort) {
  Dialog().show();
  Start(false, DatabaseWithNodes(), "12");
  Dialog().OnTransferActivity(true);
  ASSERT_TRUE(WaitUntil([&] { return !Dialog().Latched(); }, 2000));
  Dialog().Exit();
  EXPECT_EQ(core_->abortPrompts, 1);
  EXPECT_EQ(core_->shutdowns, 0);
  EXPECT_TRUE(Dialog().isVisible());
  Dialog().close();  // the close box does the same
  EXPECT_EQ(core_->abortPrompts, 2);
  EXPECT_TRUE(Dialog().isVisible());

  Dialog().OnTransferActivity(false);
  Dialog().Exit();
  EXPECT_EQ(core_->shutdowns, 1);
  EXPECT_FALSE(Dialog().isVisible());
  EXPECT_TRUE(BoxTexts().empty()) << "without the Diagnostics menu the log is not offered for saving";
}

TEST_F(MainDialogTest, AbortAsksThroughTheSchedulerAndLatches) {
  Dialog().Abort();
  Dialog().Abort();
  EXPECT_EQ(core_->abortPrompts, 1);
  EXPECT_TRUE(Dialog().Latched());
}

TEST_F(MainDialogTest, ClearLogOffersToSaveOnceDiagnosticsAreRevealedAndReportsAFailedSave) {
  Dialog().Messages().LogText("kept in the file", LogColour::Progress, 0);
  Dialog().ClearLogWindow();
  EXPECT_TRUE(LogLines().empty());
  EXPECT_TRUE(BoxTexts().empty());

  Dialog().Messages().LogText("kept in the file", LogColour::Progress, 0);
  Dialog().RevealDiagnosticsMenu();
  const std::vector<std::string> before = LogLines();
  ui_.QueueAnswer(Answer::Yes);
  ui_.QueueFile((folder_ / "saved").string());
  Dialog().ClearLogWindow();
  EXPECT_EQ(BoxTexts().back(), "Save debug log entries?");
  const Call save = ui_.CallsOf(Call::Kind::ChooseFile).back();
  EXPECT_EQ(save.file.kind, FileDialogKind::Save);
  EXPECT_TRUE(save.file.confirmOverwrite);
  EXPECT_EQ(save.file.filter, "XLDR Log Files (*.doc)|*.doc|All Files (*.*)|*.*");
  std::ifstream in(folder_ / "saved.doc", std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), before[0] + "\n" + before[1] + "\n");
  // Logging stays on, so the cleared log says so at once.
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_EQ(AfterTime(LogLines()[0]), "Message logging ON. (Exclude control messages.)");

  ui_.QueueAnswer(Answer::Yes);
  ui_.QueueFile((folder_ / "no-such-folder" / "log.doc").string());
  Dialog().ClearLogWindow();
  EXPECT_EQ(BoxTexts().back(), "The log could not be written to the file.\n" + (folder_ / "no-such-folder" / "log.doc").string());
  EXPECT_EQ(ui_.CallsOf(Call::Kind::Message).back().message.icon, prolarch::ui::Icon::Critical);
}

TEST_F(MainDialogTest, IdleExitOffersToSaveTheLogWhenDiagnosticsAreRevealed) {
  Dialog().show();
  Dialog().RevealDiagnosticsMenu();
  ui_.QueueAnswer(Answer::No);
  Dialog().Exit();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Save debug log entries?"});
  EXPECT_TRUE(ui_.CallsOf(Call::Kind::ChooseFile).empty());
  EXPECT_EQ(core_->shutdowns, 1);
  EXPECT_FALSE(Dialog().isVisible());
}

TEST_F(MainDialogTest, OnlineHelpOpensTheProgramsHelpPageAtContextZero) {
  Dialog().OnlineHelp();
  const auto help = ui_.CallsOf(Call::Kind::HelpTopic);
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].helpContext, 0);
  EXPECT_TRUE(help[0].helpFile.ends_with("share/prolarch/rurade40.html")) << help[0].helpFile;
}

}  // namespace

// The file dialog of the Qt services as a user types into it: a name typed into the name box and
// Enter choose that one file, whatever the list beside it shows or has selected, and whatever
// characters the name holds.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <prolarch/platform/debug_window.h>
#include <prolarch/platform/qt_test_app.h>
#include <prolarch/platform/qt_ui.h>
#include <prolarch/platform/scripted_ui.h>

namespace ui = prolarch::ui;
namespace fs = std::filesystem;

namespace {

class FileDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    ui::TestApplication();
    folder_ = fs::temp_directory_path() / ("file-dialog-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "sites" / "north");
    for (const char* name : {"sites/site.mdb", "sites/north/site.mdb", "sites/north/other.mdb", "plain.mdb",
                             "my \"q\" site.mdb"})
      std::ofstream(folder_ / name) << "a file";
    DEBUG_WINDOW::SetCapture([this](const std::string& line) { debugLines_ += "\n" + line; });
  }
  void TearDown() override {
    DEBUG_WINDOW::SetCapture({});
    fs::remove_all(folder_);
  }

  // Shows the dialog of `request`, types `typed` into its name box as keystrokes, then hands the
  // dialog to `then`; what the dialog chose, or "stayed open" when it was still up a while later.
  std::string Typing(ui::FileRequest request, const QString& typed, const std::function<void(QFileDialog&)>& then) {
    constexpr int kStaysOpen = 1500;  // ms
    bool stayed = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // Closes the dialog if it is still up a while later, and so also when a check below stops
      // the typing: the test never waits on a dialog nobody closes.
      auto* fallback = new QTimer(dialog);
      fallback->setSingleShot(true);
      QObject::connect(fallback, &QTimer::timeout, dialog, [&stayed, dialog] {
        stayed = true;
        dialog->reject();
      });
      fallback->start(kStaysOpen);
      // The list selects what the name box names while the name is typed: a folder on the way to
      // the file may be selected when the name is done.
      auto* nameBox = dialog->findChild<QLineEdit*>();
      ASSERT_NE(nameBox, nullptr);
      // Typed over the name the dialog starts with, selected as the dialog shows it, before the
      // dialog is the active window.
      nameBox->selectAll();
      QTest::keyClicks(nameBox, typed);
      fallback->start(kStaysOpen);  // counted from the typing's end, however long the typing took
      then(*dialog);
    });
    const std::string chosen = qt_.ChooseFile(request);
    // The dialog lets the name typed count only once Qt's private slot that makes the list
    // follow the name is disconnected: its debug line tells when it was not.
    return stayed ? "stayed open" + debugLines_ : chosen;
  }
  // Types `typed` and presses Enter.
  std::string ChooseTyping(ui::FileRequest request, const QString& typed) {
    return Typing(std::move(request), typed, [](QFileDialog& dialog) {
      QTest::keyClick(dialog.findChild<QLineEdit*>(), Qt::Key_Return);
    });
  }
  std::string In(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
  std::string debugLines_;  // each line after a line break
  ui::ScriptedUi script_;
  ui::ScopedServices scope_{script_};
  ui::QtUi qt_;
};

TEST_F(FileDialogTest, AFullPathTypedAndEnterChooseThatFile) {
  const ui::FileRequest open{.kind = ui::FileDialogKind::Open, .filter = "QX7391 Files|*.mdb", .filterIndex = 1,
                             .fileName = In("plain.mdb")};
  for (const char* name : {"sites/north/site.mdb", "sites/site.mdb", "plain.mdb"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ChooseTyping(open, QString::fromStdString(In(name))), In(name));
  }
}

// A name with double quotes is one name (the dialog would otherwise read the quoted parts as
// several names), taken in the folder the dialog shows; a new one is made there only.
TEST_F(FileDialogTest, ANameWithDoubleQuotesIsOneNameInTheFolderShown) {
  const ui::FileRequest open{.kind = ui::FileDialogKind::Open, .filter = "QX7391 Files|*.mdb", .filterIndex = 1,
                             .fileName = In("plain.mdb")};
  EXPECT_EQ(ChooseTyping(open, "my \"q\" site.mdb"), In("my \"q\" site.mdb"));

  ui::FileRequest create = open;
  create.promptToCreate = true;
  script_.QueueAnswer(ui::Answer::Yes);
  EXPECT_EQ(ChooseTyping(create, "up\"q\".mdb"), In("up\"q\".mdb"));
  ASSERT_EQ(script_.CallsOf(ui::Call::Kind::Message).size(), 1u);
  EXPECT_EQ(script_.CallsOf(ui::Call::Kind::Message)[0].message.text,
            In("up\"q\".mdb") + "\nThis file does not exist.\nCreate the file?");

  const ui::FileRequest save{.kind = ui::FileDialogKind::Save, .filter = "QX7391  Files (.mdb)|*.mdb",
                             .filterIndex = 1, .fileName = In("plain.mdb")};
  EXPECT_EQ(ChooseTyping(save, "new \"q\""), In("new \"q\".mdb"));
}

// Typed in double quotes, a name that exists enables Open as any other name does, and the dialog
// leaves the list as the user leaves it: Qt's private slot that makes it follow the name typed was
// found and disconnected, with no debug line saying otherwise.
TEST_F(FileDialogTest, ANameWithDoubleQuotesThatExistsEnablesOpen) {
  const ui::FileRequest open{.kind = ui::FileDialogKind::Open, .filter = "QX7391 Files|*.mdb", .filterIndex = 1,
                             .fileName = In("plain.mdb")};
  bool enabled = false;
  EXPECT_EQ(Typing(open, "my \"q\" site.mdb",
                   [&](QFileDialog& dialog) {
                     QPushButton* button = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
                     enabled = QTest::qWaitFor([&] { return button->isEnabled(); }, 1000);
                     button->click();
                   }),
            In("my \"q\" site.mdb"));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(debugLines_.find("_q_autoCompleteFileName"), std::string::npos) << debugLines_;
}

}  // namespace

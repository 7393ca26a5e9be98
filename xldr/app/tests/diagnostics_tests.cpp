// The hidden Diagnostics menu and the reset of the panel's diagnostic statistics.
#include <QAction>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QMenu>
#include <QMenuBar>

#include "app_fixture.h"
#include "colour_log.h"
#include "texts.h"

namespace {

using prolarch::ui::Answer;

class DiagnosticsTest : public AppTest {
protected:
  QAction& Item(const char* name) { return *Dialog().findChild<QAction*>(QString::fromLatin1(name)); }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const std::string& line : Dialog().Log().Lines()) texts.push_back(line.substr(line.find(" : ") + 3));
    return texts;
  }
  void StartReset() {
    ui_.QueueAnswer(Answer::Yes);
    Dialog().ResetDiagnosticStats();
  }
  // The panel's system-information reply, with or without improved diagnostics.
  static KVN_MESSAGE SystemReply(bool improved) {
    KVN_MESSAGE frame;
    frame.length = 111;
    frame.data[0] = 0x40;
    frame.data[1] = 0x52;
    frame.data[2 + 107] = improved ? 0xDD : 0x00;
    return frame;
  }
  static const std::vector<uint8_t> kSystemRequest;
  static const std::vector<uint8_t> kResetCommand;
};

const std::vector<uint8_t> DiagnosticsTest::kSystemRequest{0x40, 0x42};
const std::vector<uint8_t> DiagnosticsTest::kResetCommand{0x40, 0x61, 0x02};

TEST_F(DiagnosticsTest, CtrlShiftF12RevealsTheMenuOnceWithLoggingAndImagesOn) {
  Dialog().show();
  Dialog().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog()));
  QTest::keyClick(&Dialog(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
  QStringList menus;
  for (QAction* menu : Dialog().MenuBar().actions()) menus << menu->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Options", "Diagnostics", "&Help"}));
  EXPECT_TRUE(Item("Menu_CreateDiagnosticImages").isChecked());
  EXPECT_TRUE(Item("Menu_LogMessages").isChecked());
  EXPECT_FALSE(Item("Menu_IncludeControlMessages").isChecked());
  EXPECT_FALSE(Item("Menu_OnlyUploadDiagnosticInfo").isChecked());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Message logging ON. (Exclude control messages.)"});
  ASSERT_EQ(link_.logging.size(), 1u);
  EXPECT_TRUE(link_.logging[0].on);
  EXPECT_FALSE(link_.logging[0].includeControl);
  EXPECT_EQ(link_.logging[0].list, static_cast<LINKBUS_LOG_LIST*>(&Dialog().Log()));

  QTest::keyClick(&Dialog(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Dialog().MenuBar().actions().size(), 4);
  EXPECT_EQ(Texts().size(), 1u);
  EXPECT_EQ(link_.logging.size(), 1u);
}

TEST_F(DiagnosticsTest, LoggingSwitchesLogTheirStateOnlyWhileLoggingIsOnOrJustTurnedOff) {
  Dialog().RevealDiagnosticsMenu();
  Item("Menu_LogMessages").trigger();
  EXPECT_EQ(Texts().front(), "Message logging OFF.");
  Item("Menu_IncludeControlMessages").trigger();
  EXPECT_EQ(Texts().size(), 2u) << "switching the include switch while logging is off logs nothing";
  Item("Menu_LogMessages").trigger();
  EXPECT_EQ(Texts().front(), "Message logging ON. (Include control messages.)");
  Item("Menu_IncludeControlMessages").trigger();
  EXPECT_EQ(Texts().front(), "Message logging ON. (Exclude control messages.)");
  ASSERT_EQ(link_.logging.size(), 5u);
  EXPECT_FALSE(link_.logging[1].on);
  EXPECT_TRUE(link_.logging[2].includeControl);
  EXPECT_TRUE(link_.logging[3].on && link_.logging[3].includeControl);
}

TEST_F(DiagnosticsTest, TransferSwitchesBecomeTheRequestFlagsAndTheStartLineSaysSo) {
  const std::string database = NewDatabase("site.mdb");
  AddNodeRows(database, {{1, 5}});
  Dialog().RevealDiagnosticsMenu();
  Item("Menu_OnlyUploadDiagnosticInfo").trigger();
  ui_.QueueFile(database);
  ui_.QueueAnswer(Answer::Yes);
  OnNextModal([](QWidget& select) {
    select.findChild<QListWidget*>(QStringLiteral("NodeList"))->setCurrentRow(0);
    select.findChild<QPushButton*>(QStringLiteral("OK"))->click();
  }, [&] { Dialog().Upload(); });
  ASSERT_EQ(core_->submits.size(), 1u);
  EXPECT_EQ(core_->submits[0].flags, kFlagCreateDiagnosticImages | kFlagOnlyUploadDiagnosticInfo);
  Dialog().Messages().LogId(xldr_res::kUploadBegins, TextSource::Resource, LogColour::Progress, 5);
  EXPECT_EQ(Texts().front(), "N5 - " + texts::Text(xldr_res::kUploadBegins) + texts::Text(xldr_res::kOnlyDiagnosticsOption) +
                                 texts::Text(xldr_res::kDiagnosticImagesOption));
  Dialog().Messages().LogId(xldr_res::kUploadDone, TextSource::Resource, LogColour::Progress, 5);
  EXPECT_EQ(Texts().front(), "N5 - " + texts::Text(xldr_res::kUploadDone));
}

TEST_F(DiagnosticsTest, PanelThatNeverAnswersGivesOneFailureLineAfterSixSeconds) {
  Dialog().RevealDiagnosticsMenu();
  QElapsedTimer sinceConnect;
  sinceConnect.start();
  StartReset();
  EXPECT_EQ(link_.connects, 1);
  EXPECT_EQ(Dialog().LinkMode(), XLDR_MAIN_DIALOG::kResetAwaitsSystem);
  EXPECT_TRUE(Dialog().Latched());
  EXPECT_FALSE(Item("Menu_Upload").isEnabled());
  EXPECT_FALSE(Item("Menu_Abort").isEnabled());
  EXPECT_EQ(Texts().front(), texts::Text(texts::kResettingDiagnostics));
  // 1000 ms, then 5000 ms, on the tests' twentyfold clock: 50 ms and 250 ms.
  ASSERT_TRUE(WaitUntil([&] { return !link_.sent.empty(); }, 2000));
  EXPECT_GE(sinceConnect.elapsed(), 50);
  EXPECT_EQ(link_.sent[0], kSystemRequest);
  Dialog().OnCommStatus(0, 1, LINKBUS_STATUS_GOOD);  // only delivered: the wait goes on
  EXPECT_EQ(Dialog().LinkMode(), XLDR_MAIN_DIALOG::kResetAwaitsSystem);
  ASSERT_TRUE(WaitUntil([&] { return Dialog().LinkMode() == XLDR_MAIN_DIALOG::kIdle; }, 5000));
  EXPECT_GE(sinceConnect.elapsed(), 300);
  EXPECT_EQ(Texts().front(), "Communications Failure: Panel is not responding.");
  Wait(300);
  EXPECT_EQ(link_.sent.size(), 1u) << "the request is not repeated";
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Communications Failure: Panel is not responding."), 1);
  EXPECT_EQ(link_.disconnects, 1);
  EXPECT_TRUE(Item("Menu_Upload").isEnabled());
}

TEST_F(DiagnosticsTest, PanelWithImprovedDiagnosticsGetsTheResetCommand) {
  StartReset();
  ASSERT_TRUE(WaitUntil([&] { return !link_.sent.empty(); }, 2000));
  ASSERT_EQ(link_.sent.size(), 1u);
  KVN_MESSAGE reply = SystemReply(true);
  Dialog().OnCommMessage(&reply);
  EXPECT_EQ(Dialog().LinkMode(), XLDR_MAIN_DIALOG::kResetAwaitsSend);
  ASSERT_EQ(link_.sent.size(), 2u);
  EXPECT_EQ(link_.sent[1], kResetCommand);
  Dialog().OnCommStatus(0, 1, LINKBUS_STATUS_GOOD);  // the request's, not the command's
  EXPECT_EQ(Dialog().LinkMode(), XLDR_MAIN_DIALOG::kResetAwaitsSend);
  Dialog().OnCommStatus(0, 2, LINKBUS_STATUS_GOOD);
  EXPECT_EQ(Dialog().LinkMode(), XLDR_MAIN_DIALOG::kIdle);
  EXPECT_EQ(Texts().front(), texts::Text(texts::kDiagnosticsReset));
  EXPECT_EQ(link_.disconnects, 1);
  Wait(300);
  EXPECT_NE(Texts().front(), "Communications Failure: Panel is not responding.") << "the answer stopped the wait";
}

TEST_F(DiagnosticsTest, PanelWithoutImprovedDiagnosticsGetsNoCommand) {
  StartReset();
  ASSERT_TRUE(WaitUntil([&] { return !link_.sent.empty(); }, 2000));
  KVN_MESSAGE other;
  other.length = 3;
  other.data[0] = 0x40;
  other.data[1] = 0x35;
  Dialog().OnCommMessage(&other);
  EXPECT_EQ(Dialog().LinkMode(), XLDR_MAIN_DIALOG::kResetAwaitsSystem) << "other frames are ignored";
  KVN_MESSAGE reply = SystemReply(false);
  Dialog().OnCommMessage(&reply);
  EXPECT_EQ(Dialog().LinkMode(), XLDR_MAIN_DIALOG::kIdle);
  EXPECT_EQ(link_.sent.size(), 1u);
  EXPECT_EQ(Texts().front(), texts::Text(texts::kNoImprovedDiagnostics));
  EXPECT_EQ(Dialog().Log().ColourCode(0), 0);
}

TEST_F(DiagnosticsTest, FailedCycleBeforeTheRequestEndsTheResetAndNoTimerOutlivesIt) {
  StartReset();
  Dialog().OnCommStatus(0, 0, LINKBUS_STATUS_BAD_REPLY);
  EXPECT_EQ(Dialog().LinkMode(), XLDR_MAIN_DIALOG::kIdle);
  EXPECT_EQ(Texts().front(), "Communications Failure: Bad checksums.");
  EXPECT_EQ(link_.disconnects, 1);
  Wait(400);
  EXPECT_TRUE(link_.sent.empty()) << "the pause's timer was stopped too";
  EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(DiagnosticsTest, FailedStatusWhileTheCommandIsSentEndsTheReset) {
  StartReset();
  ASSERT_TRUE(WaitUntil([&] { return !link_.sent.empty(); }, 2000));
  KVN_MESSAGE reply = SystemReply(true);
  Dialog().OnCommMessage(&reply);
  Dialog().OnCommStatus(0, 2, LINKBUS_STATUS_WRITE_FAILED);
  EXPECT_EQ(Dialog().LinkMode(), XLDR_MAIN_DIALOG::kIdle);
  EXPECT_EQ(Texts().front(), "Communications Failure: Panel is not responding.");
}

TEST_F(DiagnosticsTest, ReplyCutShortIsNoAnswerAndTheWaitGoesOn) {
  StartReset();
  ASSERT_TRUE(WaitUntil([&] { return !link_.sent.empty(); }, 2000));
  KVN_MESSAGE reply = SystemReply(true);
  reply.length = 20;
  Dialog().OnCommMessage(&reply);
  EXPECT_EQ(Dialog().LinkMode(), XLDR_MAIN_DIALOG::kResetAwaitsSystem);
  EXPECT_EQ(link_.sent.size(), 1u);
  ASSERT_TRUE(WaitUntil([&] { return Dialog().LinkMode() == XLDR_MAIN_DIALOG::kIdle; }, 5000));
  EXPECT_EQ(Texts().front(), "Communications Failure: Panel is not responding.");
}

TEST_F(DiagnosticsTest, CommandTheLinkDoesNotTakeEndsTheResetInsteadOfWaitingForever) {
  StartReset();
  ASSERT_TRUE(WaitUntil([&] { return !link_.sent.empty(); }, 2000));
  link_.connected = false;  // the link refuses every message from now on
  KVN_MESSAGE reply = SystemReply(true);
  Dialog().OnCommMessage(&reply);
  EXPECT_EQ(Dialog().LinkMode(), XLDR_MAIN_DIALOG::kIdle);
  EXPECT_EQ(Texts().front(), "Communications Failure: Panel is not responding.");
  EXPECT_TRUE(Item("Menu_Upload").isEnabled());
}

TEST_F(DiagnosticsTest, ResetIsNotStartedWhenDeclinedBusyOrThePortFails) {
  ui_.QueueAnswer(Answer::No);
  Dialog().ResetDiagnosticStats();
  EXPECT_EQ(ui_.CallsOf(prolarch::ui::Call::Kind::Message).back().message.icon, prolarch::ui::Icon::Question);
  core_->operation = true;
  StartReset();
  core_->operation = false;
  EXPECT_EQ(link_.connects, 0);
  link_.connectSucceeds = false;
  StartReset();
  EXPECT_EQ(BoxTexts().back(), "Error opening comm port.");
  EXPECT_EQ(Dialog().LinkMode(), XLDR_MAIN_DIALOG::kIdle);
}

TEST_F(DiagnosticsTest, ExitDuringTheResetEndsItFirst) {
  Dialog().show();
  StartReset();
  ASSERT_TRUE(WaitUntil([&] { return !Dialog().Latched(); }, 2000));
  Dialog().Exit();
  EXPECT_EQ(link_.disconnects, 1);
  EXPECT_FALSE(Dialog().isVisible());
  const size_t sent = link_.sent.size();
  Wait(300);
  EXPECT_EQ(link_.sent.size(), sent) << "no timer of the reset outlives it";
}

}  // namespace

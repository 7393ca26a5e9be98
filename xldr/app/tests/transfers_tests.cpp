// The main dialog on the real transfer core, with a scripted link and no panel.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <prolarch/platform/scaled_clock.h>
#include <prolarch/xldr/node_database.h>

#include "abort_prompt_dialog.h"
#include "app_fixture.h"
#include "colour_log.h"
#include "qt_event_loop.h"
#include "texts.h"
#include "xldr_transfers.h"

namespace {

class TransfersTest : public AppTest {
protected:
  TransfersTest() : clock_(100), loop_(clock_) {}

  XLDR_MAIN_DIALOG& Program() {
    if (!program_) {
      program_ = std::make_unique<XLDR_MAIN_DIALOG>(link_, [this](TransferManagerOwner& owner, TransferLog& log,
                                                                  const SLOT_DISPLAY& display, QWidget& window) {
        return std::make_unique<XLDR_TRANSFERS>(loop_, link_, database_, tables_, owner, log, display, window);
      });
      program_->show();
    }
    return *program_;
  }
  ABORT_PROMPT_DIALOG& Prompt() { return Child<ABORT_PROMPT_DIALOG>(Program(), "AbortPrompt"); }
  bool Logged(uint32_t id) {
    for (const std::string& line : Program().Log().Lines())
      if (line.ends_with(texts::Text(id))) return true;
    return false;
  }

  LedgerioTransferDatabase database_;
  NonvolImageDatabase tables_;
  ScaledClock clock_;
  QT_EVENT_LOOP loop_;
  std::unique_ptr<XLDR_MAIN_DIALOG> program_;
};

TEST_F(TransfersTest, ExitDuringADownloadOffersTheAbortAndExitsOnceItHasEnded) {
  const std::string database = NewDatabase("site.mdb");
  AddNodeRows(database, {{1, 12}});
  ui_.QueueFile(database);
  OnNextModal([](QWidget& select) {
    Child<QListWidget>(select, "NodeList").setCurrentRow(0);
    Child<QPushButton>(select, "OK").click();
  }, [&] { Child<QPushButton>(Program(), "Download").click(); });
  // The panel never answers: the operation keeps asking for its system information.
  ASSERT_TRUE(WaitUntil([&] { return Program().LinkMode() == XLDR_MAIN_DIALOG::kTransfer; }, 10000));
  ASSERT_TRUE(WaitUntil([&] { return !link_.sent.empty() && !Program().Latched(); }, 10000));
  EXPECT_TRUE(Child<QPushButton>(Program(), "Abort").isEnabled());
  EXPECT_EQ(Child<QLabel>(Program(), "Status").text(), QStringLiteral("N12"));

  Program().Exit();
  ASSERT_TRUE(Prompt().isVisible());
  EXPECT_EQ(Prompt().windowTitle().toStdString(), texts::Text(xldr_res::kAbortPromptTitle));
  EXPECT_NE(Child<QLabel>(Prompt(), "Message").text().toStdString().find(texts::Text(xldr_res::kAbortDownloadPrompt)), std::string::npos);
  Child<QPushButton>(Prompt(), "No").click();
  EXPECT_FALSE(Prompt().isVisible());
  EXPECT_TRUE(Program().isVisible()) << "Exit only offered the abort";
  EXPECT_EQ(Program().LinkMode(), XLDR_MAIN_DIALOG::kTransfer);

  Program().Exit();
  Child<QPushButton>(Prompt(), "Yes").click();
  ASSERT_TRUE(WaitUntil([&] { return Program().LinkMode() == XLDR_MAIN_DIALOG::kIdle; }, 10000));
  EXPECT_TRUE(Logged(xldr_res::kDownloadAborted)) << "the download ended as aborted";
  EXPECT_EQ(link_.disconnects, 1);
  EXPECT_EQ(Child<QLabel>(Program(), "Percent").text(), QStringLiteral("0"));
  ASSERT_TRUE(WaitUntil([&] { return !Program().Latched(); }, 10000));
  Program().Exit();
  EXPECT_FALSE(Program().isVisible());
}

}  // namespace

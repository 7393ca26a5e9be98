// The Checks window on the offscreen platform: its size, caption and controls, a check run from
// Program Check through to the grids, and no closing while a check runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

#include <prolarch/platform/qt_test_app.h>
#include <prolarch/platform/scripted_ui.h>

#include <cstdlib>

#include <memory>

#include "check_fixture.h"
#include "checks/checks_window.h"
#include "host/qt_window_host.h"
#include "host/twips.h"
#include "pdf_text.h"
#include "reports/output.h"

namespace {

using pgmedit::EditorWindow;
using pgmedit::WindowId;

// The system-data window as the check sees it: it only counts the calls after a check.
class SysDataStandIn final : public QWidget, public pgmedit::HostedWindow, public pgmedit::ProgramCheckReader {
public:
  explicit SysDataStandIn(int* calls) : calls_(calls) {}
  void ShowProgramCheckResults() override { ++*calls_; }

private:
  int* calls_;
};

// The main window's services as the Checks window uses them: it counts the toolbar resets.
class MainWindowStandIn final : public pgmedit::MainWindow, public pgmedit::MenuOffers {
public:
  void SetNote(const std::string&) override {}
  void ResetToolbar() override { ++toolbarResets; }
  void SetPanelCaption(int16_t, int16_t) override {}
  bool EditNodeLoad() override { return true; }
  pgmedit::MenuOffers& Offers() override { return *this; }
  void ShowLoopItems(int16_t, bool) override {}
  void SetPointCommands(const pgmedit::PointCommandStates&) override {}
  int toolbarResets = 0;
};

class ChecksWindow : public ::testing::Test {
protected:
  void SetUp() override {
    prolarch::ui::TestApplication();
    fixture_.Write(R"(
      INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE])
      VALUES (1, 5, 1, 1, 1, 5, '(Z3 Z4)');
      INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID])
      VALUES (1, 5, 0, 3, 3, 22);
    )");
    session_.Databases.MainDb.Take(fixture_.OpenAgain(), fixture_.Db().Name(), fixture_.HeldAgainst());
    session_.Edit.Current = {1, 5};
    main_ = std::make_unique<QMainWindow>();
    auto* frame = new QMdiArea(main_.get());
    main_->setCentralWidget(frame);
    main_->resize(900, 700);
    main_->show();
    host_ = std::make_unique<pgmedit::QtWindowHost>(frame, main_.get());
    host_->Register(EditorWindow::Checks,
                    [this](const WindowId&) { return new Checks(session_, *host_, mainWindow_, loader_, user_); });
    host_->Register(EditorWindow::SysData, [this](const WindowId&) { return new SysDataStandIn(&sysDataCalls_); });
    window_ = dynamic_cast<Checks*>(host_->Open(WindowId::Of(EditorWindow::Checks)));
    ASSERT_NE(window_, nullptr);
  }
  template <typename Widget>
  Widget* Control(const char* name) {
    auto* widget = window_->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  check_fixture::CheckDatabase fixture_;
  pgmedit::Session session_;
  prolarch::ui::ScriptedUi user_;
  pgmedit::LibraryLoader loader_{user_, QX7391_FOLDER};
  MainWindowStandIn mainWindow_;
  std::unique_ptr<QMainWindow> main_;
  std::unique_ptr<pgmedit::QtWindowHost> host_;
  Checks* window_ = nullptr;
  int sysDataCalls_ = 0;
};

TEST_F(ChecksWindow, OpensAtItsSizeWithItsButtonsOnly) {
  EXPECT_EQ(window_->windowTitle(), "Checks");
  // As designed, or wider where its grids' headings need it.
  EXPECT_EQ(window_->height(), pgmedit::TwipsToPixels(5256));
  EXPECT_GE(window_->width(), pgmedit::TwipsToPixels(6468));
  EXPECT_EQ(Control<QPushButton>("RunCheck")->text(), "Run Checks");
  EXPECT_EQ(Control<QPushButton>("Print_0")->text(), "Print Devices");
  EXPECT_EQ(Control<QPushButton>("Print_1")->text(), "Print Annunciators");
  for (const char* name : {"RunCheck", "Print_0", "Print_1"}) {
    const auto* button = Control<QPushButton>(name);
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8) << name << " is cut off";
  }
  for (const char* hidden : {"ChecksStatusBox", "CheckResultsBox", "TDBGridDev", "TDBGridAnnun"})
    EXPECT_FALSE(Control<QWidget>(hidden)->isVisible()) << hidden;
  EXPECT_EQ(Control<QLabel>("ActionBox")->text(), "Initializing");
  EXPECT_EQ(window_->HelpContext(), 35);
}

TEST_F(ChecksWindow, RunsTheCheckShowsTheResultAndAfterOkTheGrids) {
  bool closedDuringRun = false;
  QObject::connect(Control<QProgressBar>("ChecksStatusBar"), &QProgressBar::valueChanged, [&](int value) {
    if (value == 50) closedDuringRun = host_->Close(WindowId::Of(EditorWindow::Checks));
  });
  window_->RunCheckClick();
  EXPECT_FALSE(closedDuringRun);
  EXPECT_EQ(sysDataCalls_, 0);  // the system-data window is closed: nothing to recolour
  EXPECT_TRUE(Control<QWidget>("CheckResultsBox")->isVisible());
  EXPECT_FALSE(Control<QWidget>("ChecksStatusBox")->isVisible());
  EXPECT_EQ(Control<QLabel>("ErrorCount")->text(), "1 Error Found!");
  EXPECT_FALSE(Control<QWidget>("TDBGridDev")->isVisible());

  Control<QPushButton>("Check_OK")->click();
  EXPECT_EQ(session_.ProgramCheck.ChecksUpToDate, pgmedit::CheckState::UpToDate);
  auto* grid = Control<QTableWidget>("TDBGridDev");
  EXPECT_TRUE(grid->isVisible());
  EXPECT_TRUE(Control<QWidget>("TDBGridAnnun")->isVisible());
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 0)->text(), "L01D01");
  EXPECT_EQ(grid->item(0, 1)->text(), "CBE Equation names Z004, which is not programmed.");
  EXPECT_EQ(grid->width(), Control<QWidget>("TDBGridAnnun")->x());

  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &move);
  EXPECT_EQ(mainWindow_.toolbarResets, 1);
}

// A message cut at the grid's edge shows whole when the pointer rests on it, also while another
// window is active (as after the user looked at another program); a cell shown whole shows none.
TEST_F(ChecksWindow, ACutMessageShowsWholeOnHoverWhileAnotherWindowIsActive) {
  window_->RunCheckClick();
  Control<QPushButton>("Check_OK")->click();
  QWidget* child = window_->parentWidget();
  child->resize(pgmedit::TwipsToPixels(4000), child->height());
  auto* grid = Control<QTableWidget>("TDBGridDev");
  QApplication::processEvents();
  const QModelIndex message = grid->model()->index(0, 1);
  const QRect cell = grid->visualRect(message);
  ASSERT_GT(cell.right(), grid->viewport()->width()) << "the message is not cut";

  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_FALSE(main_->isActiveWindow());
  const auto pointIn = [](const QRect& rect) { return QPoint(rect.left() + 4, rect.center().y()); };
  // A cell shown whole: the help event the pointer would bring shows nothing (no tooltip is up yet,
  // so none to wait out).
  const QPoint whole = pointIn(grid->visualRect(grid->model()->index(0, 0)));
  QHelpEvent help(QEvent::ToolTip, whole, grid->viewport()->mapToGlobal(whole));
  QApplication::sendEvent(grid->viewport(), &help);
  EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string(), "");
  // The cut message, by the pointer resting on it, through the window that is not active.
  QTest::mouseMove(main_->windowHandle(), grid->viewport()->mapTo(main_.get(), pointIn(cell)));
  // The tooltip wakes some 700 ms after the pointer stops.
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
  EXPECT_EQ(QToolTip::text().toStdString(), "CBE Equation names Z004, which is not programmed.");
  QToolTip::hideText();
}

// With the system-data window open, each check ends by showing it the new annunciator errors.
TEST_F(ChecksWindow, ShowsTheSystemDataWindowTheNewAnnunciatorErrors) {
  host_->Open(WindowId::Of(EditorWindow::SysData));
  window_->RunCheckClick();
  EXPECT_EQ(sysDataCalls_, 1);
  window_->RunCheckClick();  // the result waits for OK: nothing happens
  EXPECT_EQ(sysDataCalls_, 1);
}

}  // namespace

namespace {

// Both buttons print through the report engine; with the PDF folder set, each run is a PDF file.
TEST_F(ChecksWindow, PrintsThePointAndTheAnnunciatorErrors) {
  fixture_.Write("UPDATE [QX7391 Device Data] SET [Annunciator Panel Map] = 2, [Annunciator Point Map] = 7 "
                 "WHERE [Type] = 1;");
  pgmedit::reports::testing::ScratchFolder pdfs("checks-reports");
  setenv(pgmedit::reports::kPdfFolderVariable, pdfs.Path().c_str(), 1);
  window_->RunCheckClick();
  Control<QPushButton>("Check_OK")->click();
  Control<QPushButton>("Print_0")->click();
  Control<QPushButton>("Print_1")->click();
  unsetenv(pgmedit::reports::kPdfFolderVariable);

  const auto points = pgmedit::reports::testing::PdfPages(pdfs / "deverror.pdf");
  ASSERT_EQ(points.size(), 1u);
  for (const char* text : {"Device Errors", "Point L01D01", "CBE Equation names Z004, which is not programmed.",
                           "Annunciator A02 is not installed.", "Point errors: 2"})
    EXPECT_NE(points[0].find(text), std::string::npos) << text << "\n" << points[0];
  const auto annunciators = pgmedit::reports::testing::PdfPages(pdfs / "annunerr.pdf");
  ASSERT_EQ(annunciators.size(), 1u);
  for (const char* text : {"Annunciator Errors", "Annunciator is not installed.", "Annunciator errors: 1"})
    EXPECT_NE(annunciators[0].find(text), std::string::npos) << text << "\n" << annunciators[0];
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ChecksWindow, AReportThatCannotBeMadeSaysWhyAndGivesThePointerBack) {
  session_.Databases.MainDb.path.clear();
  const size_t before = user_.Calls().size();
  Control<QPushButton>("Print_1")->click();
  ASSERT_EQ(user_.Calls().size(), before + 1);
  EXPECT_EQ(user_.Calls().back().message.title, "Invalid Entry");
  EXPECT_FALSE(user_.Calls().back().message.text.empty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace

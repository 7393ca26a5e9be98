// The report window and the comparison reports window on the offscreen platform: size, caption,
// controls, the enabling by the All boxes, the status-line help texts, the Database menu, and a
// press of Create Reports through the engine into PDF files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMouseEvent>
#include <QWindow>
#include <QPushButton>

#include <prolarch/platform/qt_test_app.h>
#include <prolarch/platform/scripted_ui.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/comparison_viewer.h"
#include "host/qt_window_host.h"
#include "host/twips.h"
#include "pdf_text.h"
#include "reports/output.h"
#include "reports/windows/frm_comp.h"
#include "reports/windows/frm_print.h"
#include "session/template_file.h"
#include "session_fixture.h"

namespace {

using pgmedit::EditorWindow;
using pgmedit::TwipsToPixels;
using pgmedit::WindowId;
namespace reports = pgmedit::reports;

struct RecordingMain final : pgmedit::MainWindow, pgmedit::MenuOffers {
  void SetNote(const std::string& text) override { notes.push_back(text); }
  void ResetToolbar() override {}
  void SetPanelCaption(int16_t, int16_t) override {}
  bool EditNodeLoad() override { return true; }
  pgmedit::MenuOffers& Offers() override { return *this; }
  void ShowLoopItems(int16_t, bool) override {}
  void SetPointCommands(const pgmedit::PointCommandStates&) override {}
  std::vector<std::string> notes;
};

class ReportWindows : public SessionTest {
protected:
  void SetUp() override {
    prolarch::ui::TestApplication();
    frame_ = std::make_unique<QMainWindow>();
    auto* area = new QMdiArea(frame_.get());
    frame_->setCentralWidget(area);
    frame_->resize(1000, 800);
    frame_->show();
    host_ = std::make_unique<pgmedit::QtWindowHost>(area, frame_.get());
    host_->Register(EditorWindow::frmPrint,
                    [this](const WindowId&) { return new reports::frmPrint(session_, *host_, main_, loader_, script_); });
    host_->Register(EditorWindow::frmComp,
                    [this](const WindowId&) {
                      return new reports::frmComp(*host_, session_.Databases.MainDb.Queries(), script_);
                    });
  }

  template <typename Widget>
  static Widget* Control(QWidget* window, const QString& name) {
    auto* widget = window->findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }

  // A label's text as read: the spaces that hold the site and node together are spaces.
  static std::string ReadText(const QLabel* label) {
    return QString(label->text()).replace(QChar::Nbsp, QLatin1Char(' ')).toStdString();
  }

  static void Hover(QWidget* widget) {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
  }

  RecordingMain main_;
  pgmedit::LibraryLoader loader_{script_, LIBRARY_FOLDER};
  std::unique_ptr<QMainWindow> frame_;
  std::unique_ptr<pgmedit::QtWindowHost> host_;
};

}  // namespace

TEST_F(ReportWindows, TheReportWindowOpensWithItsBoxesAndTheAllBoxesGreyTheirLists) {
  auto* window = dynamic_cast<QWidget*>(host_->Open(WindowId::Of(EditorWindow::frmPrint)));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Report");
  EXPECT_EQ(window->size(), QSize(TwipsToPixels(6492), TwipsToPixels(4800)));
  EXPECT_EQ(host_->Find(WindowId::Of(EditorWindow::frmPrint))->HelpContext(), 34);
  const std::vector<const char*> captions = {"System Data",        "Zones",           "Detectors - All", "Modules - All",
                                             "Annunciators - All", "Active Detectors", "Active Modules"};
  for (int i = 0; i < 7; ++i) {
    auto* box = Control<QCheckBox>(window, QStringLiteral("Check1_%1").arg(i));
    EXPECT_EQ(box->text().toStdString(), captions[static_cast<size_t>(i)]);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(window->rect().contains(box->geometry())) << captions[static_cast<size_t>(i)];
  }
  EXPECT_EQ(Control<QCheckBox>(window, "Detectors_9")->text(), "Loop 10");
  EXPECT_EQ(Control<QCheckBox>(window, "Modules_0")->text(), "Loop 1");
  EXPECT_EQ(Control<QCheckBox>(window, "Annunciators_31")->text(), "A 32");
  EXPECT_EQ(Control<QPushButton>(window, "CreateReport")->text(), "Create Reports");
  for (auto* frame : window->findChildren<QGroupBox*>())
    EXPECT_TRUE(window->rect().contains(frame->geometry())) << frame->title().toStdString();

  auto* loop3 = Control<QCheckBox>(window, "Detectors_2");
  loop3->click();
  Control<QCheckBox>(window, "Check1_2")->click();
  EXPECT_FALSE(loop3->isEnabled());
  EXPECT_TRUE(Control<QCheckBox>(window, "Modules_2")->isEnabled());
  Control<QCheckBox>(window, "Check1_2")->click();
  EXPECT_TRUE(loop3->isEnabled());
  EXPECT_TRUE(loop3->isChecked());
  Control<QCheckBox>(window, "Check1_4")->click();
  EXPECT_FALSE(Control<QCheckBox>(window, "Annunciators_17")->isEnabled());

  // Done closes the window: it is no longer open (Panel.ReportOpen).
  Control<QPushButton>(window, "Done")->click();
  EXPECT_FALSE(host_->IsOpen(WindowId::Of(EditorWindow::frmPrint)));
}

TEST_F(ReportWindows, TheReportWindowShowsItsHelpTextsInTheStatusLine) {
  auto* window = dynamic_cast<QWidget*>(host_->Open(WindowId::Of(EditorWindow::frmPrint)));
  ASSERT_NE(window, nullptr);
  Hover(Control<QCheckBox>(window, "Check1_5"));
  Hover(Control<QCheckBox>(window, "Detectors_4"));
  Hover(Control<QPushButton>(window, "CreateReport"));
  Hover(Control<QPushButton>(window, "Done"));
  // A module loop box and an annunciator box say nothing under the mouse; a module loop box
  // speaks on a click.
  Hover(Control<QCheckBox>(window, "Modules_4"));
  Hover(Control<QCheckBox>(window, "Annunciators_4"));
  Control<QCheckBox>(window, "Modules_4")->click();
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(window, &move);
  EXPECT_EQ(main_.notes, (std::vector<std::string>{"Select reports to create", "Select individual loops for detector report",
                                                   "Create selected reports", "Close report designer",
                                                   "Select Individual loops for module report", ""}));
}

// The mouse moving over a report box reaches the window beneath it too: the box's help text stays
// until the mouse is over the window's own surface. Done takes its help text away with the window.
TEST_F(ReportWindows, TheHelpTextStaysWhileTheMouseIsOverItsBoxAndGoesWithTheWindow) {
  auto* window = dynamic_cast<QWidget*>(host_->Open(WindowId::Of(EditorWindow::frmPrint)));
  ASSERT_NE(window, nullptr);
  QApplication::setActiveWindow(frame_.get());
  const auto moveOver = [](QWidget* widget, QPoint at) {
    const QPoint global = widget->mapToGlobal(at);
    QWidget* top = widget->window();
    const QPointF local = top->mapFromGlobal(global);
    QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(top->windowHandle(), &move);
    QApplication::processEvents();
  };
  auto* box = Control<QCheckBox>(window, "Check1_0");
  moveOver(box, box->rect().center());
  moveOver(box, box->rect().center() + QPoint(2, 0));
  ASSERT_FALSE(main_.notes.empty());
  EXPECT_EQ(main_.notes.back(), "Select reports to create");
  const QPoint bare(window->width() - 2, window->height() - 2);
  ASSERT_EQ(window->childAt(bare), nullptr);
  moveOver(window, bare);
  EXPECT_EQ(main_.notes.back(), "");

  auto* done = Control<QPushButton>(window, "Done");
  moveOver(done, done->rect().center());
  EXPECT_EQ(main_.notes.back(), "Close report designer");
  done->click();
  EXPECT_FALSE(host_->IsOpen(WindowId::Of(EditorWindow::frmPrint)));
  EXPECT_EQ(main_.notes.back(), "");
}

// Tools > Report Designer as a technician uses it: Zones and the detectors of loop 1 of the node
// being edited, with the PDF folder set.
TEST_F(ReportWindows, CreateReportsWritesTheChosenReportsOfTheCurrentNode) {
  OpenDatabase();
  session_.Edit.Current = {1, 1};
  pgmedit::reports::testing::ScratchFolder pdfs("report-window-pdf");
  ::setenv(reports::kPdfFolderVariable, pdfs.Path().c_str(), 1);
  auto* window = dynamic_cast<QWidget*>(host_->Open(WindowId::Of(EditorWindow::frmPrint)));
  ASSERT_NE(window, nullptr);
  Control<QCheckBox>(window, "Check1_1")->click();
  Control<QCheckBox>(window, "Detectors_0")->click();
  Control<QPushButton>(window, "CreateReport")->click();
  ::unsetenv(reports::kPdfFolderVariable);
  EXPECT_TRUE(MessageTexts().empty()) << MessageTexts().front();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  const auto zones = pgmedit::reports::testing::PdfPages(pdfs / "zone.pdf");
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_NE(zones[0].find("ZONE ONE"), std::string::npos) << zones[0];
  EXPECT_EQ(zones[0].find("LOBBY"), std::string::npos) << zones[0];
  const auto detectors = pgmedit::reports::testing::PdfPages(pdfs / "detector.pdf");
  ASSERT_EQ(detectors.size(), 1u);
  EXPECT_NE(detectors[0].find("LOBBY"), std::string::npos) << detectors[0];
  EXPECT_EQ(detectors[0].find("STAIR"), std::string::npos) << detectors[0];  // loop 2
}

TEST_F(ReportWindows, TheComparisonWindowNamesBothFilesOfTheComparisonItIsShown) {
  // The session names other files: the window shows the comparison's alone.
  session_.Databases.MainDb.path = "/data/elsewhere.mdb";
  auto* window = dynamic_cast<QWidget*>(host_->Open(WindowId::Of(EditorWindow::frmComp)));
  ASSERT_NE(window, nullptr);
  host_->FindAs<pgmedit::ComparisonViewer>(WindowId::Of(EditorWindow::frmComp))
      ->Show({{"/data/north.mdb", {0, 12}}, {"/data/south.mdb", {3, 2}}, "/tmp/compare.TMP"});
  EXPECT_EQ(window->windowTitle(), "Compare");
  // The file lines are as tall as their text needs: the window is at least its designed height.
  EXPECT_EQ(window->width(), TwipsToPixels(6504));
  EXPECT_GE(window->height(), TwipsToPixels(4560 + 705));
  EXPECT_EQ(host_->Find(WindowId::Of(EditorWindow::frmComp))->HelpContext(), 55);
  EXPECT_EQ(ReadText(Control<QLabel>(window, "lblDB_0")), "Compare File A: /data/north.mdb Site:  0  Node:  12");
  EXPECT_EQ(ReadText(Control<QLabel>(window, "lblDB_1")), "Compare File B: /data/south.mdb Site:  3  Node:  2");
  EXPECT_EQ(Control<QCheckBox>(window, "Check1_6")->text(), "Annunciator Points - All");
  EXPECT_EQ(Control<QCheckBox>(window, "Check1_6")->parentWidget()->objectName(), "SSPanel1");
  for (auto* frame : window->findChildren<QGroupBox*>())
    EXPECT_TRUE(window->rect().contains(frame->geometry())) << frame->title().toStdString();
  Control<QCheckBox>(window, "Check1_3")->click();
  EXPECT_FALSE(Control<QCheckBox>(window, "Detectors_0")->isEnabled());

  Control<QPushButton>(window, "Done")->click();
  EXPECT_FALSE(host_->IsOpen(WindowId::Of(EditorWindow::frmComp)));
}

TEST_F(ReportWindows, TheComparisonWindowShowsLongFileNamesWholeOnTheirWrappedLines) {
  auto* window = dynamic_cast<QWidget*>(host_->Open(WindowId::Of(EditorWindow::frmComp)));
  ASSERT_NE(window, nullptr);
  const std::string folder = "/home/tech/site_programming/north_campus_building_a/";
  host_->FindAs<pgmedit::ComparisonViewer>(WindowId::Of(EditorWindow::frmComp))
      ->Show({{folder + "annunciator_points_before_the_change.mdb", {0, 12}},
              {folder + "annunciator_points_after_the_change.mdb", {3, 2}},
              "/tmp/compare.TMP"});
  auto* first = Control<QLabel>(window, "lblDB_0");
  auto* second = Control<QLabel>(window, "lblDB_1");
  for (auto* line : {first, second}) {
    EXPECT_GE(line->height(), line->heightForWidth(line->width())) << line->text().toStdString();
    EXPECT_TRUE(window->rect().contains(line->geometry())) << line->text().toStdString();
  }
  EXPECT_GE(second->y(), first->geometry().bottom() + 1);
}

// Two files of one folder whose names (154 characters, words joined by underscores) differ in a
// word, compared in a main window of a 1024x768 screen and of a smaller one: the window widens as
// far as the work area lets it and its frame follows it; each file line shows whole, or with its
// path shortened and the whole path on hover, never cut; the site and node always show, and the
// file names whole where the work area has room for them; nothing lies outside the work area.
TEST_F(ReportWindows, TheComparisonWindowFitsLongFileNamesWithinTheScreen) {
  const std::string folder = "/home/tech/site_programming/";
  const std::string common = "north_campus_building_a_fire_alarm_network_node_5_programming_as_received_from_the_site_";
  const std::string before = common + "before_the_annual_inspection_changes_by_the_technician_on_call.mdb";
  const std::string after = common + "after_the_annual_inspection_changes_by_the_technicians_on_call.mdb";
  ASSERT_EQ(before.size(), 154u);
  ASSERT_EQ(after.size(), 154u);
  const struct {
    QSize screen;
    bool namesWhole;
  } cases[] = {{{1024, 768}, true}, {{640, 480}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.width()) + "x" + std::to_string(c.screen.height()));
    frame_->resize(c.screen);
    QApplication::processEvents();
    auto* window = dynamic_cast<QWidget*>(host_->Open(WindowId::Of(EditorWindow::frmComp)));
    ASSERT_NE(window, nullptr);
    host_->FindAs<pgmedit::ComparisonViewer>(WindowId::Of(EditorWindow::frmComp))
        ->Show({{folder + before, {0, 12}}, {folder + after, {1, 5}}, "/tmp/compare.TMP"});
    QApplication::processEvents();

    QWidget* frame = window->parentWidget();
    const QRect area = qobject_cast<QMdiArea*>(frame_->centralWidget())->viewport()->rect();
    EXPECT_TRUE(area.contains(frame->geometry())) << frame->width() << "x" << frame->height();
    EXPECT_TRUE(frame->rect().contains(window->geometry())) << window->width() << "x" << window->height();
    EXPECT_GT(window->width(), TwipsToPixels(6504));
    for (QWidget* control : window->findChildren<QWidget*>()) {
      if (!control->isVisibleTo(window)) continue;
      EXPECT_TRUE(window->rect().contains(QRect(control->mapTo(window, QPoint(0, 0)), control->size())))
          << control->objectName().toStdString();
    }

    const struct {
      const char* name;
      std::string lead, path, tail;
    } lines[] = {{"lblDB_0", "Compare File A:", folder + before, " Site:  0  Node:  12"},
                 {"lblDB_1", "Compare File B:", folder + after, " Site:  1  Node:  5"}};
    for (const auto& line : lines) {
      auto* label = Control<QLabel>(window, line.name);
      const std::string text = ReadText(label);
      SCOPED_TRACE(text);
      // No line of the label's text is wider than the label, and the label holds all its lines.
      const QRect laidOut = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap,
                                                              label->text());
      EXPECT_LE(laidOut.width(), label->width());
      EXPECT_GE(label->height(), laidOut.height());
      if (text == line.lead + " " + line.path + line.tail) {
        EXPECT_EQ(label->toolTip(), QString());
      } else {
        EXPECT_EQ(label->toolTip().toStdString(), line.path);
        EXPECT_EQ(text.rfind(line.lead, 0), 0u);
        EXPECT_TRUE(text.ends_with(line.tail));
      }
      EXPECT_EQ(text.find(line.path.substr(folder.size())) != std::string::npos, c.namesWhole);
    }
    EXPECT_GE(Control<QLabel>(window, "lblDB_1")->y(), Control<QLabel>(window, "lblDB_0")->geometry().bottom() + 1);
    host_->Close(WindowId::Of(EditorWindow::frmComp));
  }
}

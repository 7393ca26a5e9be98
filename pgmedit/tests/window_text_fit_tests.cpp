// Every caption and column heading of the editor's windows can be read at the size each window
// is designed for, in the default font: no text is wider than its control, no column narrower
// than its heading, and a grid shows all its columns unless it scrolls them by design.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTableView>

#include "assoc/frm_assoc.h"
#include "checks/checks_window.h"
#include "database_dialog_fixture.h"
#include "diagnostics/about_rules.h"
#include "diagnostics/frm_diagnostics.h"
#include "diagnostics/frm_help_a.h"
#include "host/comparison_viewer.h"
#include "host/edit_windows.h"
#include "points/copy_loop_dialog.h"
#include "points/device.h"
#include "reports/windows/frm_comp.h"
#include "reports/windows/frm_print.h"
#include "session/template_file.h"

namespace {

using pgmedit::EditorWindow;
using pgmedit::WindowId;

// Room a push button keeps between its frame and its caption.
constexpr int kButtonMargins = 8;

std::string Name(const QWidget* widget) {
  const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                      : widget->objectName();
  return name.toStdString();
}

std::string Misfit(const QWidget* widget, const QString& text, int needed, int room) {
  return Name(widget) + " \"" + text.toStdString() + "\" needs " + std::to_string(needed) + " px, has " +
         std::to_string(room);
}

// A button's caption as drawn: "&" marks the shortcut letter, "&&" draws one "&".
QString Caption(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
  return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

void CheckLabel(const QLabel* label, std::vector<std::string>& misfits) {
  const QString text = label->text();
  if (text.isEmpty() || label->textFormat() == Qt::RichText ||
      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
    return;
  const QFontMetrics metrics = label->fontMetrics();
  const QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
  if (label->wordWrap()) {
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      if (metrics.horizontalAdvance(word) > inside.width())
        misfits.push_back(Misfit(label, word, metrics.horizontalAdvance(word), inside.width()));
    const int height = metrics.boundingRect(inside, Qt::TextWordWrap | static_cast<int>(label->alignment()), text).height();
    if (height > inside.height()) misfits.push_back(Misfit(label, text, height, inside.height()) + " (height)");
    return;
  }
  const QSize size = metrics.size(0, text);
  if (size.width() > inside.width()) misfits.push_back(Misfit(label, text, size.width(), inside.width()));
  if (size.height() > inside.height()) misfits.push_back(Misfit(label, text, size.height(), inside.height()) + " (height)");
}

void CheckButton(const QAbstractButton* button, std::vector<std::string>& misfits) {
  const QString text = Caption(button->text());
  if (text.isEmpty()) return;
  const int needed = button->fontMetrics().horizontalAdvance(text);
  int room = button->width() - kButtonMargins;
  const auto* check = qobject_cast<const QCheckBox*>(button);
  const auto* radio = qobject_cast<const QRadioButton*>(button);
  if (check || radio) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    room = button->style()
               ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button)
               .width();
  }
  if (needed > room) misfits.push_back(Misfit(button, text, needed, room));
  // A caption is never drawn smaller than the captions around it to make it fit.
  if (button->parentWidget() && button->font().pointSizeF() < button->parentWidget()->font().pointSizeF())
    misfits.push_back(Name(button) + " \"" + text.toStdString() + "\" is drawn in a smaller font");
}

// The style places the title, in the font it draws it in; it must end inside the box.
void CheckGroupBox(const QGroupBox* box, std::vector<std::string>& misfits) {
  if (box->title().isEmpty()) return;
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.textAlignment = box->alignment();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  option.lineWidth = 1;
  const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
  if (title.right() >= box->width()) misfits.push_back(Misfit(box, box->title(), title.right() + 1, box->width()));
}

// Each shown column is as wide as its heading and its cells' texts. A grid that does not scroll by
// design shows all its columns within its width less a vertical scroll bar it shows, and a last
// column that stretches to the grid's edge ends there.
void CheckGrid(const QTableView* grid, bool scrolls, std::vector<std::string>& misfits) {
  const QHeaderView* header = grid->horizontalHeader();
  if (header->isHidden() || !grid->model()) return;
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  int room = grid->width() - 2 * grid->frameWidth();
  if (grid->verticalScrollBar()->isVisible())
    room -= grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
  if (!grid->verticalHeader()->isHidden()) room -= grid->verticalHeader()->sizeHint().width();
  int last = -1;
  int others = 0;
  for (int column = 0; column < header->count(); ++column) {
    if (header->isSectionHidden(column)) continue;
    if (last >= 0) others += header->sectionSize(last);
    last = column;
  }
  int used = others;
  for (int column = 0; column < header->count(); ++column) {
    if (header->isSectionHidden(column)) continue;
    const QString text = grid->model()->headerData(column, Qt::Horizontal).toString();
    const int needed = header->fontMetrics().horizontalAdvance(text) + 2 * margin + 2;
    const bool stretched = column == last && header->stretchLastSection();
    const int width = header->sectionSize(column);
    if (column == last) used += stretched ? needed : width;
    if (needed > width) misfits.push_back(Misfit(grid, text, needed, width));
    // Every cell's text, in the grid's font within the margins its cells keep.
    const int cellMargin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
      const QString cell = grid->model()->index(row, column).data().toString();
      const int cellNeeds = grid->fontMetrics().horizontalAdvance(cell) + 2 * cellMargin;
      if (cellNeeds > width) misfits.push_back(Misfit(grid, cell, cellNeeds, width));
    }
  }
  if (scrolls) return;
  if (used > room)
    misfits.push_back(Name(grid) + ": its columns need " + std::to_string(used) + " px, it shows " + std::to_string(room));
  if (header->stretchLastSection() && header->length() > grid->viewport()->width())
    misfits.push_back(Name(grid) + ": its last column runs out of sight");
}

// Shows each page of the window's tabs once, so that the layouts of the pages have placed their
// controls, and comes back to the first page.
void LayOutEveryPage(QWidget* window) {
  QApplication::processEvents();
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    for (int page = tabs->count() - 1; page >= 0; --page) {
      tabs->setCurrentIndex(page);
      QApplication::processEvents();
    }
  }
}

// The texts of `window` and of every control in it that do not fit: the controls shown, and the
// hidden ones placed already (a hidden control that a layout or its window places only when it
// shows has no size of its own yet).
std::vector<std::string> Misfits(const QWidget* window, const std::set<std::string>& scrollingGrids) {
  std::vector<std::string> misfits;
  for (const QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(window) && !widget->testAttribute(Qt::WA_Resized)) continue;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) CheckLabel(label, misfits);
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) CheckButton(button, misfits);
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) CheckGroupBox(box, misfits);
    if (const auto* grid = qobject_cast<const QTableView*>(widget))
      CheckGrid(grid, scrollingGrids.contains(Name(grid)), misfits);
  }
  return misfits;
}

// The editor with site 1 node 1 of the fixture database open for editing, and every window
// registered with the host as main.cpp registers it.
class WindowTextTest : public DatabaseDialogTest {
protected:
  void SetUp() override {
    DatabaseDialogTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenFixtureDatabase());
    pgmedit::QtWindowHost& host = panel_->Host();
    host.Register(EditorWindow::Checks, [this, &host](const WindowId&) { return new Checks(session_, host, *panel_, libraries_, script_); });
    host.Register(EditorWindow::frmAssoc, [this](const WindowId&) { return new frmAssoc(session_); });
    host.Register(EditorWindow::Device, [this, &host](const WindowId& id) {
      return new pgmedit::points::Device(session_, host, *panel_, libraries_, script_, id.tag);
    });
    host.Register(EditorWindow::frmPrint, [this, &host](const WindowId&) {
      return new pgmedit::reports::frmPrint(session_, host, *panel_, libraries_, script_);
    });
    host.Register(EditorWindow::frmComp,
                  [this, &host](const WindowId&) { return new pgmedit::reports::frmComp(host, session_.Databases.MainDb.Queries(), script_); });
    host.Register(EditorWindow::frmDiagnostics, [this](const WindowId&) { return new frmDiagnostics(session_, script_); });
    host.Register(EditorWindow::frmHelpA, [this](const WindowId&) {
      using namespace pgmedit::diagnostics;
      return new frmHelpA(ReadAboutTexts(EditorVersion(), pgmedit::TemplatePath(session_.Options)), [] {});
    });
    host.Register(EditorWindow::frmCLoop, [this, &host](const WindowId&) { return new pgmedit::points::frmCLoop(session_, host); });
  }

  void EditNodeOne() {
    panel_->Menu_Main_Edit_Click();
    Dialog()->Controls().SiteCombo->setEditText(QStringLiteral("1"));
    Dialog()->Controls().NodeCombo->setEditText(QStringLiteral("1"));
    Dialog()->DoFunction_Click(2);
  }
  QWidget* Open(const WindowId& id) {
    if (id.window == EditorWindow::Device) session_.Edit.PointWindows.Alloc(id.tag);
    return dynamic_cast<QWidget*>(panel_->Host().Open(id));
  }
  // A point window with its edit panel showing every control a detector can show.
  QWidget* PointWindowEditing(int16_t tag) {
    QWidget* window = Open(WindowId::Point(tag));
    for (const char* name : {"Device_Edit", "Sensitivity_Box", "Picture1", "Verify", "DayNight", "Tracking"})
      if (auto* control = window->findChild<QWidget*>(QString::fromLatin1(name))) control->show();
    return window;
  }
  // The check-results window after a check, its result acknowledged: the two grids are shown,
  // with the longest texts each can hold, in a main window as wide as a 1280-pixel screen.
  QWidget* ChecksReviewing() {
    panel_->showNormal();
    panel_->resize(1280, 960);
    QApplication::processEvents();
    QWidget* window = Open(WindowId::Of(EditorWindow::Checks));
    dynamic_cast<pgmedit::ProgramCheckRunner&>(*window).RunCheckClick();
    window->findChild<QPushButton*>(QStringLiteral("Check_OK"))->click();
    auto& db = *session_.Databases.MainDb.db;
    db.Execute("INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Error Message]) "
               "VALUES (1, 1, 7, 125, 2, 'CBE Equation names L07M125, on a loop this panel does not have.')");
    db.Execute("INSERT INTO [AnnunciatorErrors] ([NetworkID], [Node ID], [Annun ID], [Annun Point ID], [Error Number], "
               "[Error Message]) VALUES (1, 1, 12, 64, 4, "
               "'Annunciator point does not suit the device type of a point mapped to it.')");
    dynamic_cast<pgmedit::HostedWindow&>(*window).Refresh();
    QApplication::processEvents();
    return window;
  }
};

TEST_F(WindowTextTest, EveryCaptionAndHeadingFitsItsControl) {
  struct Window {
    const char* what;
    std::function<QWidget*()> open;
    std::set<std::string> scrollingGrids;
  };
  const std::vector<Window> windows = {
      {"New Node", [this] { panel_->Menu_Main_New_Click(); return static_cast<QWidget*>(Dialog()); }, {}},
      {"Copy Node", [this] { panel_->Menu_Main_Copy_Click(); return static_cast<QWidget*>(Dialog()); }, {}},
      {"Compare Nodes", [this] { panel_->Menu_Main_Compare_Click(); return static_cast<QWidget*>(Dialog()); }, {}},
      {"Edit Node", [this] { panel_->Menu_Main_Edit_Click(); return static_cast<QWidget*>(Dialog()); }, {}},
      {"System Data",
       [this] {
         EditNodeOne();
         return dynamic_cast<QWidget*>(panel_->Host().Find(WindowId::Of(EditorWindow::SysData)));
       },
       {}},
      {"Zones", [this] { return PointWindowEditing(0); }, {}},
      {"Loop 1 Detectors", [this] { return PointWindowEditing(1); }, {}},
      {"Loop 1 Modules", [this] { return PointWindowEditing(11); }, {}},
      {"Checks", [this] { return ChecksReviewing(); }, {}},
      {"Copy Loop", [this] { return Open(WindowId::Of(EditorWindow::frmCLoop)); }, {}},
      {"Associations", [this] { return Open(WindowId::Of(EditorWindow::frmAssoc)); }, {}},
      {"Report", [this] { return Open(WindowId::Of(EditorWindow::frmPrint)); }, {}},
      {"Compare",
       [this] {
         QWidget* window = Open(WindowId::Of(EditorWindow::frmComp));
         dynamic_cast<pgmedit::ComparisonViewer&>(*window).Show(
             {{session_.Databases.MainDb.path, {1, 1}}, {session_.Databases.MainDb.path, {1, 2}}, "compare.TMP"});
         return window;
       },
       {}},
      {"Diagnostics", [this] { return Open(WindowId::Of(EditorWindow::frmDiagnostics)); }, {}},
      {"About", [this] { return Open(WindowId::Of(EditorWindow::frmHelpA)); }, {}},
  };
  for (const Window& window : windows) {
    SCOPED_TRACE(window.what);
    QWidget* shown = window.open();
    ASSERT_NE(shown, nullptr);
    LayOutEveryPage(shown);
    EXPECT_EQ(Misfits(shown, window.scrollingGrids), std::vector<std::string>{});
    if (shown == Dialog()) CloseDialog();
  }
}

// The job name beside a node, up to its 40 characters, is read whole in each mode that shows one.
TEST_F(WindowTextTest, AJobNameBesideANodeShowsItsFortyCharacters) {
  const QString jobName = QStringLiteral("RIVERSIDE PLAZA NORTH TOWER FIRE COMMAND");
  ASSERT_EQ(jobName.size(), 40);
  const struct {
    void (Panel::*command)();
    std::vector<const char*> descriptions;
  } modes[] = {
      {&Panel::Menu_Main_Edit_Click, {"NodeDescription"}},
      {&Panel::Menu_Main_Copy_Click, {"NodeSourceDescription"}},
      {&Panel::Menu_Main_Compare_Click, {"NodeSourceDescription", "NodeSourceDescription2"}},
  };
  for (const auto& mode : modes) {
    (panel_.get()->*mode.command)();
    ASSERT_NE(Dialog(), nullptr);
    SCOPED_TRACE(Dialog()->windowTitle().toStdString());
    std::vector<std::string> misfits;
    for (const char* name : mode.descriptions) {
      auto* description = Dialog()->findChild<QLabel*>(QString::fromLatin1(name));
      ASSERT_NE(description, nullptr) << name;
      description->setText(jobName);
      CheckLabel(description, misfits);
    }
    EXPECT_EQ(misfits, std::vector<std::string>{});
    CloseDialog();
  }
}

// The label left of each field of the node and database dialog, in the field's row.
std::map<std::string, std::string> FieldLabels(const QWidget* dialog) {
  std::vector<const QWidget*> fields;
  std::vector<const QLabel*> labels;
  for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(dialog)) continue;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) labels.push_back(label);
    const bool insideList = qobject_cast<const QComboBox*>(widget->parentWidget()) != nullptr;
    if ((qobject_cast<const QLineEdit*>(widget) && !insideList) || qobject_cast<const QComboBox*>(widget))
      fields.push_back(widget);
  }
  const auto place = [dialog](const QWidget* widget) { return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size()); };
  std::map<std::string, std::string> named;
  for (const QWidget* field : fields) {
    const QRect at = place(field);
    const QLabel* nearest = nullptr;
    for (const QLabel* label : labels) {
      const QRect by = place(label);
      const bool inRow = by.center().y() >= at.top() && by.center().y() <= at.bottom();
      if (inRow && by.right() < at.left() && (!nearest || by.right() > place(nearest).right())) nearest = label;
    }
    // Another field between the label and this one takes the label for itself.
    for (const QWidget* other : fields) {
      const QRect between = place(other);
      if (nearest && other != field && between.center().y() >= at.top() && between.center().y() <= at.bottom() &&
          between.left() > place(nearest).right() && between.right() < at.left())
        nearest = nullptr;
    }
    named[field->objectName().toStdString()] = nearest ? nearest->text().toStdString() : "";
  }
  return named;
}

TEST_F(WindowTextTest, EveryFieldOfTheNodeDialogHasItsLabel) {
  using Labels = std::map<std::string, std::string>;
  const struct {
    void (Panel::*command)();
    Labels labels;
  } modes[] = {
      {&Panel::Menu_Main_New_Click, {{"NewSiteNumber", "Site"}, {"NewNodeNumber", "Node"}}},
      {&Panel::Menu_Main_Edit_Click, {{"SiteCombo", "Site"}, {"NodeCombo", "Node"}}},
      {&Panel::Menu_Main_Copy_Click,
       {{"cmboSourceNetwork", "Site"}, {"NodeSourceCombo", "Node"}, {"Network2Dest", "Site"}, {"Node2Dest", "Node"}}},
      {&Panel::Menu_Main_Compare_Click,
       {{"cmboSourceNetwork", "Site"}, {"NodeSourceCombo", "Node"}, {"cmboDestNetwork", "Site"}, {"NodeSourceCombo2", "Node"}}},
  };
  for (const auto& mode : modes) {
    (panel_.get()->*mode.command)();
    ASSERT_NE(Dialog(), nullptr);
    SCOPED_TRACE(Dialog()->windowTitle().toStdString());
    EXPECT_EQ(FieldLabels(Dialog()), mode.labels);
    CloseDialog();
  }
}

}  // namespace

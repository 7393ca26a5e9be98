#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>

#include <prolarch/platform/qt_test_app.h>

#include "host/qt_window_host.h"
#include "host/twips.h"
#include "points/device.h"
#include "recording_host.h"
#include "recording_main.h"
#include "session_fixture.h"

namespace {

using pgmedit::EditorWindow;
using pgmedit::TwipsToPixels;
using pgmedit::WindowId;
using pgmedit::points::Device;

class DeviceWindowTest : public SessionTest {
protected:
  void SetUp() override {
    prolarch::ui::TestApplication();
    OpenDatabase();
    session_.Edit.Current = {1, 1};
    frame_ = std::make_unique<QMdiArea>();
    frame_->resize(1200, 900);
    frame_->show();
    qtHost_ = std::make_unique<pgmedit::QtWindowHost>(frame_.get(), frame_.get());
    qtHost_->Register(EditorWindow::Device, [this](const WindowId& id) {
      return new Device(session_, *qtHost_, main_, libraries_, script_, id.tag);
    });
  }
  void TearDown() override {
    qtHost_.reset();
    frame_.reset();
  }
  Device* Open(int16_t tag) {
    // The main window's View command takes the slot and opens the window.
    session_.Edit.PointWindows.Alloc(tag);
    return dynamic_cast<Device*>(qtHost_->Open(WindowId::Point(tag)));
  }
  QTableView* Sheet(Device* window) { return window->findChild<QTableView*>(QStringLiteral("DeviceSheet")); }
  // Fills the node's zones 1 to `zones` and points 1 to `points` of loop 1's detectors.
  void FillNode(int zones, int points) {
    auto& db = *session_.Databases.MainDb.db;
    db.Execute("DELETE FROM [QX7391 Device Data] WHERE [NetworkID] = 1 AND [Node ID] = 1");
    for (int zone = 1; zone <= zones; ++zone)
      db.Execute("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID]) "
                 "VALUES (1, 1, 0, ?, 3, 22)",
                 {zone});
    for (int point = 1; point <= points; ++point) {
      db.Execute("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID]) "
                 "VALUES (1, 1, 1, ?, 1, 1)",
                 {point});
      if (point % 3 == 0)
        db.Execute("INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID]) VALUES (1, 1, 1, ?, 1)",
                   {point});
    }
  }
  // Draws every row of the grid, scrolling it from top to bottom.
  void DrawAll(QTableView* sheet) {
    QScrollBar* bar = sheet->verticalScrollBar();
    for (int value = bar->minimum(); value <= bar->maximum(); value += std::max(1, bar->pageStep())) {
      bar->setValue(value);
      (void)sheet->viewport()->grab();
    }
    bar->setValue(bar->maximum());
    (void)sheet->viewport()->grab();
  }

  RecordingMain main_;
  pgmedit::LibraryLoader libraries_{script_, PROLARCH_LIBRARY_FOLDER};
  std::unique_ptr<QMdiArea> frame_;
  std::unique_ptr<pgmedit::QtWindowHost> qtHost_;
};

TEST_F(DeviceWindowTest, AWindowShowsItsCaptionGridAndControlsAtItsSize) {
  Device* zones = Open(0);
  ASSERT_NE(zones, nullptr);
  EXPECT_EQ(zones->windowTitle(), QStringLiteral("Zones"));
  EXPECT_EQ(zones->size(), QSize(TwipsToPixels(8950), TwipsToPixels(7826)));
  QTableView* sheet = Sheet(zones);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->model()->rowCount(), 2) << "zone 1 and the add row";
  EXPECT_EQ(sheet->model()->index(0, 0).data().toString(), QStringLiteral("Z-001"));
  for (int column : {7, 8, 9, 10}) EXPECT_TRUE(sheet->isColumnHidden(column)) << column;
  EXPECT_FALSE(sheet->isColumnHidden(6));
  EXPECT_EQ(sheet->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_FALSE(sheet->horizontalHeader()->sectionsMovable());
  EXPECT_FALSE(zones->findChild<QWidget*>(QStringLiteral("Device_Type_Combo"))->isEnabled());
  EXPECT_FALSE(zones->findChild<QWidget*>(QStringLiteral("Device_Edit"))->isVisible());
  auto* addNew = zones->findChild<QPushButton*>(QStringLiteral("AddNewButton"));
  EXPECT_EQ(addNew->text(), QStringLiteral("Add New"));
  EXPECT_EQ(addNew->y(), TwipsToPixels(7164));
  EXPECT_EQ(main_.note, "Loading Devices");

  Device* modules = Open(11);
  EXPECT_EQ(modules->windowTitle(), QStringLiteral("Loop 1 Modules"));
  EXPECT_EQ(Sheet(modules)->model()->index(0, 0).data().toString(), QStringLiteral("M-01"));
  EXPECT_EQ(Sheet(modules)->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Sil"));
  EXPECT_TRUE(modules->findChild<QWidget*>(QStringLiteral("Device_Type_Combo"))->isEnabled());

  // A window far smaller than its controls keeps a grid of one twip and the button above it.
  zones->resize(100, 20);
  EXPECT_EQ(zones->findChild<QWidget*>(QStringLiteral("DeviceSheetFrame"))->height(), 1);
  EXPECT_EQ(addNew->y(), TwipsToPixels(20 * 15 - 662));
}

TEST_F(DeviceWindowTest, OpeningAndDrawingAFullNodeReadsEachWindowsRowsOnce) {
  FillNode(240, 99);
  for (int16_t tag : {0, 1}) {
    SCOPED_TRACE(tag);
    Device* window = Open(tag);
    ASSERT_NE(window, nullptr);
    QTableView* sheet = Sheet(window);
    EXPECT_EQ(sheet->model()->rowCount(), tag == 0 ? 241 : 100);
    const int32_t afterOpen = window->Rules().Queries();
    EXPECT_EQ(afterOpen, 2) << "the rows with their error counts, and the type list";
    DrawAll(sheet);
    sheet->setCurrentIndex(sheet->model()->index(50, 2));
    DrawAll(sheet);
    EXPECT_EQ(window->Rules().Queries(), afterOpen);
  }
  EXPECT_EQ(Sheet(qtHost_->FindAs<Device>(WindowId::Point(1)))->model()->index(2, 0).data(Qt::BackgroundRole),
            QVariant(QColor(255, 255, 0)));
}

TEST_F(DeviceWindowTest, AResizedColumnReachesWindowsOpenedLaterButNotThoseOpen) {
  Device* first = Open(1);
  Device* open = Open(2);
  const int before = Sheet(open)->columnWidth(2);
  Sheet(first)->horizontalHeader()->resizeSection(2, before + 40);
  EXPECT_EQ(session_.Edit.DeviceColumnWidths[2], (before + 40) * 15);
  EXPECT_EQ(session_.Edit.DeviceColumnWidths[10], 492) << "the other columns keep theirs";
  EXPECT_EQ(session_.Edit.DeviceColumnWidths[6], 1200) << "a hidden column keeps its width";
  EXPECT_EQ(Sheet(open)->columnWidth(2), before);
  Device* later = Open(3);
  EXPECT_EQ(Sheet(later)->columnWidth(2), before + 40);
}

TEST_F(DeviceWindowTest, ClosingGivesBackTheSlotAndTurnsThePointCommandsOff) {
  Device* window = Open(14);
  QTableView* sheet = Sheet(window);
  ASSERT_EQ(sheet->model()->rowCount(), 1) << "only the add row";
  EXPECT_NE(session_.Edit.PointWindows.SlotOf(14), 0);
  main_.pointCommands.fill(true);
  ASSERT_TRUE(qtHost_->Close(WindowId::Point(14)));
  EXPECT_EQ(session_.Edit.PointWindows.SlotOf(14), 0);
  EXPECT_EQ(main_.pointCommands, pgmedit::PointCommandStates{});
}

TEST_F(DeviceWindowTest, ARefreshShowsChangedRowsAndKeepsTheCurrentRow) {
  FillNode(3, 0);
  Device* zones = Open(0);
  QTableView* sheet = Sheet(zones);
  sheet->setCurrentIndex(sheet->model()->index(1, 2));
  EXPECT_EQ(session_.Edit.ActivePointTag, 0);
  session_.Databases.MainDb.db->Execute("UPDATE [QX7391 Device Data] SET [Device Label] = 'EAST' WHERE [Loop ID] = 0 AND [Device ID] = 2");
  qtHost_->Refresh(WindowId::Point(0));
  EXPECT_EQ(sheet->model()->index(1, 2).data().toString(), QStringLiteral("EAST"));
  EXPECT_EQ(sheet->currentIndex().row(), 1);
}

}  // namespace

namespace {

TEST_F(DeviceWindowTest, TheContextMenuShowsOverAPointAndKeepsThePointCommands) {
  Device* window = Open(1);
  QTableView* sheet = Sheet(window);
  ASSERT_EQ(sheet->model()->rowCount(), 2) << "LOBBY and the add row";
  const auto rightClick = [sheet] {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(sheet->viewport(), &press);
  };
  sheet->setCurrentIndex(sheet->model()->index(1, 0));
  rightClick();
  EXPECT_EQ(main_.pointMenus, 0) << "no point under the add row";
  sheet->setCurrentIndex(sheet->model()->index(0, 0));
  ASSERT_TRUE(main_.pointCommands[static_cast<size_t>(pgmedit::PointCommand::Edit)]);
  rightClick();
  EXPECT_EQ(main_.pointMenus, 1);

  QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(sheet, &toMenu);
  EXPECT_TRUE(main_.pointCommands[static_cast<size_t>(pgmedit::PointCommand::Edit)]);
  QFocusEvent away(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(sheet, &away);
  EXPECT_EQ(main_.pointCommands, pgmedit::PointCommandStates{});
}

}  // namespace

namespace {

TEST_F(DeviceWindowTest, APointOpensInTheEditPanelAndCancelPutsItBack) {
  session_.Databases.MainDb.db->Execute(
      "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], "
      "[Device Label], [CBE], [Verification or Silence], [Sensitivity], [Annunciator Panel Map], "
      "[Annunciator Point Map]) VALUES (1, 1, 1, 2, 1, 60, 'HALL', '(Z1)', -1, 2, 0, 0)");
  Device* window = Open(1);
  QTableView* sheet = Sheet(window);
  auto* panel = window->findChild<QWidget*>(QStringLiteral("Device_Edit"));
  const auto child = [window](const char* name) { return window->findChild<QWidget*>(QString::fromLatin1(name)); };
  const auto text = [window](const char* name) {
    return window->findChild<QLineEdit*>(QString::fromLatin1(name))->text().toStdString();
  };
  auto* type = window->findChild<QComboBox*>(QStringLiteral("Device_Type_Combo"));

  sheet->setCurrentIndex(sheet->model()->index(1, 0));
  window->EditPoint();
  ASSERT_TRUE(panel->isVisible());
  EXPECT_FALSE(sheet->isEnabled());
  EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Device_Number"))->text(), QStringLiteral("2"));
  EXPECT_EQ(type->currentData().toInt(), 60);
  EXPECT_EQ(text("Device_Label"), "HALL");
  {
    // The label goes to the panel: a character it cannot show is not taken, typed or pasted.
    auto* label = window->findChild<QLineEdit*>(QStringLiteral("Device_Label"));
    label->end(false);
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\u706b"));
    QApplication::sendEvent(label, &press);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(" caf\u00e9"));
    label->paste();
    EXPECT_EQ(text("Device_Label"), "HALL");
  }
  EXPECT_EQ(text("CBE_Equation_Forward"), "(Z1)");
  EXPECT_EQ(text("CBE_Equation_Reverse"), "OR()");
  EXPECT_TRUE(child("CBE_Forward_Box")->isVisible());
  EXPECT_FALSE(child("CBE_Reverse_Box")->isVisible());
  EXPECT_TRUE(child("Verify")->isVisible());
  EXPECT_TRUE(static_cast<QCheckBox*>(child("Verify"))->isChecked());
  EXPECT_TRUE(child("Sensitivity_Box")->isVisible());
  EXPECT_TRUE(window->findChildren<QRadioButton*>(QStringLiteral("Sensitivity"))[2]->isChecked()) << "Low";
  const auto done = window->findChildren<QPushButton*>(QStringLiteral("Done_Edit"));
  ASSERT_EQ(done.size(), 3);
  EXPECT_TRUE(done[2]->isEnabled());

  window->findChild<QLineEdit*>(QStringLiteral("Device_Label"))->setText(QStringLiteral("CHANGED"));
  window->findChild<QLineEdit*>(QStringLiteral("Annun_ID"))->setText(QStringLiteral("5"));
  type->setCurrentIndex(type->findData(58) >= 0 ? type->findData(58) : 0);
  done[2]->click();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(sheet->isEnabled());
  EXPECT_EQ(text("Device_Label"), "HALL");
  EXPECT_EQ(text("Annun_ID"), "0");
  EXPECT_EQ(type->currentData().toInt(), 60);

  // LOBBY's stored type is not one of the detectors' types: none is selected and nothing offered.
  sheet->setCurrentIndex(sheet->model()->index(0, 0));
  window->EditPoint();
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(type->currentIndex(), -1);
  EXPECT_FALSE(child("CBE_Forward_Box")->isVisible());
  EXPECT_FALSE(child("CBE_Reverse_Box")->isVisible());
}

}  // namespace

namespace {

// The window shows what the rules decide for Install and Uninstall: the panel closes and the grid
// reads its rows again, current on the installed point, or on the first row after an uninstall.
TEST_F(DeviceWindowTest, InstallAndUninstallCloseThePanelAndShowTheGridReadAgain) {
  session_.Databases.MainDb.db->Execute(
      "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], "
      "[Device Label], [CBE], [Annunciator Panel Map], [Annunciator Point Map]) "
      "VALUES (1, 1, 1, 2, 1, 60, 'HALL', '(Z1)', 0, 0)");
  Device* window = Open(1);
  QTableView* sheet = Sheet(window);
  auto* panel = window->findChild<QWidget*>(QStringLiteral("Device_Edit"));
  const auto done = window->findChildren<QPushButton*>(QStringLiteral("Done_Edit"));
  ASSERT_EQ(done.size(), 3);

  sheet->setCurrentIndex(sheet->model()->index(1, 0));
  window->EditPoint();
  ASSERT_TRUE(panel->isVisible());
  window->findChild<QLineEdit*>(QStringLiteral("Device_Label"))->setText(QStringLiteral("HALL EAST"));
  done[0]->click();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(sheet->isEnabled());
  EXPECT_EQ(sheet->currentIndex().row(), 1);
  EXPECT_EQ(sheet->model()->index(1, 2).data().toString(), QStringLiteral("HALL EAST"));

  window->EditPoint();
  ASSERT_TRUE(panel->isVisible());
  done[1]->click();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(sheet->model()->rowCount(), 2) << "LOBBY and the add row";
  EXPECT_EQ(sheet->currentIndex().row(), 0);
}

}  // namespace

namespace {

TEST_F(DeviceWindowTest, ErrorViewShowsThePointsErrorsOverTheGridAndTheLookupsOpenTheTree) {
  auto& db = *session_.Databases.MainDb.db;
  db.Execute("DELETE FROM [QX7391 Device Data] WHERE [NetworkID] = 1 AND [Node ID] = 1");
  db.ExecuteScript(R"sql(
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [Device Label])
      VALUES (1, 1, 1, 5, 1, 1, 'HALL');
    INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Error Message])
      VALUES (1, 1, 1, 5, 1, 'NO ZONE'), (1, 1, 1, 5, 1, 'NO OUTPUT');
  )sql");
  RecordingHost host;
  session_.Edit.PointWindows.Alloc(1);
  Device window(session_, host, main_, libraries_, script_, 1);
  window.show();
  QTableView* sheet = Sheet(&window);
  sheet->setCurrentIndex(sheet->model()->index(0, 0));
  auto* panel = window.findChild<QWidget*>(QStringLiteral("Device_Error"));
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isVisible());

  window.ErrorView();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_FALSE(sheet->isEnabled());
  EXPECT_EQ(panel->pos(), QPoint(TwipsToPixels(516), TwipsToPixels(876)));
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Err_Device_Number"))->text(),
            sheet->model()->index(0, 0).data().toString());
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Err_Device_Label"))->text(), QStringLiteral("HALL"));
  auto* list = window.findChild<QListWidget*>(QStringLiteral("Err_List"));
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("NO OUTPUT"));
  window.findChild<QPushButton*>(QStringLiteral("Done_Err"))->click();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(sheet->isEnabled());
  EXPECT_EQ(window.HelpContext(), pgmedit::points::kPointWindowHelpTopic);

  session_.ProgramCheck.ChecksUpToDate = pgmedit::CheckState::UpToDate;
  host.ClearRequests();
  window.FindAssociationsFwd();
  EXPECT_EQ(host.Requests(), std::vector<std::string>{"Open frmAssoc"});
  EXPECT_TRUE(script_.Calls().empty());
}

}  // namespace

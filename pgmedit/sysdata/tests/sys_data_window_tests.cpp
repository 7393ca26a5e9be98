// The system-data window on the offscreen platform: its size, caption, tabs and controls, what
// the schema hides, and what reaches the row from typing and closing.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <span>

#include <gtest/gtest.h>

#include <prolarch/platform/qt_test_app.h>

#include "host/twips.h"
#include "sys_data_fixture.h"
#include "sysdata/sys_data.h"

using pgmedit::SysData;
using prolarch::dao::Value;

namespace {

class SysDataWindowTest : public SysDataTest {
protected:
  SysData& Show() {
    prolarch::ui::TestApplication();
    window_ = std::make_unique<SysData>(session_, host_, main_, script_, nullptr);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    return *window_;
  }
  template <typename Widget>
  Widget* Control(const char* name) {
    auto* widget = window_->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // The main window as the system-data window sees it: its status line.
  struct StatusLine final : pgmedit::MainWindow, pgmedit::MenuOffers {
    void SetNote(const std::string& text) override { note = text; }
    void ResetToolbar() override {}
    void SetPanelCaption(int16_t, int16_t) override {}
    bool EditNodeLoad() override { return true; }
    pgmedit::MenuOffers& Offers() override { return *this; }
    void ShowLoopItems(int16_t, bool) override {}
    void SetPointCommands(const pgmedit::PointCommandStates&) override {}
    std::string note;
  };
  StatusLine main_;
  std::unique_ptr<SysData> window_;
};

TEST_F(SysDataWindowTest, OpensAtItsSizeWithItsTabsAndControls) {
  SysData& window = Show();
  EXPECT_EQ(window.windowTitle(), "System Data");
  EXPECT_EQ(window.size(), QSize(pgmedit::TwipsToPixels(6588), pgmedit::TwipsToPixels(6156)));
  auto* tabs = Control<QTabWidget>("SSTabMain");
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(2), "Parameters");
  EXPECT_EQ(Control<QLineEdit>("Job_Name")->text(), "ALPHA");
  EXPECT_EQ(Control<QLineEdit>("Job_Name")->maxLength(), 40);
  EXPECT_EQ(Control<QLineEdit>("Boundary")->text(), "150");
  EXPECT_EQ(Control<QLineEdit>("DIALCOM_Address")->toolTip(), "0-32");
  EXPECT_EQ(Control<QLineEdit>("Cut_Out_Time_x8")->text(), "0");
  EXPECT_TRUE(Control<QCheckBox>("LoopInstalled_1")->isChecked());
  EXPECT_TRUE(Control<QCheckBox>("Style6_1")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>("Style6_2")->isEnabled());
  EXPECT_EQ(Control<QLabel>("Annun_Label_1")->text(), "BACK");
  EXPECT_TRUE(Control<QRadioButton>("Battery_Type_0")->isChecked());
  EXPECT_FALSE(Control<QLineEdit>("Battery_Capacity")->isEnabled());  // Lead Acid takes no capacity
  EXPECT_EQ(Control<QLabel>("DateStamp")->text(), "2020-05-06");
  for (const char* name : {"Cut_Out_Time", "Additional_Param_12", "Local_Param_7", "Annun_Page"})
    EXPECT_TRUE(Control<QWidget>(name)->isHidden()) << name;
  EXPECT_FALSE(Control<QWidget>("chkTimeSync")->isHidden());

  tabs->setCurrentIndex(3);
  EXPECT_EQ(window.HelpContext(), 19);
  QTest::mouseMove(Control<QWidget>("Alarm_Ver"));
  EXPECT_EQ(main_.note, "Sets the delay time in seconds for the Alarm Verification Timer");
}

TEST_F(SysDataWindowTest, ADatabaseFrom277HidesWhatItsSchemaLacked) {
  session_.Databases.OpenDbVersion = 2.77;
  Show();
  for (const char* name : {"chkTimeSync", "SSPanel5", "Labela_13", "Det_Ver_Count", "PXB_Parameters_6", "Label6",
                           "optSigSilInhibitMode_1"})
    EXPECT_TRUE(Control<QWidget>(name)->isHidden()) << name;
  EXPECT_FALSE(Control<QWidget>("PXB_Parameters_3")->isHidden());
}

TEST_F(SysDataWindowTest, TypedJobNameIsInCapitalsAndReachesTheRowAtTheClose) {
  Show();
  auto* job = Control<QLineEdit>("Job_Name");
  job->setFocus();
  job->selectAll();
  QTest::keyClicks(job, "north wing");
  EXPECT_EQ(job->text(), "NORTH WING");
  EXPECT_EQ(Column("Job Name"), Value("ALPHA"));
  EXPECT_TRUE(window_->close());
  EXPECT_EQ(Column("Job Name"), Value("NORTH WING"));
}

TEST_F(SysDataWindowTest, APendingBoundaryKeepsTheWindowOpenAndMovesTheFocus) {
  Show();
  session_.Edit.BoundaryEditPending = true;
  EXPECT_FALSE(window_->close());
  EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("Ext_Equip_0"));
  session_.Edit.BoundaryEditPending = false;
  EXPECT_TRUE(window_->close());
}

TEST_F(SysDataWindowTest, LeavingARefusedBoxShowsItsStoredValueAndKeepsOtherEdits) {
  Show();
  Control<QTabWidget>("SSTabMain")->setCurrentIndex(0);
  auto* job = Control<QLineEdit>("Job_Name");
  job->setFocus();
  QTest::keyClicks(job, "X");
  Control<QTabWidget>("SSTabMain")->setCurrentIndex(3);
  auto* alarm = Control<QLineEdit>("Alarm_Ver");
  alarm->setFocus();
  alarm->selectAll();
  QTest::keyClicks(alarm, "51");
  Control<QCheckBox>("Ext_Equip_0")->setFocus();
  EXPECT_EQ(alarm->text(), "30");
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Entered value is not within range.  Please try again."});
  EXPECT_EQ(job->text(), "ALPHAX");
  EXPECT_EQ(Column("Alarm Verification Time").AsInt64(), 30);
}

TEST_F(SysDataWindowTest, AMenuTakingTheFocusLeavesARefusedValuePending) {
  Show();
  Control<QTabWidget>("SSTabMain")->setCurrentIndex(3);
  auto* alarm = Control<QLineEdit>("Alarm_Ver");
  alarm->setFocus();
  alarm->selectAll();
  QTest::keyClicks(alarm, "99");
  // The menu bar takes the focus for a keyboard user (Alt); a context menu for the mouse.
  for (const Qt::FocusReason reason : {Qt::MenuBarFocusReason, Qt::PopupFocusReason}) {
    QFocusEvent toAMenu(QEvent::FocusOut, reason);
    QApplication::sendEvent(alarm, &toAMenu);
    EXPECT_EQ(alarm->text(), "99") << reason;
    EXPECT_TRUE(MessageTexts().empty()) << reason;
  }
}

}  // namespace

namespace {

TEST_F(SysDataWindowTest, ARefusedKeyNeverReachesTheBoxAndShiftAloneChangesNothing) {
  Show();
  Control<QTabWidget>("SSTabMain")->setCurrentIndex(0);
  auto* job = Control<QLineEdit>("Job_Name");
  job->setFocus();
  QTest::keyClicks(job, "Y");
  Control<QTabWidget>("SSTabMain")->setCurrentIndex(3);
  auto* pwrx = Control<QLineEdit>("PWRX_Inst");
  pwrx->setFocus();
  pwrx->end(false);
  QTest::keyClick(pwrx, Qt::Key_Shift);
  QTest::keyClick(pwrx, Qt::Key_Control);
  EXPECT_TRUE(MessageTexts().empty());
  QTest::keyClick(pwrx, Qt::Key_5);
  EXPECT_EQ(pwrx->text(), "05");
  QTest::keyClick(pwrx, Qt::Key_Q);
  EXPECT_EQ(pwrx->text(), "0");
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Invalid number."});
  EXPECT_EQ(job->text(), "ALPHAY");
}

}  // namespace

namespace {

TEST_F(SysDataWindowTest, TheAnnunciatorPageOpensTypesAPointAndClosesFromOutside) {
  Show();
  Control<QTabWidget>("SSTabMain")->setCurrentIndex(1);
  QTest::mouseClick(Control<QWidget>("Annun_Label_0"), Qt::LeftButton);
  EXPECT_TRUE(Control<QWidget>("Annun_Page")->isVisible());
  EXPECT_EQ(Control<QLabel>("Panel_Number")->text(), "Panel 1");
  Control<QTabWidget>("SSTab1")->setCurrentIndex(1);
  QTest::mouseClick(Control<QCheckBox>("Point_Installed_16"), Qt::LeftButton);
  EXPECT_FALSE(Control<QCheckBox>("Point_Installed_16")->isChecked());  // a click only selects
  auto* types = Control<QComboBox>("Annun_Combo");
  EXPECT_TRUE(types->isVisible());
  EXPECT_EQ(types->currentIndex(), 0);
  EXPECT_EQ(Control<QLabel>("SelectedAnnun")->text(), "A 1 - P 17");
  types->setCurrentIndex(6);
  emit types->activated(6);
  EXPECT_TRUE(Control<QCheckBox>("Point_Installed_16")->isChecked());
  EXPECT_EQ(Count("SELECT [Type ID] FROM [QX7391 Annunciator Points] WHERE [Annunciator ID] = 1 AND [Point ID] = 17"),
            32);
  auto* label = Control<QLineEdit>("Annun_Panel_Label");
  label->setFocus();
  QTest::keyClicks(label, "x");
  // A program check run meanwhile closes the page, saving its label, and marks its errors.
  Exec("INSERT INTO AnnunciatorErrors ([NetworkID], [Node ID], [Annun ID], [Annun Point ID]) VALUES (1, 1, 2, 1)");
  window_->ShowProgramCheckResults();
  EXPECT_FALSE(Control<QWidget>("Annun_Page")->isVisible());
  EXPECT_EQ(Control<QLabel>("Annun_Label_0")->text(), "FRONTX");
  EXPECT_EQ(Control<QLabel>("Annun_Label_1")->palette().color(QPalette::Window), QColor(255, 255, 0));
  EXPECT_NE(Control<QLabel>("Annun_Label_0")->palette().color(QPalette::Window), QColor(255, 255, 0));
}

// The boxes whose texts go to the panel take its characters only (printable ASCII), typed or
// pasted; the other boxes are not theirs to judge.
TEST_F(SysDataWindowTest, PanelTextBoxesTakeOnlyThePanelsCharacters) {
  Show();
  struct Case {
    const char* what;
    QString input;
    bool pasted;
    QString expected;  // the box's text after it, from empty
  };
  const Case cases[] = {
      {"typed ASCII, in capitals", QStringLiteral("ab ~"), false, QStringLiteral("AB ~")},
      {"a typed accent", QString::fromUtf8("caf\u00e9"), false, QStringLiteral("CAF")},
      {"a typed ideograph", QString::fromUtf8("a\u706bb"), false, QStringLiteral("AB")},
      {"pasted ASCII, in capitals", QStringLiteral("Lobby 2"), true, QStringLiteral("LOBBY 2")},
      {"a paste holding an ideograph", QString::fromUtf8("\u706b\u707d \u2713"), true, QString()},
      {"a paste holding a tab", QStringLiteral("A\tB"), true, QString()},
  };
  for (const char* name : {"Job_Name", "Annun_Panel_Label"}) {
    if (std::string(name) == "Annun_Panel_Label") {
      Control<QTabWidget>("SSTabMain")->setCurrentIndex(1);
      QTest::mouseClick(Control<QWidget>("Annun_Label_0"), Qt::LeftButton);
    }
    auto* box = Control<QLineEdit>(name);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + ": " + c.what);
      box->clear();
      box->setFocus();
      if (c.pasted) {
        QGuiApplication::clipboard()->setText(c.input);
        box->paste();
      } else {
        // Key by key with each key's text: QTest::keyClicks types only Latin-1.
        for (const QChar character : c.input) {
          const int key = character.unicode() < 128 ? character.toUpper().unicode() : 0;
          QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
          QApplication::sendEvent(box, &press);
          QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
          QApplication::sendEvent(box, &release);
        }
      }
      EXPECT_EQ(box->text(), c.expected);
    }
  }
  // Forty characters are forty.
  Control<QTabWidget>("SSTabMain")->setCurrentIndex(0);
  auto* job = Control<QLineEdit>("Job_Name");
  job->clear();
  QTest::keyClicks(job, QString(45, QLatin1Char('x')));
  EXPECT_EQ(job->text(), QString(40, QLatin1Char('X')));
}

}  // namespace

namespace {

// The control under the pointer decides the status line: a check box or label in a frame shows
// its own text (or keeps the line), never the frame's clearing behind it.
TEST_F(SysDataWindowTest, TheControlUnderThePointerDecidesTheStatusLine) {
  Show();
  struct Case {
    const char* from;  // moved over first, to leave a known text
    const char* to;
    std::string expected;
  };
  const std::string detVerHelp = "Select the Detector Verification Trouble count";
  const std::string txbHelp = "TXB threshold settings  -  Selected = High";
  const Case parameters[] = {
      {"Det_Ver_Count", "Labela_13", detVerHelp},
      {"Det_Ver_Count", "Labela_0", ""},
      {"Det_Ver_Count", "Additional_Param_5",
       "The pager mode must be enabled when a compatible pager is connected the auxiliary printer port"},
      {"Det_Ver_Count", "Local_Param_0",
       "NFPA 72-1993 (72A) Local Fire Alarm Systems  Software ID = EVGA  Address = L1M96"},
      {"Det_Ver_Count", "Local_Param_6", "Enable / Disable Event Reminder"},
      {"Det_Ver_Count", "Additional_Param_4",
       "Pre-Alarm will signal a trouble when a detector reaches 80% of it's alarm threshold"},
      {"Det_Ver_Count", "Additional_Param_3",
       "The addressable detectors will automatically compensate for enviornmental contaminants and other factors "
       "over time"},
      {"Det_Ver_Count", "Additional_Param_2",
       "Module state changes for Modules with the software type ID SACM or SEQM will be printed out"},
      {"Det_Ver_Count", "Additional_Param_6", "Modem Installed"},
      {"Det_Ver_Count", "Additional_Param_9", detVerHelp},
      {"Det_Ver_Count", "sschkDeviceBlink", detVerHelp},
      {"PXB_Parameters_1", "PXB_Parameters_4", ""},
      {"Det_Ver_Count", "PXB_Parameters_2", txbHelp},
  };
  const Case misc[] = {
      {"Alarm_Ver", "Ext_Equip_0", "Electrical supervision of the CRT Monitor - Unless selected the CRT will not beep"},
      {"Alarm_Ver", "Ext_Equip_2",
       "Terminal Status Line - CRT's bottom line displays # of ack'ed, pending alarms and troubles in system"},
      {"Alarm_Ver", "Additional_Param_0", "Data will be transmitted to the printer under Printer Error conditions"},
  };
  const auto run = [this](int tab, std::span<const Case> cases) {
    Control<QTabWidget>("SSTabMain")->setCurrentIndex(tab);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
      QTest::mouseMove(Control<QWidget>(c.from));
      QTest::mouseMove(Control<QWidget>(c.to));
      EXPECT_EQ(main_.note, c.expected);
    }
  };
  run(2, parameters);
  run(3, misc);
  // The bare frame behind the boxes clears the line.
  auto* frame = Control<QWidget>("Panel3D9");
  QTest::mouseMove(Control<QWidget>("Additional_Param_5"));
  QTest::mouseMove(frame, QPoint(frame->width() - 3, frame->height() - 3));
  EXPECT_EQ(main_.note, "");
}

}  // namespace

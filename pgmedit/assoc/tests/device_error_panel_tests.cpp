#include <memory>

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <prolarch/platform/qt_test_app.h>

#include "assoc/device_error_panel.h"
#include "assoc_fixture.h"
#include "recording_host.h"
#include "session_fixture.h"

namespace {

class DeviceErrorPanelTest : public SessionTest {
protected:
  void SetUp() override {
    prolarch::ui::TestApplication();
    assoc_fixture::FillNode(OpenDatabase(false));
    session_.Edit.Current = {1, 1};
    window_ = std::make_unique<QWidget>();
    panel_ = new DeviceErrorPanel(window_.get(), [this] { ++done_; });
  }
  template <typename Control>
  Control* Find(const char* name) const {
    return panel_->findChild<Control*>(QString::fromLatin1(name));
  }
  QString Text(const char* name) const { return Find<QLabel>(name)->text(); }

  std::unique_ptr<QWidget> window_;
  int done_ = 0;
  DeviceErrorPanel* panel_ = nullptr;
  pgmedit::assoc::PointLookupRules rules_{session_.Databases, session_.Edit, session_.ProgramCheck, host_, script_};
};

TEST_F(DeviceErrorPanelTest, ShowsThePointsErrorsAndDoneHidesIt) {
  window_->resize(600, 400);
  window_->show();
  EXPECT_FALSE(panel_->isVisible());
  panel_->ShowErrors(rules_.ErrorView({1, 2, pgmedit::PointType::Detector}, "D-02"));
  EXPECT_TRUE(panel_->isVisible());
  EXPECT_EQ(Text("Err_Device_Number"), "D-02");
  EXPECT_EQ(Text("Err_Device_Label"), "STAIR");
  EXPECT_EQ(Text("Err_Device_Type"), "TEST DET");
  ASSERT_EQ(Find<QListWidget>("Err_List")->count(), 3);
  EXPECT_EQ(Find<QListWidget>("Err_List")->item(2)->text(), "THIRD");
  for (QWidget* control : panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(panel_->rect().contains(control->geometry())) << control->objectName().toStdString();

  // Shown again for a point without a label or errors, it replaces what it showed.
  panel_->ShowErrors(rules_.ErrorView({0, 2, pgmedit::PointType::Zone}, "Z-002"));
  EXPECT_EQ(Text("Err_Device_Label"), "");
  EXPECT_EQ(Find<QListWidget>("Err_List")->count(), 0);

  Find<QPushButton>("Done_Err")->click();
  EXPECT_FALSE(panel_->isVisible());
  EXPECT_EQ(done_, 1);
}

// Esc is the panel's own close wherever in the window it is pressed, and only while it is shown.
TEST_F(DeviceErrorPanelTest, EscClosesTheShownPanelAsDoneDoes) {
  auto* elsewhere = new QPushButton(QStringLiteral("Add New"), window_.get());
  window_->resize(600, 400);
  window_->show();
  const auto pressEsc = [](QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  };

  pressEsc(elsewhere);
  EXPECT_EQ(done_, 0);

  for (QWidget* target : {static_cast<QWidget*>(Find<QListWidget>("Err_List")), static_cast<QWidget*>(elsewhere)}) {
    SCOPED_TRACE(target->objectName().toStdString());
    panel_->ShowErrors(rules_.ErrorView({1, 2, pgmedit::PointType::Detector}, "D-02"));
    EXPECT_EQ(window_->focusWidget(), Find<QPushButton>("Done_Err"));
    pressEsc(target);
    EXPECT_FALSE(panel_->isVisible());
  }
  EXPECT_EQ(done_, 2);
}

}  // namespace

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include <prolarch/platform/qt_test_app.h>

#include "diagnostics/frm_help_a.h"
#include "host/qt_window_host.h"
#include "host/twips.h"

namespace {

using pgmedit::EditorWindow;
using pgmedit::WindowId;

// A key-down as the keyboard reports it: the key Qt names, its modifiers and the physical key.
struct Key {
  int key;
  Qt::KeyboardModifiers modifiers;
  quint32 scanCode;
};

constexpr Qt::KeyboardModifiers kAll = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
// The physical main-row digit keys of 5, 8 and 6 and the keypad's, as X11 numbers them.
constexpr quint32 kMain5 = 14, kMain8 = 17, kMain6 = 15, kPad5 = 84, kPad8 = 80, kPad6 = 85;

// Shift, Ctrl and Alt pressed in that order, then 5, 8 and 6 as Qt reports them with Shift held
// on a US layout.
const std::vector<Key> kModifiersDown = {
    {Qt::Key_Shift, Qt::ShiftModifier, 50},
    {Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier, 37},
    {Qt::Key_Alt, kAll, 64}};
const Key kShifted5{Qt::Key_Percent, kAll, kMain5};
const Key kShifted8{Qt::Key_Asterisk, kAll, kMain8};
const Key kShifted6{Qt::Key_AsciiCircum, kAll, kMain6};

std::vector<Key> Join(std::initializer_list<std::vector<Key>> parts) {
  std::vector<Key> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

class FrmHelpATest : public ::testing::Test {
protected:
  void SetUp() override {
    prolarch::ui::TestApplication();
    host_ = std::make_unique<pgmedit::QtWindowHost>(nullptr, nullptr);
    host_->Register(EditorWindow::frmHelpA, [this](const WindowId&) {
      return new frmHelpA({"4.05 Build 12", "2", "06/03/24"}, [this] { ++loads_; });
    });
    host_->Open(WindowId::Of(EditorWindow::frmHelpA));
    window_ = host_->Widget(WindowId::Of(EditorWindow::frmHelpA));
  }
  void TearDown() override { host_.reset(); }

  QLabel* Label(const char* name) const { return window_->findChild<QLabel*>(QLatin1String(name)); }
  void Press(const std::vector<Key>& keys) {
    for (const Key& key : keys) {
      QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, key.scanCode, 0, 0);
      QApplication::sendEvent(Label("picDiagnostic"), &event);
    }
  }

  std::unique_ptr<pgmedit::QtWindowHost> host_;
  QWidget* window_ = nullptr;
  int loads_ = 0;
};

TEST_F(FrmHelpATest, TheAboutBoxShowsItsTextsAtTheirPlacesAndOnlyItsPictureTakesTheFocus) {
  ASSERT_NE(window_, nullptr);
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("About Prolarch"));
  EXPECT_EQ(window_->width(), pgmedit::TwipsToPixels(5400));
  EXPECT_EQ(window_->height() + pgmedit::TwipsToPixels(frmHelpA::kCaptionHeight), pgmedit::TwipsToPixels(1800));
  const struct {
    const char* name;
    const char* text;
    QRect twips;
  } labels[] = {
      {"Label1", "Prolarch KX40", {780, 156, 4092, 252}},
      {"Version", "Version:", {1032, 528, 852, 252}},
      {"lblVersion", "4.05 Build 12", {2112, 540, 1416, 252}},
      {"Label2", "Db Version:  ", {1032, 792, 1260, 252}},
      {"lblDatabaseVersion", "2", {2112, 792, 1416, 252}},
      {"Label3", "Db Update:", {1032, 1056, 1116, 252}},
      {"lblLastUpdated", "06/03/24", {2124, 1068, 1416, 252}},
  };
  for (const auto& expected : labels) {
    QLabel* label = Label(expected.name);
    ASSERT_NE(label, nullptr) << expected.name;
    EXPECT_EQ(label->text(), QLatin1String(expected.text));
    EXPECT_EQ(label->pos(), QPoint(pgmedit::TwipsToPixels(expected.twips.x()), pgmedit::TwipsToPixels(expected.twips.y())));
    EXPECT_TRUE(window_->rect().contains(label->geometry())) << expected.name;
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << expected.name;
  }
  EXPECT_TRUE(Label("Version")->font().bold());
  EXPECT_EQ(Label("Label1")->font().pointSizeF(), 12.0);
  QLabel* picture = Label("picDiagnostic");
  EXPECT_EQ(picture->geometry(), QRect(pgmedit::TwipsToPixels(96), pgmedit::TwipsToPixels(96),
                                       pgmedit::TwipsToPixels(540), pgmedit::TwipsToPixels(432)));
  EXPECT_EQ(picture->pixmap().size(), QSize(41, 32));
  for (QWidget* child : window_->findChildren<QWidget*>())
    EXPECT_EQ(child->focusPolicy() != Qt::NoFocus, child == picture) << child->objectName().toStdString();
}

TEST_F(FrmHelpATest, TheAccessCodeOpensTheViewerOnlyWithShiftCtrlAndAltHeldOnTheMainDigitKeys) {
  const struct {
    const char* name;
    std::vector<Key> keys;
    int loads;
  } cases[] = {
      {"the modifiers first, then the digits as Qt reports them with Shift",
       Join({kModifiersDown, {kShifted5, kShifted8, kShifted6}}), 1},
      {"digit keys reported as digits",
       {{Qt::Key_5, kAll, kMain5}, {Qt::Key_8, kAll, kMain8}, {Qt::Key_6, kAll, kMain6}}, 1},
      {"the keypad's digits",
       {{Qt::Key_5, kAll | Qt::KeypadModifier, kPad5}, {Qt::Key_8, kAll | Qt::KeypadModifier, kPad8},
        {Qt::Key_6, kAll | Qt::KeypadModifier, kPad6}}, 0},
      {"Shift and Ctrl alone",
       {{Qt::Key_Percent, Qt::ShiftModifier | Qt::ControlModifier, kMain5},
        {Qt::Key_Asterisk, Qt::ShiftModifier | Qt::ControlModifier, kMain8},
        {Qt::Key_AsciiCircum, Qt::ShiftModifier | Qt::ControlModifier, kMain6}}, 0},
      {"no modifier", {{Qt::Key_5, Qt::NoModifier, kMain5}, {Qt::Key_8, Qt::NoModifier, kMain8},
                       {Qt::Key_6, Qt::NoModifier, kMain6}}, 0},
      {"a foreign key between the digits", {kShifted5, {Qt::Key_A, kAll, 38}, kShifted8, kShifted6}, 1},
      {"a digit without the modifiers in between, then the code again",
       {kShifted5, kShifted8, {Qt::Key_6, Qt::NoModifier, kMain6}, kShifted6, kShifted5, kShifted8, kShifted6}, 1},
      {"the second digit twice", {kShifted5, kShifted8, kShifted8, kShifted6}, 0},
      {"the second digit twice, then the code from its first digit",
       {kShifted5, kShifted8, kShifted8, kShifted6, kShifted5, kShifted8, kShifted6}, 1},
      {"the last digit again after the code, then the whole code again",
       {kShifted5, kShifted8, kShifted6, kShifted6, kShifted5, kShifted8, kShifted6}, 2},
      {"the digits in another order", {kShifted8, kShifted5, kShifted6}, 0},
  };
  for (const auto& c : cases) {
    loads_ = 0;
    Press({{Qt::Key_Escape, Qt::NoModifier, 9}});  // a fresh start
    Press(c.keys);
    EXPECT_EQ(loads_, c.loads) << c.name;
  }
}

}  // namespace

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/platform/scripted_ui.h>

#include "session/dll_strings.h"
#include "session/equation_error_texts.h"
#include "session/key_filters.h"
#include "session/panel_text.h"
#include "session/session.h"

using namespace pgmedit;
namespace ui = prolarch::ui;

TEST(UpperCaseKeyAscii, CapitalisesOnlyTheLettersAToZInPlace) {
  const std::vector<std::pair<int16_t, int16_t>> cases = {
      {97, 65}, {122, 90}, {109, 77}, {96, 96}, {123, 123}, {65, 65}, {48, 48}, {224, 224}, {8, 8},
  };
  for (auto [typed, expected] : cases) {
    int16_t key = typed;
    EXPECT_EQ(UpperCaseKeyAscii(key), expected) << typed;
    EXPECT_EQ(key, expected) << typed;
  }
}

TEST(IsValidNumericKey, AcceptsTheDigitAndEditingKeysSilently) {
  ui::ScriptedUi script;
  std::vector<int16_t> accepted = {1, 8, 9, 12, 13, 37, 38, 39, 40, 46, 91, 144};
  for (int16_t code = 48; code <= 57; ++code) accepted.push_back(code);
  for (int16_t code = 96; code <= 105; ++code) accepted.push_back(code);
  for (int16_t code : accepted) EXPECT_EQ(IsValidNumericKey(script, code), -1) << code;
  EXPECT_TRUE(script.Calls().empty());
}

TEST(IsValidNumericKey, RefusesEveryOtherKeyWithTheDataEntryMessage) {
  // Shift, Ctrl, Alt, minus, decimal point, Home, End, a letter, keypad minus and point, F1...
  const std::vector<int16_t> refused = {16, 17, 18, 189, 190, 36, 35, 65, 109, 110, 112, 0, 47, 58, 106};
  for (int16_t code : refused) {
    ui::ScriptedUi script;
    EXPECT_EQ(IsValidNumericKey(script, code), 0) << code;
    ASSERT_EQ(script.Calls().size(), 1u) << code;
    const ui::MessageRequest& message = script.Calls()[0].message;
    EXPECT_EQ(message.text, "Invalid number.");
    EXPECT_EQ(message.title, "Data Entry");
    EXPECT_EQ(message.buttons, ui::Buttons::Ok);
    EXPECT_EQ(message.icon, ui::Icon::None);
    EXPECT_TRUE(message.keepInFront);
  }
}

TEST(NumericKeyDown, ModifiersAloneAndAltHeldPassWithoutAMessage) {
  prolarch::ui::ScriptedUi script;
  struct Case {
    int16_t key, shift;
    NumericKey verdict;
  };
  const Case cases[] = {
      {16, 1, NumericKey::Passed},   {17, 2, NumericKey::Passed},   {20, 0, NumericKey::Passed},
      {18, 4, NumericKey::Passed},   {65, 4, NumericKey::Passed},   {48, 0, NumericKey::Accepted},
      {65, 5, NumericKey::Refused},  {65, 0, NumericKey::Refused},  {49, 1, NumericKey::Accepted},
  };
  for (const Case& c : cases) EXPECT_EQ(NumericKeyDown(script, c.key, c.shift), c.verdict) << c.key << " " << c.shift;
  EXPECT_EQ(script.CallsOf(prolarch::ui::Call::Kind::Message).size(), 2u);  // the two refusals only
}

TEST(EquationErrorTexts, CbeCodesOneToThirteenHaveTextsAndOthersNone) {
  const std::vector<std::pair<int16_t, std::string>> cases = {
      {0, ""},
      {1, "Invalid CBE Equation."},
      {2, "Missing Left Parentheses in the CBE Equation."},
      {3, "Missing Right Parentheses in the CBE Equation."},
      {4, "CBE Software Zones are restricted to 1-240."},
      {5, "LIB addresses for QZ1190s are restricted from 1-4 in the CBE Equation."},
      {6, "LIB addresses for QX7391s are restricted from 1-10 in the CBE Equation."},
      {7, "Device addresses are restricted from 1-99 in the CBE Equation."},
      {8, "The CBE Equation is too long."},
      {9, "Invalid CBE Delay operator."},
      {10, "CBE Delay parameter too large."},
      {11, "Invalid CBE Control By Time Equation."},
      {12, "CBE start time can not precede stop time."},
      {13, "CBE start / stop time maximum exceeded."},
      {14, ""},
      {-1, ""},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(CbeErrorText(code), text) << code;
}

TEST(EquationErrorTexts, CcbeCodesWithoutATextOfTheirOwnAreInvalidEquations) {
  const std::vector<std::pair<int16_t, std::string>> cases = {
      {0, "Invalid CCBE Equation."},
      {1, "Invalid CCBE Operand."},
      {2, "Invalid CCBE Operator."},
      {3, "Invalid Zone specified in the CCBE Equation."},
      {4, "Invalid Node specified in the CCBE Equation."},
      {5, "Invalid CCBE NOT Equation."},
      {6, "Invalid CCBE Equation."},
      {9, "Space Required after Zone Number in  CCBE Equation."},
      {98, "Invalid Binary CCBE Equation."},
      {99, "Missing Equation Start parameter in CCBE Equation."},
      {100, "Invalid CCBE Equation."},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(CcbeErrorText(code), text) << code;
}

TEST(TrimDllString, DropsTheBlanksAndTheTerminator) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"      ", ""},
      {"", ""},
      {std::string("ABC\0   ", 7), "ABC"},
      {std::string("A B\0 ", 5), "A B"},
      {"ABC", "AB"},  // neither terminator nor blanks: the last letter goes
  };
  for (const auto& [buffer, text] : cases) EXPECT_EQ(TrimDllString(buffer), text);
}

TEST(PointWindowSlots, GivesSlotsOneToEightThenNoneAndAFreedSlotFirst) {
  PointWindowSlots slots;
  for (int16_t tag = 0; tag < 8; ++tag) EXPECT_EQ(slots.Alloc(tag), tag + 1);
  EXPECT_EQ(slots.Alloc(8), 0);
  EXPECT_EQ(slots.SlotOf(8), 0);
  slots.Free(2);  // the window in slot 3 closed
  EXPECT_EQ(slots.Alloc(12), 3);
  EXPECT_EQ(slots.SlotOf(12), 3);
  EXPECT_EQ(slots.Alloc(13), 0);
  slots.Free(4);
  slots.Free(1);
  EXPECT_EQ(slots.Alloc(14), 2);
  EXPECT_EQ(slots.Alloc(15), 5);
  EXPECT_EQ(slots.OpenTags(), (std::vector<int16_t>{0, 14, 12, 3, 15, 5, 6, 7}));
  // A node edit starts from slot 1 again.
  slots.Reset();
  EXPECT_EQ(slots.Alloc(20), 1);
  EXPECT_EQ(slots.Alloc(21), 0);  // no such tag
}

// The panel shows printable ASCII: a character beyond it (an accent, an ideograph, a symbol
// beyond 16 bits, a control character) is refused wherever it stands.
TEST(PanelText, OnlyTheCharactersThePanelShows) {
  struct Case {
    std::u16string text;
    bool accepted;
  };
  const Case cases[] = {
      {u"", true},          {u" ", true},        {u"~", true},         {u"NORTH WING 2 (A-B)", true},
      {u"\x1F", false},     {u"\x7F", false},    {u"CAF\u00C9", false}, {u"\u706B", false},
      {u"A\U0001F525", false}, {u"A\tB", false},  {u"\u00A0", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pgmedit::IsPanelText(c.text), c.accepted) << std::string(c.text.begin(), c.text.end());
  }
}

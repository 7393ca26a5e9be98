#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "points/annunciator_fields.h"
#include "points/equation_fields.h"
#include "points/point_panel_rules.h"
#include "session_fixture.h"

namespace {

using pgmedit::points::DeviceType;
using pgmedit::points::EquationBox;
using pgmedit::points::OptionBox;
using pgmedit::points::PointControls;
using pgmedit::points::Sensitivity;
using pgmedit::points::StoredPoint;

// A small catalogue: each type offers one thing.
DeviceType Type(int16_t id, bool logic, bool cbe, bool verify = false, bool silence = false, bool tracking = false,
                bool sensitivity = false, int16_t group = 0) {
  DeviceType type;
  type.typeId = id;
  type.logic = logic;
  type.cbe = cbe;
  type.verify = verify;
  type.silence = silence;
  type.tracking = tracking;
  type.sensitivity = sensitivity;
  type.group = group;
  return type;
}

TEST(PointControlsTest, TheTypeDecidesWhatIsShownEnabledAndFilled) {
  StoredPoint stored;
  stored.verifySilence = true;
  stored.dayNightWalk = true;
  stored.tracking = true;
  stored.sensitivity = 2;
  const OptionBox on{true, true, true};
  const OptionBox greyed{true, false, true};
  const OptionBox hiddenTicked{false, true, true};
  const OptionBox hiddenTickedGreyed{false, false, true};
  struct Case {
    const char* what;
    DeviceType type;
    bool forward, reverse, ccbe;
    OptionBox verify, silence, tracking, walktest, dayNight;
    bool sensitivity;
  };
  const std::vector<Case> cases = {
      {"forward CBE", Type(22, true, true), true, false, false, hiddenTickedGreyed, hiddenTickedGreyed,
       hiddenTickedGreyed, hiddenTickedGreyed, hiddenTickedGreyed, false},
      {"reverse zone with CCBE", Type(23, false, true), false, true, true, hiddenTickedGreyed, hiddenTickedGreyed,
       hiddenTickedGreyed, hiddenTickedGreyed, hiddenTickedGreyed, false},
      {"no CBE", Type(30, false, false), false, false, false, hiddenTickedGreyed, hiddenTickedGreyed,
       hiddenTickedGreyed, hiddenTickedGreyed, hiddenTickedGreyed, false},
      {"verify", Type(60, true, true, true), true, false, false, {true, false, true}, hiddenTickedGreyed,
       hiddenTickedGreyed, hiddenTickedGreyed, hiddenTickedGreyed, false},
      {"silence", Type(2, true, true, false, true), true, false, false, hiddenTickedGreyed, {true, false, true},
       hiddenTickedGreyed, hiddenTickedGreyed, hiddenTickedGreyed, false},
      {"tracking, changeable", Type(63, true, true, false, false, true), true, false, false, hiddenTicked,
       hiddenTicked, on, hiddenTicked, hiddenTicked, false},
      {"tracking, greyed", Type(41 + 1, true, true, false, false, true), true, false, false, hiddenTickedGreyed,
       hiddenTickedGreyed, greyed, hiddenTickedGreyed, hiddenTickedGreyed, false},
      {"walk test", Type(1, true, true, false, false, false, false, 5), true, false, false, hiddenTickedGreyed,
       hiddenTickedGreyed, hiddenTickedGreyed, {true, false, true}, hiddenTickedGreyed, false},
      {"walk-test group without walk test", Type(7, true, true, false, false, false, false, 5), true, false, false,
       hiddenTickedGreyed, hiddenTickedGreyed, hiddenTickedGreyed, hiddenTickedGreyed, hiddenTickedGreyed, false},
      {"day/night", Type(5, true, true, false, false, false, false, 1), true, false, false, hiddenTickedGreyed,
       hiddenTickedGreyed, hiddenTickedGreyed, hiddenTickedGreyed, {true, false, true}, false},
      {"sensitivity", Type(64, true, true, false, false, false, true), true, false, false, hiddenTicked, hiddenTicked,
       hiddenTicked, hiddenTicked, hiddenTicked, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PointControls controls;  // the panel is hidden while a point opens
    pgmedit::points::ConfigurePointControls(controls, &c.type, stored);
    EXPECT_EQ(controls.forwardBox, c.forward);
    EXPECT_EQ(controls.reverseBox, c.reverse);
    EXPECT_EQ(controls.ccbeBox, c.ccbe);
    EXPECT_EQ(controls.verify.shown, c.verify.shown);
    EXPECT_EQ(controls.silence.shown, c.silence.shown);
    EXPECT_EQ(controls.tracking, c.tracking);
    EXPECT_EQ(controls.walktest.shown, c.walktest.shown);
    EXPECT_EQ(controls.dayNight.shown, c.dayNight.shown);
    EXPECT_TRUE(controls.verify.ticked && controls.silence.ticked && controls.walktest.ticked && controls.dayNight.ticked);
    EXPECT_EQ(controls.sensitivityShown, c.sensitivity);
    EXPECT_EQ(controls.sensitivity, Sensitivity::Low);
  }
  for (int16_t noWalk : {7, 10, 15, 52}) {
    PointControls controls;
    const DeviceType type = Type(noWalk, true, true, false, false, false, false, 6);
    pgmedit::points::ConfigurePointControls(controls, &type, stored);
    EXPECT_FALSE(controls.walktest.shown) << noWalk;
  }
  for (int16_t tracked : {3, 11, 27, 41, 56, 63, 64, 70, 71, 72}) {
    PointControls controls;
    const DeviceType type = Type(tracked, true, true, false, false, true);
    pgmedit::points::ConfigurePointControls(controls, &type, stored);
    EXPECT_TRUE(controls.tracking.enabled) << tracked;
  }
}

TEST(PointControlsTest, SensitivityShowsHighLowOrMedium) {
  const std::vector<std::pair<int16_t, Sensitivity>> cases = {
      {1, Sensitivity::High}, {2, Sensitivity::Low}, {0, Sensitivity::Medium}, {3, Sensitivity::Medium}};
  const DeviceType type = Type(60, true, true, true, false, false, true);
  for (const auto& [stored, shown] : cases) {
    StoredPoint point;
    point.sensitivity = stored;
    PointControls controls;
    pgmedit::points::ConfigurePointControls(controls, &type, point);
    EXPECT_EQ(controls.sensitivity, shown) << stored;
  }
}

TEST(PointControlsTest, ATypeChangeKeepsWhatStaysOnScreenAndFillsWhatAppears) {
  StoredPoint stored;
  stored.verifySilence = true;
  stored.sensitivity = 1;
  const DeviceType verifying = Type(60, true, true, true, false, false, true);
  const DeviceType alsoVerifying = Type(61, true, true, true, false, false, true);
  const DeviceType silencing = Type(2, true, true, false, true);
  PointControls controls;
  pgmedit::points::ConfigurePointControls(controls, &verifying, stored);
  controls.panelShown = true;
  controls.verify.ticked = false;  // the user's change
  controls.sensitivity = Sensitivity::Low;
  pgmedit::points::ConfigurePointControls(controls, &alsoVerifying, stored);
  EXPECT_FALSE(controls.verify.ticked);
  EXPECT_EQ(controls.sensitivity, Sensitivity::Low);
  pgmedit::points::ConfigurePointControls(controls, &silencing, stored);
  EXPECT_TRUE(controls.silence.shown);
  EXPECT_TRUE(controls.silence.ticked) << "filled from the stored row as it appears";
  EXPECT_FALSE(controls.verify.shown);
  EXPECT_FALSE(controls.verify.ticked) << "a hidden box keeps its last value";
}

TEST(PointControlsTest, StoredRowsOutsideThePanelsExpectationsShowSafely) {
  StoredPoint stored;
  stored.typeId = 99;
  const std::vector<DeviceType> types = {Type(22, true, true), Type(23, false, true)};
  const DeviceType* type = pgmedit::points::FindType(types, stored.typeId);
  EXPECT_EQ(type, nullptr);
  const auto content = pgmedit::points::ShowPointContent(stored, type, false);
  EXPECT_FALSE(content.typeId.has_value()) << "no type shown; Install is refused until one is chosen";
  EXPECT_EQ(content.reverse, "OR()") << "an empty CBE shows as the empty form of its kind";
  EXPECT_EQ(content.forward, "()");
  PointControls controls;
  pgmedit::points::ConfigurePointControls(controls, type, stored);
  EXPECT_FALSE(controls.forwardBox || controls.reverseBox || controls.ccbeBox || controls.verify.shown);

  stored.cbe = "(Z1)";
  const auto forward = pgmedit::points::ShowPointContent(stored, &types[0], true);
  EXPECT_EQ(forward.forward, "(Z1)");
  EXPECT_EQ(forward.reverse, "OR()");
  EXPECT_FALSE(forward.cancelEnabled);
  const auto reverse = pgmedit::points::ShowPointContent(stored, &types[1], false);
  EXPECT_EQ(reverse.forward, "()");
  EXPECT_EQ(reverse.reverse, "(Z1)");
  EXPECT_TRUE(reverse.cancelEnabled);
}

class AnnunciatorFieldsTest : public SessionTest {};

TEST_F(AnnunciatorFieldsTest, PairsPassOrGiveTheThreeLines) {
  const std::vector<std::pair<std::string, std::string>> passing = {{"0", "0"}, {"32", "64"}, {"1", "1"}, {"", ""}};
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"0", "5"}, {"5", "0"}, {"33", "1"}, {"1", "65"}, {"", "3"}};
  for (const auto& [panel, point] : passing) EXPECT_FALSE(pgmedit::points::ValidateAnnunciatorFields(script_, panel, point)) << panel << "/" << point;
  EXPECT_TRUE(MessageTexts().empty());
  for (const auto& [panel, point] : refused) EXPECT_TRUE(pgmedit::points::ValidateAnnunciatorFields(script_, panel, point)) << panel << "/" << point;
  const auto calls = script_.CallsOf(prolarch::ui::Call::Kind::Message);
  ASSERT_EQ(calls.size(), refused.size());
  EXPECT_EQ(calls[0].message.text,
            "Annunciator Panel must be between 1 and 32,\rAnnunciator Point must be between 1 and 64\rOr if there is "
            "no associated Annunciator then both must be 0");
  EXPECT_EQ(calls[0].message.title, "Error");
  EXPECT_EQ(calls[0].message.buttons, prolarch::ui::Buttons::OkCancel);
}

TEST_F(AnnunciatorFieldsTest, ModifierKeysPassAndLettersOrPastedTextAreRefused) {
  for (int16_t key : {16, 17, 18, 20, 48, 57, 8, 46})
    EXPECT_TRUE(pgmedit::points::AnnunciatorKeyAccepted(script_, key, 0)) << key;
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_FALSE(pgmedit::points::AnnunciatorKeyAccepted(script_, 65, 0));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Invalid number."});
  EXPECT_TRUE(pgmedit::points::AnnunciatorTextAccepted("12"));
  EXPECT_TRUE(pgmedit::points::AnnunciatorTextAccepted(""));
  EXPECT_FALSE(pgmedit::points::AnnunciatorTextAccepted("1a"));
  EXPECT_FALSE(pgmedit::points::AnnunciatorTextAccepted("-1"));
}

TEST_F(AnnunciatorFieldsTest, TheFreePointsAreTheInstalledOnesNoPointShowsForTheType) {
  auto& db = OpenDatabase();
  session_.Edit.Current = {1, 1};
  // Annunciator 1 has points 1 (type 1) and 2 (type 2), both shown by a point of the node; point 3
  // takes annunciator type 33, on which the types 5, 6 and 8 show.
  db.Execute("INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID]) "
             "VALUES (1, 1, 1, 3, 33), (1, 1, 1, 4, 33), (1, 1, 3, 1, 33)");
  EXPECT_EQ(pgmedit::points::FreeAnnunciatorPoints(session_.Databases, session_.Edit, 1, 5),
            (std::vector<int16_t>{3, 4}));
  EXPECT_TRUE(pgmedit::points::FreeAnnunciatorPoints(session_.Databases, session_.Edit, 1, 1).empty());
  EXPECT_TRUE(pgmedit::points::FreeAnnunciatorPoints(session_.Databases, session_.Edit, 3, 5).empty())
      << "annunciator 3 is not installed";
  db.Execute("UPDATE [QX7391 Device Data] SET [Annunciator Panel Map] = 1, [Annunciator Point Map] = 3 "
             "WHERE [NetworkID] = 1 AND [Node ID] = 1 AND [Loop ID] = 2");
  EXPECT_EQ(pgmedit::points::FreeAnnunciatorPoints(session_.Databases, session_.Edit, 1, 5), (std::vector<int16_t>{4}));
}

class EquationFieldsTest : public SessionTest {
protected:
  pgmedit::LibraryLoader libraries_{script_, PROLARCH_LIBRARY_FOLDER};
  pgmedit::points::EquationFields fields_{libraries_, script_};
};

TEST_F(EquationFieldsTest, LeavingABoxChecksItsTextWithTheRealLibrary) {
  struct Case {
    EquationBox box;
    std::string typed;
    std::string text;     // the box afterwards
    std::string message;  // empty: it passes
  };
  const std::vector<Case> cases = {
      {EquationBox::Forward, "", "()", ""},
      {EquationBox::Reverse, "", "OR()", ""},
      {EquationBox::Forward, "(", "(", "Missing Right Parentheses in the CBE Equation."},
      {EquationBox::Forward, "(Z1 L10D5)", "(Z1 L10D5)", ""},
      {EquationBox::Reverse, "OR(Z2)", "OR(Z2)", ""},
      {EquationBox::Forward, "(Z1" + std::string(397, ' ') + ")", "(Z1" + std::string(397, ' ') + ")",
       "The CBE Equation is too long."},
      {EquationBox::Ccbe, "(", "()", ""},
      {EquationBox::Ccbe, "", "()", ""},
      {EquationBox::Ccbe, "OR(N1Z5 N2Z6)", "OR(N1Z5 N2Z6)", ""},
      {EquationBox::Ccbe, "OR(Z5)", "OR(Z5)", "Invalid CCBE Operand."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const size_t before = MessageTexts().size();
    fields_.Enter(c.box);
    const auto outcome = fields_.Leave(c.box, c.typed);
    EXPECT_EQ(outcome.text, c.text);
    EXPECT_EQ(fields_.Pending(c.box), !c.message.empty());
    EXPECT_EQ(outcome.refocus, !c.message.empty());
    const auto calls = script_.CallsOf(prolarch::ui::Call::Kind::Message);
    ASSERT_EQ(calls.size() - before, c.message.empty() ? 0u : 1u);
    if (!c.message.empty()) {
      EXPECT_EQ(calls.back().message.icon, prolarch::ui::Icon::Exclamation);
      EXPECT_EQ(calls.back().message.title, c.box == EquationBox::Ccbe ? "CCBE Error" : "CBE Error");
      EXPECT_EQ(calls.back().message.text, c.message);
    }
  }
}

TEST_F(EquationFieldsTest, WithoutTheLibraryACbeBoxStaysPendingAndTheCcbeBoxSaysWhy) {
  std::ofstream(Path("libqx7391.so")) << "not a library";
  pgmedit::LibraryLoader missing(script_, Path(""));
  pgmedit::points::EquationFields fields(missing, script_);
  fields.Enter(EquationBox::Forward);
  EXPECT_FALSE(fields.Leave(EquationBox::Forward, "(Z1)").refocus);
  EXPECT_TRUE(fields.Pending(EquationBox::Forward));
  const size_t noticed = MessageTexts().size();
  EXPECT_LE(noticed, 1u) << "at most the loader's one notice of what is missing";
  for (const auto& text : MessageTexts()) EXPECT_NE(text.find("libqx7391.so"), std::string::npos);

  fields.Enter(EquationBox::Ccbe);
  fields.Leave(EquationBox::Ccbe, "OR(Z1)");
  EXPECT_TRUE(fields.Pending(EquationBox::Ccbe));
  const auto texts = MessageTexts();
  ASSERT_EQ(texts.size(), noticed + 2);
  EXPECT_EQ(texts[noticed], "Error in CCBE_EQUATION");
  EXPECT_NE(texts[noticed + 1].find("libqx7391.so"), std::string::npos);
}

}  // namespace

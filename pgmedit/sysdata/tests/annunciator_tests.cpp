// The annunciator page: annunciators installed and labelled, point types written at once, the
// DIALCOM's reserved points, check marks, and rows the page cannot show.
#include <string>

#include <gtest/gtest.h>

#include "sys_data_fixture.h"

using namespace pgmedit::sysdata;

namespace {

class AnnunciatorTest : public SysDataTest {
protected:
  int64_t Annunciators(int id) {
    return Count("SELECT COUNT(*) FROM [QX7391 Annunciators] WHERE [NetworkID] = 1 AND [Node ID] = 1 AND "
                 "[Annunciator ID] = " + std::to_string(id));
  }
  int64_t Points(int annunciator) {
    return Count("SELECT COUNT(*) FROM [QX7391 Annunciator Points] WHERE [NetworkID] = 1 AND [Node ID] = 1 AND "
                 "[Annunciator ID] = " + std::to_string(annunciator));
  }
};

TEST_F(AnnunciatorTest, InstallingRemovingAndReinstallingAnAnnunciator) {
  Exec("INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID]) "
       "VALUES (1, 1, 5, 3, 32)");
  Open();
  rules_->AnnunciatorPage().AnnunInstClicked(4, true);
  EXPECT_EQ(Annunciators(5), 1);
  rules_->AnnunciatorPage().AnnunInstClicked(4, false);
  EXPECT_EQ(Annunciators(5), 0);
  EXPECT_EQ(Points(5), 1);  // its points stay and come back with it
  rules_->AnnunciatorPage().AnnunInstClicked(4, true);
  EXPECT_EQ(Annunciators(5), 1);
  rules_->AnnunciatorPage().AnnunInstClicked(0, true);  // A01 has its row: nothing added
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [QX7391 Annunciators] WHERE [NetworkID] = 1 AND [Annunciator ID] = 1 AND "
                  "[Label] = 'FRONT'"),
            1);
  EXPECT_TRUE(rules_->AnnunciatorPage().Annunciators()[4].installed);
}

TEST_F(AnnunciatorTest, TheDialcomAddressDisablesTheFirstEightPointsOfItsAnnunciatorOnly) {
  Exec("UPDATE [QX7391 System Data] SET [DIALCOM Address] = 3 WHERE [NetworkID] = 1 AND [Node ID] = 1");
  Open();
  for (const int16_t index : {2, 3}) {
    rules_->AnnunciatorPage().OpenAnnunPage(index);
    ASSERT_TRUE(rules_->AnnunciatorPage().Page().has_value());
    for (size_t point = 0; point < 64; ++point)
      EXPECT_EQ(rules_->AnnunciatorPage().Page()->points[point].enabled, index != 2 || point >= 8) << index << " " << point;
    rules_->AnnunciatorPage().DonePanelPoints("");
  }
}

TEST_F(AnnunciatorTest, ChoosingATypeWritesThePointAtOnce) {
  Open();
  rules_->AnnunciatorPage().OpenAnnunPage(1);  // A02 "BACK" holds point 1
  EXPECT_EQ(rules_->AnnunciatorPage().Page()->panelNumber, "Panel 2");
  EXPECT_TRUE(rules_->AnnunciatorPage().Page()->points[0].installed);
  const PointSelection p17 = rules_->AnnunciatorPage().SelectPoint(16);
  EXPECT_EQ(p17.topTwips, 120);
  EXPECT_EQ(p17.leftTwips, 4400);
  EXPECT_EQ(p17.listPosition, 0);
  EXPECT_EQ(p17.selectedAnnun, "A 2 - P 17");
  EXPECT_EQ(rules_->AnnunciatorPage().SelectPoint(31).topTwips, 3720);
  rules_->AnnunciatorPage().ChooseType(6);  // "Ann Zone    " for P32
  EXPECT_EQ(Count("SELECT [Type ID] FROM [QX7391 Annunciator Points] WHERE [Annunciator ID] = 2 AND [Point ID] = 32"),
            32);
  EXPECT_TRUE(rules_->AnnunciatorPage().Page()->points[31].installed);
  EXPECT_EQ(rules_->AnnunciatorPage().Page()->points[31].typeText, "Ann Zone    ");
  rules_->AnnunciatorPage().ChooseType(0);  // "Not Installd"
  EXPECT_EQ(Points(2), 1);
  EXPECT_FALSE(rules_->AnnunciatorPage().Page()->points[31].installed);
}

TEST_F(AnnunciatorTest, TheLabelIsSavedOnlyByOkAndOnlyForAnInstalledAnnunciator) {
  Open();
  rules_->AnnunciatorPage().OpenAnnunPage(4);  // A05, not installed
  EXPECT_FALSE(rules_->AnnunciatorPage().LabelMayBeTyped());
  EXPECT_EQ(MessageTexts().back(), "You must install the Annunciator Panel before adding a label");
  rules_->AnnunciatorPage().DonePanelPoints("GARAGE");
  EXPECT_EQ(Annunciators(5), 0);
  EXPECT_FALSE(rules_->AnnunciatorPage().Page().has_value());

  rules_->AnnunciatorPage().OpenAnnunPage(0);
  EXPECT_TRUE(rules_->AnnunciatorPage().LabelMayBeTyped());
  rules_->AnnunciatorPage().HideAnnunPage();  // the tab chosen again: no label saved
  EXPECT_EQ(rules_->AnnunciatorPage().Annunciators()[0].label, "FRONT");
  rules_->AnnunciatorPage().OpenAnnunPage(0);
  // The program check closes an open page the same way, through Done_Panel_Points_Click.
  rules_->AnnunciatorPage().DonePanelPoints("MAIN ENTRANCE");
  EXPECT_FALSE(rules_->AnnunciatorPage().Page().has_value());
  EXPECT_EQ(rules_->AnnunciatorPage().Annunciators()[0].label, "MAIN ENTRANCE");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [QX7391 Annunciators] WHERE [Label] = 'MAIN ENTRANCE'"), 1);
}

TEST_F(AnnunciatorTest, PointRowsThePageCannotShowAreLeftAloneAndErrorsAreMarked) {
  Exec("INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID]) "
       "VALUES (1, 1, 1, 0, 32), (1, 1, 1, 65, 32), (1, 1, 1, 10, 99), (1, 1, 1, 11, 200)");
  Exec("INSERT INTO AnnunciatorErrors ([NetworkID], [Node ID], [Annun ID], [Annun Point ID]) VALUES (1, 1, 1, 10)");
  Open();
  const auto before = NodeRows();
  rules_->AnnunciatorPage().OpenAnnunPage(0);
  const auto& points = rules_->AnnunciatorPage().Page()->points;
  EXPECT_EQ(std::count_if(points.begin(), points.end(), [](const AnnunPoint& p) { return p.installed; }), 4);
  EXPECT_TRUE(points[9].installed);
  EXPECT_EQ(points[9].listPosition, 0);  // a type without a list entry opens the list on "Not Installd"
  EXPECT_TRUE(points[9].hasErrors);
  EXPECT_FALSE(points[10].hasErrors);
  EXPECT_EQ(points[10].typeText, "");
  rules_->AnnunciatorPage().DonePanelPoints("FRONT");
  EXPECT_EQ(NodeRows(), before);
}

TEST_F(AnnunciatorTest, ARefusedPointWriteIsToldAndThePageShowsTheDatabase) {
  RefuseEveryRow("QX7391 Annunciator Points");
  Open();
  rules_->AnnunciatorPage().OpenAnnunPage(0);
  rules_->AnnunciatorPage().SelectPoint(5);
  rules_->AnnunciatorPage().ChooseType(1);
  EXPECT_FALSE(rules_->AnnunciatorPage().Page()->points[5].installed);
  EXPECT_EQ(Points(1), 2);
  EXPECT_EQ(MessageTexts().back().rfind("Annun_Combo_Click: 3316 ", 0), 0u);
}

}  // namespace

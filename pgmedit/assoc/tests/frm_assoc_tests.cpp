#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <QTreeWidget>

#include <prolarch/platform/qt_test_app.h>

#include "identity/program_identity.h"
#include "assoc/frm_assoc.h"
#include "assoc/point_lookup_rules.h"
#include "assoc_fixture.h"
#include "host/qt_window_host.h"
#include "host/twips.h"
#include "session_fixture.h"

namespace {

using pgmedit::EditorWindow;
using pgmedit::WindowId;
using namespace assoc_fixture;

class FrmAssocTest : public SessionTest {
protected:
  void SetUp() override {
    prolarch::ui::TestApplication();
    FillNode(OpenDatabase(false));
    session_.Edit.Current = {1, 1};
    session_.ProgramCheck.ChecksUpToDate = pgmedit::CheckState::UpToDate;
    main_ = std::make_unique<QMainWindow>();
    frame_ = new QMdiArea(main_.get());
    main_->setCentralWidget(frame_);
    main_->resize(900, 700);
    main_->show();
    qtHost_ = std::make_unique<pgmedit::QtWindowHost>(frame_, main_.get());
    qtHost_->Register(EditorWindow::frmAssoc, [this](const WindowId&) { return new frmAssoc(session_); });
    lookups_.emplace(session_.Databases, session_.Edit, session_.ProgramCheck, *qtHost_, script_);
  }
  void TearDown() override {
    qtHost_.reset();
    main_.reset();
  }

  frmAssoc* Tree() const { return qtHost_->FindAs<frmAssoc>(WindowId::Of(EditorWindow::frmAssoc)); }
  // Lets the build run to its end.
  void Settle() {
    for (int turns = 0; Tree() && Tree()->Building() && turns < 1000; ++turns) QApplication::processEvents();
    ASSERT_TRUE(!Tree() || !Tree()->Building());
  }
  template <typename Control>
  Control* Find(const char* name) const {
    return Tree()->findChild<Control*>(QString::fromLatin1(name));
  }
  // The tree's items as "text" lines, two blanks deeper per level, with "+" for an item with an icon.
  std::vector<std::string> Items() const {
    std::vector<std::string> lines;
    std::function<void(QTreeWidgetItem*, int)> add = [&](QTreeWidgetItem* item, int depth) {
      lines.push_back(std::string(depth * 2, ' ') + item->text(0).toStdString() + (item->icon(0).isNull() ? "" : "+"));
      for (int i = 0; i < item->childCount(); ++i) add(item->child(i), depth + 1);
    };
    auto* tree = Find<QTreeWidget>("TreeView1");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) add(tree->topLevelItem(i), 0);
    return lines;
  }

  std::unique_ptr<QMainWindow> main_;
  QMdiArea* frame_ = nullptr;
  std::unique_ptr<pgmedit::QtWindowHost> qtHost_;
  std::optional<pgmedit::assoc::PointLookupRules> lookups_;
};

TEST_F(FrmAssocTest, TheForwardLookupOpensTheTreeShowsItsRootAndAClickSwapsThePanels) {
  AddRows(*session_.Databases.MainDb.db, {{D1, Z1, 1}, {M1, Z1, 2}});
  ASSERT_EQ(lookups_->FindAssociationsFwd({1, 1, pgmedit::PointType::Detector}),
            pgmedit::assoc::LookupOutcome::TreeShown);
  ASSERT_NE(Tree(), nullptr);
  EXPECT_EQ(Tree()->windowTitle().toStdString(), "Associations Forward");
  EXPECT_EQ(Tree()->HelpContext(), pgmedit::help::kAssociationTree);
  EXPECT_EQ(Tree()->size(), QSize(pgmedit::TwipsToPixels(7320), pgmedit::TwipsToPixels(4716 - 384)));
  Settle();
  EXPECT_EQ(Items(), (std::vector<std::string>{"L01D01+", "  A01P01+", "  Z001+", "    L01M01+", "      A01P02+"}));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // The root's details show at the end of the build.
  EXPECT_TRUE(Find<QFrame>("Device_Box")->isVisible());
  EXPECT_FALSE(Find<QFrame>("Annun_Box")->isVisible());
  EXPECT_EQ(Find<QLabel>("lblPoint")->text().toStdString(), "L01D01");
  EXPECT_EQ(Find<QLabel>("Label1_1")->text().toStdString(), "LOBBY");

  auto* tree = Find<QTreeWidget>("TreeView1");
  QTreeWidgetItem* annun = tree->topLevelItem(0)->child(0);
  tree->setCurrentItem(annun);
  EXPECT_FALSE(Find<QFrame>("Device_Box")->isVisible());
  EXPECT_TRUE(Find<QFrame>("Annun_Box")->isVisible());
  EXPECT_EQ(Find<QListWidget>("lstAnnunDetectors")->count(), 1);
  // The panels stay inside the window.
  for (const char* box : {"Device_Box", "Annun_Box"})
    EXPECT_TRUE(Tree()->rect().contains(Find<QFrame>(box)->geometry())) << box;
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());

  // The details follow the current item when the arrow keys move it.
  tree->setFocus();
  QTest::keyClick(tree, Qt::Key_Down);
  EXPECT_EQ(tree->currentItem()->text(0).toStdString(), "Z001");
  EXPECT_TRUE(Find<QFrame>("Device_Box")->isVisible());
  EXPECT_EQ(Find<QLabel>("lblPoint")->text().toStdString(), "Z001");

  // A root whose only child is its annunciator point stays collapsed.
  lookups_->FindAssociationsFwd({1, 1, pgmedit::PointType::Module});
  Settle();
  EXPECT_EQ(Items(), (std::vector<std::string>{"L01M01+", "  A01P02+"}));
  EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
}

TEST_F(FrmAssocTest, ASecondRequestReplacesTheBuildAndClosingDuringABuildEndsIt) {
  AddRows(*session_.Databases.MainDb.db, {{D1, Z1, 1}, {M1, Z1, 2}, {Z2, D2, 2}});
  lookups_->FindAssociationsFwd({1, 1, pgmedit::PointType::Detector});
  QApplication::processEvents();
  lookups_->FindAssociationsRev({0, 2, pgmedit::PointType::Zone});
  Settle();
  EXPECT_EQ(Tree()->windowTitle().toStdString(), "Associations Reverse");
  EXPECT_EQ(Items(), (std::vector<std::string>{"Z002+", "  L01D02+"}));

  lookups_->FindAssociationsFwd({1, 1, pgmedit::PointType::Detector});
  EXPECT_TRUE(Tree()->Building());
  EXPECT_TRUE(qtHost_->Close(WindowId::Of(EditorWindow::frmAssoc)));
  for (int turns = 0; turns < 20; ++turns) QApplication::processEvents();
  EXPECT_EQ(Tree(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A point reached along a second path is drawn as a repeat, and opens to its children once the
// tree is whole.
TEST_F(FrmAssocTest, ARepeatIsMarkedAndOpensWhenTheUserExpandsIt) {
  AddRows(*session_.Databases.MainDb.db, {{D1, Z1, 1}, {D1, Z3, 1}, {M1, Z1, 2}, {M1, Z3, 2}});
  lookups_->FindAssociationsFwd({1, 1, pgmedit::PointType::Detector});
  Settle();
  EXPECT_EQ(Items(), (std::vector<std::string>{"L01D01+", "  A01P01+", "  Z001+", "    L01M01+", "      A01P02+",
                                               "  Z003+", "    L01M01  (see above)+"}));
  auto* tree = Find<QTreeWidget>("TreeView1");
  QTreeWidgetItem* repeat = tree->topLevelItem(0)->child(2)->child(0);
  EXPECT_TRUE(repeat->font(0).italic());
  EXPECT_EQ(repeat->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  repeat->setExpanded(true);
  ASSERT_EQ(repeat->childCount(), 1);
  EXPECT_EQ(repeat->child(0)->text(0).toStdString(), "A01P02");
}

}  // namespace

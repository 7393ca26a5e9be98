#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <prolarch/platform/qt_test_app.h>
#include <prolarch/platform/qt_test_focus.h>

#include "diagnostics/frm_diagnostics.h"
#include "diagnostics_fixture.h"
#include "host/qt_window_host.h"
#include "host/twips.h"
#include "session_fixture.h"

namespace {

using namespace diagnostics_fixture;
using pgmedit::EditorWindow;
using pgmedit::WindowId;
using pgmedit::diagnostics::DiagnosticLists;
using prolarch::ui::TabOrder;

class FrmDiagnosticsTest : public SessionTest {
protected:
  void SetUp() override {
    prolarch::ui::TestApplication();
    std::setlocale(LC_TIME, "C");
    AddDiagnostics(OpenDatabase(false));
    host_ = std::make_unique<pgmedit::QtWindowHost>(nullptr, nullptr);
    host_->Register(EditorWindow::frmDiagnostics,
                    [this](const WindowId&) { return new frmDiagnostics(session_, script_); });
    host_->Open(WindowId::Of(EditorWindow::frmDiagnostics));
    window_ = host_->Widget(WindowId::Of(EditorWindow::frmDiagnostics));
    viewer_ = host_->FindAs<pgmedit::DiagnosticsViewer>(WindowId::Of(EditorWindow::frmDiagnostics));
  }
  void TearDown() override { host_.reset(); }

  template <typename Control>
  Control* Find(const QString& name) const {
    auto* control = window_->findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
  }
  Counters ShownCounters() const {
    Counters shown;
    for (int i = 0; i < pgmedit::diagnostics::kCounters; ++i)
      shown[i] = Find<QLabel>(QStringLiteral("lblDiagNumbers_%1").arg(i))->text().toStdString();
    return shown;
  }
  // The lists' rows, each row's columns joined by tabs.
  Lists ShownLists() const {
    Lists shown;
    for (size_t i = 0; i < shown.size(); ++i) {
      auto* list = Find<QTreeWidget>(QString::fromStdString(DiagnosticLists()[i].control));
      for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QStringList columns;
        for (int column = 0; column < list->columnCount(); ++column) columns << list->topLevelItem(row)->text(column);
        shown[i].push_back(columns.join(QLatin1Char('\t')).toStdString());
      }
    }
    return shown;
  }

  std::unique_ptr<pgmedit::QtWindowHost> host_;
  QWidget* window_ = nullptr;
  pgmedit::DiagnosticsViewer* viewer_ = nullptr;
};

TEST_F(FrmDiagnosticsTest, TheViewerOpensAtItsSizeWithItsCaptionControlsAndTabOrder) {
  ASSERT_NE(window_, nullptr);
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Diagnostics"));
  EXPECT_EQ(window_->size(), QSize(pgmedit::TwipsToPixels(frmDiagnostics::kWidth),
                                   pgmedit::TwipsToPixels(frmDiagnostics::kHeight)));
  EXPECT_EQ(Find<QLabel>(QStringLiteral("lblDiag_25"))->text(), QStringLiteral("Node ID:"));
  EXPECT_EQ(Find<QLabel>(QStringLiteral("lblDiag_26"))->text(), QStringLiteral("Network ID:"));
  EXPECT_EQ(Find<QComboBox>(QStringLiteral("cmbDiagNetworkNum"))->currentText(), QStringLiteral("0"));
  EXPECT_EQ(Find<QComboBox>(QStringLiteral("cmbDiagNodes"))->currentText(), QString());
  const QRect frame = window_->rect();
  for (int i = 0; i < pgmedit::diagnostics::kCounters; ++i) {
    auto* caption = Find<QLabel>(QStringLiteral("lblDiag_%1").arg(i));
    auto* value = Find<QLabel>(QStringLiteral("lblDiagNumbers_%1").arg(i));
    EXPECT_EQ(caption->text().toStdString(), pgmedit::diagnostics::Counters()[i].caption);
    EXPECT_TRUE(value->text().isEmpty());
    // Each caption fits its place, beside its value on the same row, inside the window.
    EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width()) << i;
    EXPECT_EQ(caption->y(), value->y());
    EXPECT_EQ(caption->geometry().right() + 1, value->x());
    EXPECT_TRUE(frame.contains(value->geometry())) << i;
  }
  auto* tabs = Find<QTabWidget>(QStringLiteral("tabDiagnostic"));
  ASSERT_EQ(tabs->count(), pgmedit::diagnostics::kDiagnosticLists);
  EXPECT_TRUE(frame.contains(tabs->geometry()));
  for (int i = 0; i < tabs->count(); ++i) {
    const auto& definition = DiagnosticLists()[static_cast<size_t>(i)];
    EXPECT_EQ(tabs->tabText(i).toStdString(), definition.tab);
    auto* list = Find<QTreeWidget>(QString::fromStdString(definition.control));
    ASSERT_EQ(list->columnCount(), static_cast<int>(definition.columns.size()));
    for (int column = 0; column < list->columnCount(); ++column)
      EXPECT_EQ(list->headerItem()->text(column).toStdString(), definition.columns[column].header);
  }
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Reboot Times"));
  // The nine tabs stand side by side, without scroll buttons.
  EXPECT_LE(tabs->tabBar()->sizeHint().width(), tabs->width());
  EXPECT_EQ(TabOrder(Find<QComboBox>(QStringLiteral("cmbDiagNodes"))),
            (std::vector<std::string>{"cmbDiagNodes", "cmbDiagNetworkNum", "tabDiagnostic", "qt_tabwidget_tabbar", "fplstCbeErrors"}));
}

TEST_F(FrmDiagnosticsTest, APickAndEveryKeystrokeLoadTheNodeButTheNodesAddedLoadNothing) {
  ASSERT_NE(viewer_, nullptr);
  viewer_->AddDiagnosticNode("1");
  viewer_->AddDiagnosticNode("12");
  auto* nodes = Find<QComboBox>(QStringLiteral("cmbDiagNodes"));
  EXPECT_EQ(nodes->count(), 2);
  EXPECT_EQ(nodes->currentIndex(), -1);
  EXPECT_TRUE(nodes->currentText().isEmpty());
  EXPECT_TRUE(MessageTexts().empty());

  emit nodes->activated(0);
  EXPECT_EQ(ShownCounters(), NodeOneCounters());
  EXPECT_EQ(ShownLists(), NodeOneLists());
  EXPECT_TRUE(MessageTexts().empty());

  nodes->lineEdit()->clear();
  // A message takes the focus from the typed text, which ends its edit.
  script_.onCall = [nodes](const prolarch::ui::Call&) { emit nodes->lineEdit()->editingFinished(); };
  QTest::keyClicks(nodes->lineEdit(), "12");
  script_.onCall = nullptr;
  // Node 1 loaded at the first key, node 12 at the second, without its counters.
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"No diagnostic record data exists for this node in the current database."});
  EXPECT_EQ(ShownCounters(), Counters{});
  EXPECT_EQ(ShownLists(), NodeTwelveLists());
  EXPECT_EQ(nodes->count(), 2);

  // The network box changes nothing.
  QTest::keyClicks(Find<QComboBox>(QStringLiteral("cmbDiagNetworkNum"))->lineEdit(), "5");
  EXPECT_EQ(ShownLists(), NodeTwelveLists());
  EXPECT_EQ(MessageTexts().size(), 1u);
}

}  // namespace

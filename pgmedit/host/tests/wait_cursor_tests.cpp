#include <stdexcept>

#include <gtest/gtest.h>
#include <QApplication>

#include <prolarch/platform/qt_test_app.h>

#include "host/wait_cursor.h"

namespace {

bool Waiting() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::WaitCursor;
}

TEST(WaitCursor, ShownWhileTheWorkRunsAndPutBackHoweverItEnds) {
  prolarch::ui::TestApplication();
  {
    pgmedit::WaitCursor wait;
    EXPECT_TRUE(Waiting());
  }
  EXPECT_FALSE(Waiting());

  EXPECT_THROW(
      {
        pgmedit::WaitCursor wait;
        throw std::runtime_error("the work failed");
      },
      std::runtime_error);
  EXPECT_FALSE(Waiting()) << "a command that throws leaves no wait pointer behind";

  // Put back early, and only once: a pointer that an outer command holds stays.
  pgmedit::WaitCursor outer;
  {
    pgmedit::WaitCursor inner;
    inner.Restore();
    EXPECT_TRUE(Waiting());
  }
  EXPECT_TRUE(Waiting());
  outer.Restore();
  EXPECT_FALSE(Waiting());
}

}  // namespace

#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <prolarch/platform/single_instance.h>

using prolarch::ui::SingleInstance;

namespace {

// Each test gets its own runtime folder, so no real copy of a program can interfere.
class SingleInstanceTest : public ::testing::Test {
protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "single_instance_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) app_ = new QCoreApplication(argc, argv);
    ASSERT_TRUE(runtime_.isValid());
    ::chmod(runtime_.path().toLocal8Bit().constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
  }

  QTemporaryDir runtime_;
  static inline QCoreApplication* app_ = nullptr;
};

}  // namespace

TEST_F(SingleInstanceTest, TheSecondCopyIsRefusedAndKnocksOnTheFirst) {
  SingleInstance first("guarded");
  ASSERT_TRUE(first.IsFirst());
  int knocks = 0;
  first.OnAnotherStart([&] { ++knocks; });

  SingleInstance second("guarded");
  EXPECT_FALSE(second.IsFirst());
  QElapsedTimer waited;
  waited.start();
  while (knocks == 0 && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(knocks, 1);

  SingleInstance other("another-program");
  EXPECT_TRUE(other.IsFirst());
}

TEST_F(SingleInstanceTest, TheLockIsFreeAgainOnceTheFirstCopyEnds) {
  { SingleInstance first("guarded"); ASSERT_TRUE(first.IsFirst()); }
  SingleInstance next("guarded");
  EXPECT_TRUE(next.IsFirst());
}

TEST_F(SingleInstanceTest, ACopyRunningForHoursStillHoldsItsLock) {
  SingleInstance first("guarded");
  ASSERT_TRUE(first.IsFirst());
  const std::filesystem::path lock = std::filesystem::path(runtime_.path().toStdString()) / "prolarch-guarded.lock";
  ASSERT_TRUE(std::filesystem::exists(lock));
  const time_t hoursAgo = std::time(nullptr) - 3 * 3600;
  const utimbuf times{hoursAgo, hoursAgo};
  ASSERT_EQ(::utime(lock.c_str(), &times), 0);

  SingleInstance second("guarded");
  EXPECT_FALSE(second.IsFirst());
}

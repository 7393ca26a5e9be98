#include <prolarch/platform/qt_test_app.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <QThreadPool>

#include <gtest/gtest.h>

namespace prolarch::ui {

namespace {

// Qt names its pool threads so; a thread's name is what /proc shows of it.
bool APoolThreadIsLeft() {
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name.starts_with("Thread (pooled")) return true;
  }
  return false;
}

class QtEnvironment final : public ::testing::Environment {
public:
  QApplication& App() {
    if (!app_) {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    return *app_;
  }
  // The raster engine paints through the global thread pool, whose threads are detached: each
  // frees its thread data only in its last moments, after the pool has let it go. Were the program
  // to end meanwhile, the leak check at exit would count that data as lost, so the threads are
  // stopped and their end awaited (a short, bounded wait) before the application goes.
  void TearDown() override {
    QThreadPool::globalInstance()->waitForDone();
    for (int tries = 0; tries < 200 && APoolThreadIsLeft(); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    app_.reset();
  }

private:
  int argc_ = 1;
  char name_[5] = "test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

QtEnvironment* environment = static_cast<QtEnvironment*>(::testing::AddGlobalTestEnvironment(new QtEnvironment));

}  // namespace

QApplication& TestApplication() { return environment->App(); }

}  // namespace prolarch::ui

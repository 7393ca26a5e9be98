#include <prolarch/platform/qt_test_app.h>

#include <memory>

#include <gtest/gtest.h>

namespace prolarch::ui {

namespace {

class QtEnvironment final : public ::testing::Environment {
public:
  QApplication& App() {
    if (!app_) {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    return *app_;
  }
  void TearDown() override { app_.reset(); }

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

// The toolkit for the window tests: made once, before the first test, on the offscreen platform
// unless the run asks for another, at the scale factor the test program was built for.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/controls/TApplication.h"

namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef EDGEMAPS_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", QByteArray::number(EDGEMAPS_TEST_SCALE_FACTOR));
#endif
    app_ = std::make_unique<QApplication>(argc_, argv_);
    // The application starts on it as the program's does: it reads the desktop's colours.
    Application->Initialize();
  }
  void TearDown() override {
    app_.reset();
  }

 private:
  int argc_ = 1;
  char name_[16] = "window_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

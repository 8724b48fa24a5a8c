// The toolkit for the window tests: started once, before the first test, as the program starts
// it, on the offscreen platform unless the run asks for another, at the scale factor the test
// program was built for.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/controls/TApplication.h"

namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef EDGEMAPS_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", QByteArray::number(EDGEMAPS_TEST_SCALE_FACTOR));
#endif
    Application->Initialize();
  }
  // The tests make and destroy their own forms; with none created, Run releases the toolkit as
  // the program's does when it has no window to show (and says so on standard error).
  void TearDown() override {
    Application->Run();
  }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

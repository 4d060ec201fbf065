#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "platform/text/FontRegistry.h"

#include <gtest/gtest.h>

namespace {

/// Notes that the tests were started; listing them (--gtest_list_tests) or
/// the help ends before that.
class RunStarted : public ::testing::EmptyTestEventListener {
public:
  explicit RunStarted(bool& started) : m_started(started) {}
  void OnTestProgramStart(const ::testing::UnitTest& /*unitTest*/) override { m_started = true; }

private:
  bool& m_started;
};

}  // namespace

// One QApplication for every test executable, on the offscreen platform
// unless the environment chose another.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  RegisterPlatformFonts();
  ::testing::InitGoogleTest(&argc, argv);
  bool started = false;
  ::testing::UnitTest& unitTest = *::testing::UnitTest::GetInstance();
  unitTest.listeners().Append(new RunStarted(started));
  const int status = RUN_ALL_TESTS();
  // A run whose filter or shard selects no test would pass having checked
  // nothing, e.g. after a suite was renamed or its tests took another form.
  if (started && unitTest.test_to_run_count() == 0) {
    std::fprintf(stderr, "No test was selected (filter \"%s\"%s): failing, as nothing was checked.\n",
                 GTEST_FLAG_GET(filter).c_str(),
                 qEnvironmentVariableIsSet("GTEST_TOTAL_SHARDS") ? ", one shard of several" : "");
    return EXIT_FAILURE;
  }
  return status;
}

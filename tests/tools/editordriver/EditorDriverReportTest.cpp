#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/NetworkConfinement.h"
#include "tests/tools/editordriver/EditorProcess.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kReportLimit = 120s;

/// The text after `label` up to the end of its line in `output`, or empty.
std::string ReportLine(const std::string& output, const std::string& label) {
  const std::string prefix = "driver: report: " + label + " ";
  const std::size_t at = output.find(prefix);
  if (at == std::string::npos) {
    return {};
  }
  const std::size_t start = at + prefix.size();
  return output.substr(start, output.find('\n', start) - start);
}

/// Whether the file at `path` is gone within `limit`.
bool Removed(const std::string& path, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (QFileInfo::exists(QString::fromStdString(path))) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// A script that finds the editor stuck (a relink that does not end) asks
// the driver where the keyboard is: each request file it creates is
// answered and removed.
TEST(EditorDriverReport, aRequestIsAnsweredWithTheFocusActiveAndModalWindowAndRemoved) {
  if (!RequireLoopbackOnly()) {
    GTEST_SKIP() << "not confined to loopback";
  }
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string root = folder.path().toStdString();
  const std::string request = root + "/report";
  // A step that waits for ever: the driver answers while a step waits.
  EditorProcess editor("wait:" + root + "/never",
                       {{"XDG_CONFIG_HOME", root + "/config"}, {"HOME", root}, {"KRV_EDITOR_DRIVER_REPORT", request}});
  ASSERT_TRUE(editor.Started());
  // Asked again until the main window is up: a request may come first.
  const auto deadline = std::chrono::steady_clock::now() + kReportLimit;
  std::string report;
  do {
    const std::size_t before = editor.Output().size();
    std::ofstream(request) << "report\n";
    ASSERT_TRUE(Removed(request, kReportLimit)) << "the request was not answered: " << editor.Output();
    // The focused control comes after the windows of the program's focus.
    ASSERT_TRUE(editor.WaitForOutput("driver: report: focused control", kReportLimit, before)) << editor.Output();
    report = editor.Output().substr(before);
  } while (ReportLine(report, "active window") == "none" && std::chrono::steady_clock::now() < deadline);
  const std::string active = ReportLine(report, "active window");
  EXPECT_NE(active.find("shown)"), std::string::npos) << report;
  EXPECT_EQ(ReportLine(report, "focus window"), active) << report;
  EXPECT_EQ(ReportLine(report, "modal window"), "none") << report;
}

}  // namespace

#include <chrono>
#include <fstream>
#include <functional>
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

/// Asks the driver of `editor` for its report until `done` holds for it or
/// kReportLimit has passed (a request may come before the main window is
/// up); returns the last report.
std::string ReportOnceDone(EditorProcess& editor, const std::string& request,
                           const std::function<bool(const std::string&)>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kReportLimit;
  std::string report;
  do {
    const std::size_t before = editor.Output().size();
    std::ofstream(request) << "report\n";
    if (!Removed(request, kReportLimit)) {
      ADD_FAILURE() << "the request was not answered: " << editor.Output();
      return report;
    }
    if (!editor.WaitForOutput("driver: report: end", kReportLimit, before)) {
      ADD_FAILURE() << "no report: " << editor.Output();
      return report;
    }
    report = editor.Output().substr(before);
  } while (!done(report) && std::chrono::steady_clock::now() < deadline);
  return report;
}

// A script that finds the editor stuck (a relink that does not end) asks
// the driver for a report: each request file it creates is answered and
// removed, and the report tells the step the driver waits at and what
// decides whether a click reaches the link button: the active and modal
// windows, whether its window is blocked and by which window, and each
// window's modality and owner.
TEST(EditorDriverReport, aRequestIsAnsweredWithWhatDecidesWhetherAClickReachesTheLinkButton) {
  if (!RequireLoopbackOnly()) {
    GTEST_SKIP() << "not confined to loopback";
  }
  const struct {
    const char* what;
    const char* steps;  ///< before a step that waits for ever
    const char* modal;
    const char* blocked;
    const char* about;  ///< the About dialog's own line
  } cases[] = {
      {"the main window alone", "", "none", "blocked no", "none"},
      {"the About dialog open", "menu:About;", "\"About\" (fmAbout, shown)",
       "blocked yes (Qt's first modal window \"About\" (fmAbout, shown))",
       "window \"About\" (fmAbout, shown): modality application, above \"KRV-71"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string root = folder.path().toStdString();
    const std::string request = root + "/report";
    EditorProcess editor(std::string(c.steps) + "wait:" + root + "/never",
                         {{"XDG_CONFIG_HOME", root + "/config"}, {"HOME", root}, {"KRV_EDITOR_DRIVER_REPORT", request}});
    ASSERT_TRUE(editor.Started());
    const std::string report = ReportOnceDone(editor, request, [&c](const std::string& text) {
      return ReportLine(text, "active window") != "none" && ReportLine(text, "modal window") == c.modal;
    });
    EXPECT_EQ(ReportLine(report, "waiting at step"), "wait:" + root + "/never") << report;
    const std::string active = ReportLine(report, "active window");
    EXPECT_NE(active.find("shown)"), std::string::npos) << report;
    EXPECT_EQ(ReportLine(report, "focus window"), active) << report;
    EXPECT_EQ(ReportLine(report, "modal window"), c.modal) << report;
    const std::string window = ReportLine(report, "its window");
    EXPECT_NE(window.find(c.blocked), std::string::npos) << report;
    EXPECT_NE(ReportLine(report, "aimed at").find("rzbMenuLink in"), std::string::npos) << report;
    if (std::string(c.about) != "none") {
      EXPECT_NE(report.find(c.about), std::string::npos) << report;
    }
  }
}

}  // namespace

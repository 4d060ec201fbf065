/*
 * Tests the progress window shown while an output coefficient set goes to the unit in blocks of
 * twelve, and when that window closes. The simulator delays its answers to CMD_EXT_FIR so that the
 * window is still open while it is checked. One window serves the whole suite; TearDown clears the
 * delays and the chooser hook so they do not reach the next test. Import writes a fresh file into
 * the fixture's own temporary folder and clicks an open button. The last test disconnects the
 * session, so it has to stay last.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/TfmMain.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmProcess.h"
#include "editors/fir/FirEditing.h"
#include "link/LUnitSession.h"
#include "platform/widgets/FileChooser.h"
#include "protocol/CommandCodes.h"
#include "tests/app/PtyUnitWindow.h"
#include "tests/app/FilterEditingTestSupport.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/UnitSim.h"
#include "widgets/buttons/TRzButton.h"
#include "widgets/smooth/TAdvProgressBar.h"

using namespace std::chrono_literals;

namespace {

/// One window linked over a pty to a simulated unit for the suite; the last
/// test closes the link.
class FirTransferProgressUnit : public ::testing::Test {
protected:
  // Adds the progress dialog as well as the message dialog, so the tests can read its bar.
  static void SetUpTestSuite() {
    unit = new PtyUnitWindow;
    window = &unit->Window();
    sim = &unit->Sim();
    information = unit->Add<TfmInformation>(*window);
    process = unit->Add<TfmProcess>(*window);
    window->show();
    ASSERT_TRUE(unit->StartUnit());
    ASSERT_TRUE(LinkInputPairAndReadOut(*window, *sim));
  }
  static void TearDownTestSuite() {
    FileChooser::SetHook({});
    delete unit;
    unit = nullptr;
    window = nullptr;
    sim = nullptr;
    information = nullptr;
    process = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(window, nullptr);
    sim->ClearReceivedFrames();
  }
  void TearDown() override {
    unit->PrintTrafficIfFailed();
    // Drops the reply delays one test added, so later tests get prompt answers.
    sim->ClearFaults();
    FileChooser::SetHook({});
  }

  /// The unit answers every coefficient block `delay` late.
  static void DelayBlockReplies(std::chrono::milliseconds delay) {
    SimFault fault;
    fault.code = CMD_EXT_FIR;
    fault.delay = delay;
    sim->AddFault(fault);
  }

  /// Imports `taps` small coefficients into an output through its open button.
  void Import(const QString& button, int taps) {
    {
      std::ofstream out(m_file, std::ios::binary | std::ios::trunc);
      // Writes `taps` values cycling from 0.01 to 0.09, so every file passes the coefficient
      // checks.
      for (int k = 0; k < taps; ++k) out << "0.0" << (k % 9 + 1) << "\r\n";
    }
    const QString path = QString::fromStdString(m_file.string());
    FileChooser::SetHook([path](const FileChoice&) -> std::optional<QString> { return path; });
    window->Controls().Find<TRzButton>(button)->Click();
    FileChooser::SetHook({});
  }

  static PtyUnitWindow* unit;
  static TfmMain* window;
  static TfmInformation* information;
  static TfmProcess* process;
  static UnitSim* sim;
  QTemporaryDir m_folder;
  // m_folder is declared first, so it already exists when this path is taken from it.
  std::filesystem::path m_file = m_folder.filePath(QStringLiteral("Progress.csv")).toStdString();
};

PtyUnitWindow* FirTransferProgressUnit::unit = nullptr;
TfmMain* FirTransferProgressUnit::window = nullptr;
TfmInformation* FirTransferProgressUnit::information = nullptr;
TfmProcess* FirTransferProgressUnit::process = nullptr;
UnitSim* FirTransferProgressUnit::sim = nullptr;

TEST_F(FirTransferProgressUnit, followsTheAnswersToTheBlocksAndClosesAfterTheLast) {
  DelayBlockReplies(150ms);
  Import(QStringLiteral("sbOpenFirFileOut3"), 30);
  ASSERT_TRUE(process->isVisible());
  EXPECT_FALSE(process->isModal());
  EXPECT_TRUE(window->isEnabled());
  // 30 taps make three blocks (12, 12 and 6), so the bar counts one step per block.
  EXPECT_EQ(process->ProgressBar->Max(), 3);
  // Records each new bar position while waiting; the positions must start at 0 and never fall.
  std::vector<int> seen{process->ProgressBar->Position()};
  ASSERT_TRUE(ProcessEventsUntil(
      [&] {
        if (seen.back() != process->ProgressBar->Position()) seen.push_back(process->ProgressBar->Position());
        return !process->isVisible();
      },
      20s));
  EXPECT_EQ(seen.front(), 0);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(process->ProgressBar->Position(), 3);
  EXPECT_EQ(sim->ReceivedCount(CMD_EXT_FIR), 3u);

  // One block needs no window.
  Import(QStringLiteral("sbOpenFirFileOut4"), 12);
  EXPECT_FALSE(process->isVisible());
}

TEST_F(FirTransferProgressUnit, leavesTheWindowToATransferThatTookItOver) {
  DelayBlockReplies(150ms);
  Import(QStringLiteral("sbOpenFirFileOut6"), 30);
  ASSERT_TRUE(process->isVisible());
  // Another transfer's maximum and position make the FIR progress stop following the blocks.
  window->SetProgressMax(50);  // another transfer shows its own progress
  window->SetProgressPosition(7);
  ASSERT_TRUE(ProcessEventsUntil([] { return !window->Fir().Progress().IsFollowing(); }, 5s));
  // Waits until every frame handed to the open link has been answered.
  const auto allAnswered = [] {
    const std::optional<OpenLinkFrames> link = window->Session().OpenLinkFrameCount();
    return link && link->count.answered == link->count.handedIn;
  };
  ASSERT_TRUE(ProcessEventsUntil(allAnswered, 20s));
  EXPECT_TRUE(process->isVisible());
  // Once the FIR progress stops following, the bar keeps the other transfer's 7 instead of
  // reaching 3.
  EXPECT_EQ(process->ProgressBar->Position(), 7);
  window->CloseProgress();
}

TEST_F(FirTransferProgressUnit, closesWhenTheLinkCloses) {
  // The 3-second delay keeps the 40 taps (four blocks) in flight when the link closes.
  DelayBlockReplies(3000ms);
  Import(QStringLiteral("sbOpenFirFileOut5"), 40);
  ASSERT_TRUE(process->isVisible());
  EXPECT_EQ(process->ProgressBar->Max(), 4);
  window->Session().Disconnect();
  EXPECT_TRUE(ProcessEventsUntil([] { return !process->isVisible(); }, 10s));
  // The window closes with the disconnect, before the bar reaches its last block.
  EXPECT_LT(process->ProgressBar->Position(), 4);
}

}  // namespace

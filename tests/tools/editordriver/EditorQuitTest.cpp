#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/NetworkConfinement.h"
#include "tests/tools/editordriver/EditorProcess.h"
#include "tools/unitsim/SimCodes.h"
#include "tools/unitsim/SimFaults.h"
#include "tools/unitsim/UnitSim.h"

using namespace std::chrono_literals;

namespace {

// Bounds of the editor's own steps. A user waits at most kQuitLimit from OK
// until the event loop has ended, as the driver measures it. The sanitized
// process then checks its memory for leaks on the way out, which takes many
// seconds on a loaded machine; a passing run never waits the long bounds out.
constexpr auto kStepsLimit = 120s;
constexpr auto kQuitLimit = 5s;
constexpr auto kExitLimit = 60s;

/// The real program against a simulated unit on loopback, reached by TCP
/// (and by UDP once discovery has found it), each run with a settings
/// folder of its own.
class EditorQuit : public ::testing::Test {
protected:
  void SetUp() override {
    if (!RequireLoopbackOnly()) {
      GTEST_SKIP() << "not confined to loopback";
    }
    ASSERT_TRUE(folder.isValid());
    UnitSimOptions options = NetworkOptionsOnFreePorts();
    sim = std::make_unique<UnitSim>(options);
    ASSERT_TRUE(sim->Start()) << sim->LastError();
  }

  std::map<std::string, std::string> Environment() const {
    const std::string root = folder.path().toStdString();
    return {{"KRV71_NETWORK_ENDPOINTS", "unit=127.0.0.1,tcp=" + std::to_string(sim->TcpPort()) +
                                            ",frame=" + std::to_string(sim->UdpFramePort()) +
                                            ",broadcast=" + std::to_string(sim->UdpDiscoveryPort())},
            {"XDG_CONFIG_HOME", root + "/config"},
            {"HOME", root}};
  }

  /// A file whose creation lets the driver go on.
  std::string Signal(const std::string& name) const { return folder.filePath(QString::fromStdString(name)).toStdString(); }
  static void Raise(const std::string& path) { std::ofstream(path) << "go\n"; }

  std::size_t Goodbyes() const { return sim->ReceivedCount(SimCode::kGoodbye); }

  /// The frames of `code` the unit received by `link`.
  std::size_t Received(std::uint8_t code, SimLink link) const {
    std::size_t count = 0;
    for (const SimReceivedFrame& frame : sim->ReceivedFrames()) {
      count += frame.frame.code == code && frame.link == link ? 1 : 0;
    }
    return count;
  }

  /// The network link sends each frame by TCP and a copy by UDP to the unit
  /// that discovery found: one goodbye is one of each.
  void ExpectOneGoodbye() const {
    EXPECT_TRUE(sim->WaitUntil(
        [&] { return Received(SimCode::kGoodbye, SimLink::Tcp) > 0 && Received(SimCode::kGoodbye, SimLink::Udp) > 0; },
        5s));
    EXPECT_EQ(Received(SimCode::kGoodbye, SimLink::Tcp), 1u);
    EXPECT_EQ(Received(SimCode::kGoodbye, SimLink::Udp), 1u);
  }

  /// Once the driver has clicked OK: the event loop ends within kQuitLimit
  /// by the driver's clock, and the process then ends with status 0.
  static void ExpectQuitInTime(EditorProcess& editor) {
    ASSERT_TRUE(editor.WaitForOutput("driver: ok", kStepsLimit)) << editor.Output();
    const std::string ended = "driver: event loop ended ";
    ASSERT_TRUE(editor.WaitForOutput(" ms after ok\n", kExitLimit)) << editor.Output();
    const std::size_t at = editor.Output().find(ended);
    ASSERT_NE(at, std::string::npos) << editor.Output();
    const std::chrono::milliseconds quit(std::stoll(editor.Output().substr(at + ended.size())));
    EXPECT_LE(quit, kQuitLimit) << editor.Output();
    EXPECT_EQ(editor.WaitForExit(kExitLimit), std::optional<int>(0)) << editor.Output();
  }

  /// Starts an editor that links, waits until the unit is polled for its
  /// levels (the read-out is over), then is closed with OK once `go` exists.
  std::unique_ptr<EditorProcess> StartLinkedEditor(const std::string& go) {
    const std::size_t polledBefore = sim->ReceivedCount(SimCode::kLevels);
    auto editor = std::make_unique<EditorProcess>("link;wait:" + go + ";close;ok", Environment());
    EXPECT_TRUE(editor->Started());
    EXPECT_TRUE(sim->WaitUntil([&] { return sim->ReceivedCount(SimCode::kLevels) > polledBefore; }, kStepsLimit))
        << editor->Output();
    return editor;
  }

  QTemporaryDir folder;
  std::unique_ptr<UnitSim> sim;
};

TEST_F(EditorQuit, linkedOverTcp_okEndsTheProgramAfterOneGoodbyeAndTheUnitTakesTheNextEditor) {
  const std::string go = Signal("go-first");
  std::unique_ptr<EditorProcess> first = StartLinkedEditor(go);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(Goodbyes(), 0u);
  Raise(go);
  ASSERT_NO_FATAL_FAILURE(ExpectQuitInTime(*first));
  ExpectOneGoodbye();

  // The unit is free again: a second editor links to it and quits as well.
  sim->ClearReceivedFrames();
  const std::string goAgain = Signal("go-second");
  std::unique_ptr<EditorProcess> second = StartLinkedEditor(goAgain);
  ASSERT_FALSE(HasFailure());
  Raise(goAgain);
  ASSERT_NO_FATAL_FAILURE(ExpectQuitInTime(*second));
  ExpectOneGoodbye();
}

TEST_F(EditorQuit, linkedOverTcpToAUnitThatAnswersPollsLate_okSendsOneGoodbyePastThePollsOwed) {
  SimFault latePolls;
  latePolls.code = SimCode::kLevels;
  latePolls.delay = 2500ms;
  sim->AddFault(latePolls);
  const std::string go = Signal("go");
  std::unique_ptr<EditorProcess> editor = StartLinkedEditor(go);
  ASSERT_FALSE(HasFailure());
  // The first poll resent: the unit owes it.
  ASSERT_TRUE(sim->WaitUntil([&] { return Received(SimCode::kLevels, SimLink::Tcp) >= 2; }, kStepsLimit))
      << editor->Output();
  ASSERT_EQ(Goodbyes(), 0u);
  Raise(go);
  ASSERT_NO_FATAL_FAILURE(ExpectQuitInTime(*editor));
  ExpectOneGoodbye();
}

TEST_F(EditorQuit, offline_theFrameAndFileExitAskAndEndTheProgramWithoutSendingAnything) {
  for (const char* steps : {"close;ok", "menu:Exit;ok"}) {
    SCOPED_TRACE(steps);
    EditorProcess editor(steps, Environment());
    ASSERT_TRUE(editor.Started());
    ASSERT_NO_FATAL_FAILURE(ExpectQuitInTime(editor));
  }
  EXPECT_EQ(Goodbyes(), 0u);
}

}  // namespace

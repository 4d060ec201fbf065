#include <chrono>

#include "dialogs/TfmExit.h"
#include "link/LUnitSession.h"
#include "protocol/CommandCodes.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/StallProofTransportFactory.h"
#include "tests/app/PtyLink.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/UnitSim.h"
#include "widgets/buttons/TRzBmpButton.h"

using namespace std::chrono_literals;

namespace {

/// How long the read-out may go without the unit receiving a frame.
constexpr auto kReadOutStall = 30s;

/// The tests share one window over the real transports; each starts with
/// it shown, no link and the exit not yet allowed.
class MainWindowClose : public SharedMainWindow<StallProofTransportFactory> {
protected:
  void SetUp() override {
    window.State().ExitAllowed = false;
    window.show();
  }
  void TearDown() override {
    factory.Traffic().PrintIfFailed({sim.get()});
    window.Session().CloseAllTransports();
  }

  bool GoodbyeSent() const {
    for (const SimReceivedFrame& frame : sim->ReceivedFrames()) {
      if (frame.frame.code == CMD_GOODBYE) {
        return true;
      }
    }
    return false;
  }

  /// Links over the pty and waits for the read-out, for as long as it moves on.
  void ConnectToTheSimulatedUnit() {
    sim = StartPtyUnit();
    ASSERT_TRUE(sim);
    ASSERT_TRUE(LinkOverPty(window, *sim, kReadOutStall));
    ASSERT_TRUE(window.Session().IsUnitLinked());
  }

  TfmExit exitDialog{window};
  std::unique_ptr<UnitSim> sim;
};

TEST_F(MainWindowClose, cancelKeepsTheWindowAndAsksAgainNextTime) {
  window.close();
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(exitDialog.isVisible());
  exitDialog.btnCancel->Click();
  EXPECT_FALSE(exitDialog.isVisible());
  EXPECT_FALSE(window.State().ExitAllowed);
  EXPECT_TRUE(window.isVisible());
  window.close();
  EXPECT_TRUE(exitDialog.isVisible());
}

TEST_F(MainWindowClose, offlineOkSendsNothingAndClosesTheWindow) {
  window.close();
  exitDialog.btnOK->Click();
  EXPECT_TRUE(window.State().ExitAllowed);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(exitDialog.isVisible());
}

TEST_F(MainWindowClose, okSaysGoodbyeToTheUnitBeforeTheLinkCloses) {
  ConnectToTheSimulatedUnit();
  window.close();
  ASSERT_TRUE(window.isVisible());
  exitDialog.btnOK->Click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.Session().HasAnyTransport());
  // The goodbye was written before the port closed: the unit has it.
  EXPECT_TRUE(ProcessEventsUntil([&] { return GoodbyeSent(); }, 30s));
}

}  // namespace

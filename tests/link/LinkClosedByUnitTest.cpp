#include <chrono>
#include <cstdint>
#include <ostream>

#include <gtest/gtest.h>

#include "protocol/CM_MCS_CMD.h"
#include "protocol/CommandCodes.h"
#include "tests/link/UnitExchangeFixture.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/SimFaults.h"

namespace linkclosed {

using namespace std::chrono_literals;

/// Every reply time-out is pinned this high, so that within kEndsWithin only
/// the closed connection can end the link (a recall waits 50 s a send, a
/// store 10 s, the read-out 1 s, the idle keep-alive 5 s).
constexpr int kPinnedTimeoutMs = 60000;
/// "Within a second", with room for a loaded machine.
constexpr auto kEndsWithin = 5s;
/// How long a second link error would have to show up.
constexpr auto kQuietAfter = 300ms;

struct ClosedRow {
  const char* name;
  ExchangePhase phase;              ///< the exchange running; the idle row's is over before
  std::uint8_t code;                ///< the command the unit goes away on; 0: the idle link
  int skip;                         ///< its commands answered first
  std::chrono::milliseconds after;  ///< how long after that command the connection closes
};

void PrintTo(const ClosedRow& row, std::ostream* os) { *os << row.name; }

/// The unit closes its TCP connection at one moment of an exchange.
class LinkClosedByUnitTest : public UnitExchangeFixture, public ::testing::WithParamInterface<ClosedRow> {
protected:
  void SetUp() override {
    UnitExchangeFixture::SetUp();
    clamped.SetRange(kPinnedTimeoutMs, kPinnedTimeoutMs);
  }
};

TEST_P(LinkClosedByUnitTest, endsTheLinkAtOnceAsAnUnansweredFrameWould) {
  const ClosedRow& row = GetParam();
  const bool idle = row.code == 0;
  const bool readOut = row.phase == ExchangePhase::ReadOut;
  const QStringList filesBefore = Files();
  if (!readOut) {
    Connect(ExchangeLink::Tcp);
    window.calls.clear();
  }
  if (!idle) {
    SimFault drop;
    drop.code = row.code;
    drop.skip = row.skip;
    drop.times = 1;
    drop.dropLink = true;
    drop.delay = row.after;
    sim->AddFault(drop);
  }

  if (idle) {
    sim->DropLink(SimLink::Tcp);
  } else {
    StartPhase(row.phase, ExchangeLink::Tcp);
    EXPECT_TRUE(readOut || window.ProgressShown()) << "the exchange runs when the unit goes";
  }

  ASSERT_TRUE(ProcessEventsUntil([&] { return Disconnected(); }, kEndsWithin))
      << "the link waited for its time-outs; " << Describe();
  ProcessEventsUntil([] { return false; }, kQuietAfter);
  EXPECT_EQ(window.Count("LinkBroken"), 1);
  EXPECT_EQ(window.Count("ShowSearch"), 1);
  EXPECT_FALSE(window.Has("ProbeResult 0")) << "the unit had answered its probe";
  EXPECT_TRUE(window.With("Info").empty()) << window.With("Info").front();
  EXPECT_FALSE(session.IsUnitOnline());
  EXPECT_FALSE(session.IsUnitLinked());
  ExpectNothingLeft(row.phase, false, filesBefore);
}

const ClosedRow kClosedRows[] = {
    {"Recall", ExchangePhase::Recall, CMD_RECALL_PRESET, 0, 300ms},
    {"Store", ExchangePhase::Store, CMD_STORE_PRESET, 0, 300ms},
    {"FirBlockReadOut", ExchangePhase::ReadOut, CMD_READ_FIR_BLOCK, 2, 0ms},
    {"Idle", ExchangePhase::Handshake, 0, 0, 0ms},
};

INSTANTIATE_TEST_SUITE_P(Moments, LinkClosedByUnitTest, ::testing::ValuesIn(kClosedRows),
                         [](const ::testing::TestParamInfo<ClosedRow>& info) { return info.param.name; });

/// The unit closes the connection while the editor probes it: the search
/// moves on at once, as after an unanswered connect request.
TEST_F(LinkClosedByUnitTest, duringTheConnectRequestEndsTheProbe) {
  SimFault drop;
  drop.code = CMD_HELLO;
  drop.times = 1;
  drop.dropLink = true;
  sim->AddFault(drop);
  Open(ExchangeLink::Tcp);
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.Has("ProbeResult 0"); }, kEndsWithin));
  EXPECT_FALSE(session.HasAnyTransport());
  EXPECT_FALSE(window.Has("LinkBroken"));
  EXPECT_FALSE(window.Has("ShowSearch"));
}

/// Connections this side ends raise nothing: a Disconnect, and a unit that
/// closes on the goodbye of the link button before the link is closed.
TEST_F(LinkClosedByUnitTest, endedByThisSideRaisesNothing) {
  Connect(ExchangeLink::Tcp);
  window.calls.clear();
  session.Disconnect();
  ProcessEventsUntil([] { return false; }, kQuietAfter);
  EXPECT_FALSE(window.Has("LinkBroken"));
  EXPECT_FALSE(window.Has("ShowSearch"));

  Connect(ExchangeLink::Tcp);
  window.calls.clear();
  SimFault closesOnGoodbye;
  closesOnGoodbye.code = CMD_GOODBYE;
  closesOnGoodbye.times = 1;
  closesOnGoodbye.dropLink = true;
  sim->AddFault(closesOnGoodbye);
  session.SendCommand(CM_MCS_CMD(session.GetUnitId(), CMD_GOODBYE), true);
  session.StartDisconnectTimer();
  ASSERT_TRUE(ProcessEventsUntil([&] { return !session.HasAnyTransport(); }, kEndsWithin));
  ProcessEventsUntil([] { return false; }, kQuietAfter);
  EXPECT_EQ(window.Count("LinkBroken"), 1) << "told once, by the disconnect timer";
  EXPECT_FALSE(window.Has("ShowSearch")) << "the user chose to disconnect";
}

}  // namespace linkclosed

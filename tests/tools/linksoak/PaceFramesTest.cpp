/*
 * Tests SortPaceFrames, which sorts the frames a simulated unit received against the frames handed
 * in to be sent. Every timestamp is an offset from one fixed kStart, so expected times read as
 * kStart plus milliseconds. Handed builds an entry of the handed-in list. Received builds a
 * received record by parsing the bytes as a frame sent by the editor.
 */
#include <chrono>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tools/linksoak/PaceFrames.h"
#include "tools/unitsim/SimCodes.h"
#include "tools/unitsim/SimFrame.h"
#include "tools/unitsim/UnitSim.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const Clock::time_point kStart = Clock::now();

std::vector<std::uint8_t> Frame(std::uint8_t code, std::vector<std::uint8_t> payload = {}) {
  return BuildEditorFrame(1, code, payload);
}

HandedFrame Handed(int ms, std::vector<std::uint8_t> bytes) {
  return HandedFrame{kStart + std::chrono::milliseconds(ms), std::move(bytes)};
}

SimReceivedFrame Received(int ms, std::vector<std::uint8_t> bytes, SimLink link = SimLink::Tcp) {
  SimReceivedFrame frame;
  frame.link = link;
  // A frame that fails to parse becomes a default SimFrame, while raw still keeps its bytes.
  frame.frame = ParseFrame(bytes, SimFrameSender::Editor).value_or(SimFrame{});
  frame.raw = std::move(bytes);
  frame.at = kStart + std::chrono::milliseconds(ms);
  return frame;
}

TEST(SortPaceFrames, SessionFramesInOrderTheirCopiesAgainAndTheLinksOwnFrames) {
  const auto gain = Frame(SimCode::kGain, {1, 100});
  const auto poll = Frame(SimCode::kLevels);
  const auto mute = Frame(SimCode::kMute, {2, 1});
  const std::vector<HandedFrame> handed{Handed(0, gain), Handed(10, poll), Handed(20, poll), Handed(30, mute)};
  const std::vector<SimReceivedFrame> received{
      Received(1, gain),
      Received(2, gain, SimLink::Udp),              // the glue's datagram copy
      Received(40, Frame(SimCode::kCurrentPreset)),  // a barrier behind the gain
      Received(41, gain),                            // the gain again
      Received(50, mute),                            // both polls dropped, passed over
      Received(60, Frame(SimCode::kKeepAlive)),
  };
  // Of the six received, the UDP copy is left out of the five counted. Two match handed frames,
  // the gain is written again once, and there is one barrier and one keep-alive. The frames not
  // handed in are listed by time: 40, 41 and 60 ms.
  PaceFrames expected;
  expected.received = 5;
  expected.fromSession = 2;
  expected.writtenAgain = 1;
  expected.barriers = 1;
  expected.keepAlives = 1;
  expected.notHandedIn = {kStart + 40ms, kStart + 41ms, kStart + 60ms};
  EXPECT_EQ(SortPaceFrames(handed, received), expected);
}

TEST(SortPaceFrames, AFrameReceivedBeforeTheSessionHandedTheSameInIsTheLinks) {
  const auto poll = Frame(SimCode::kLevels);
  const std::vector<HandedFrame> handed{Handed(100, poll)};
  // The level request at 50 ms arrives before the poll is handed in at 100 ms, so only the one at
  // 110 ms counts as coming from the session.
  const std::vector<SimReceivedFrame> received{Received(50, poll), Received(110, poll)};
  const PaceFrames frames = SortPaceFrames(handed, received);
  EXPECT_EQ(frames.barriers, 1u) << "a level request as barrier, before the poll";
  EXPECT_EQ(frames.fromSession, 1u);
}

}  // namespace

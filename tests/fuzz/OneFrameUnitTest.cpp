#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include <QObject>

#include <gtest/gtest.h>

#include "fuzz/support/OneFrameUnit.h"
#include "fuzz/support/ScriptedLinkIo.h"
#include "fuzz/support/UnitWire.h"

namespace {

using Clock = OneFrameUnit::Clock;
using Ms = std::chrono::milliseconds;
using Outcome = OneFrameUnit::Outcome;

OneFrameUnit::Task UnitTask(std::size_t frame, std::uint8_t reply, Ms lateness, Outcome outcome = Outcome::Reply,
                            Ms repeatGap = Ms(0)) {
  OneFrameUnit::Task task;
  task.frame = frame;
  task.reply = {reply};
  task.outcome = outcome;
  task.lateness = lateness;
  task.repeatGap = repeatGap;
  return task;
}

class OneFrameUnitTest : public ::testing::Test {
protected:
  /// What the unit sent since the last call.
  std::vector<std::uint8_t> Sent() {
    std::vector<std::uint8_t> bytes;
    m_io.ReadAvailable(bytes);
    return bytes;
  }

  QObject m_waker;
  std::shared_ptr<UnitWire> m_wire = std::make_shared<UnitWire>(&m_waker);
  ScriptedLinkIo m_io{m_wire};
  OneFrameUnit m_unit{m_wire};
  Clock::time_point m_t0;
};

// A frame received while the unit works on another waits for it: its
// lateness counts from when the unit starts on it, not from its arrival.
TEST_F(OneFrameUnitTest, WorksOnOneFrameAtATimeInOrder) {
  m_unit.Receive(UnitTask(1, 0xA1, Ms(300)), m_t0);
  m_unit.Receive(UnitTask(2, 0xA2, Ms(300)), m_t0 + Ms(100));
  m_unit.Receive(UnitTask(3, 0xB1, Ms(50)), m_t0 + Ms(200));
  EXPECT_EQ(m_unit.Held(), 3);
  ASSERT_EQ(m_unit.NextEvent(), m_t0 + Ms(300));

  EXPECT_TRUE(m_unit.Advance(m_t0 + Ms(299)).empty());
  EXPECT_EQ(m_unit.Advance(m_t0 + Ms(300)).size(), 1u);
  EXPECT_EQ(Sent(), std::vector<std::uint8_t>{0xA1});
  EXPECT_EQ(m_unit.Held(), 2);
  ASSERT_EQ(m_unit.NextEvent(), m_t0 + Ms(600));

  EXPECT_EQ(m_unit.Advance(m_t0 + Ms(700)).size(), 2u);
  EXPECT_EQ(Sent(), (std::vector<std::uint8_t>{0xA2, 0xB1}));
  EXPECT_TRUE(m_unit.Quiet());
  EXPECT_FALSE(m_unit.NextEvent().has_value());
  EXPECT_EQ(m_unit.MostHeld(), 3);
  ASSERT_EQ(m_unit.Started().size(), 3u);
  EXPECT_EQ(m_unit.Started()[1].frame, 2u);
  EXPECT_EQ(m_unit.Started()[1].at, m_t0 + Ms(300)) << "a frame starts when the one before is done";
  EXPECT_EQ(m_unit.Started()[2].at, m_t0 + Ms(600));
}

// What the unit does with a frame, and when the next one starts.
TEST_F(OneFrameUnitTest, CarriesOutEachOutcome) {
  struct Case {
    const char* name;
    OneFrameUnit::Task first;
    std::vector<std::uint8_t> sentByTheFirst;  // what the unit sent for it
    bool gone;
  };
  const Case cases[] = {
      {"reply", UnitTask(1, 0xA1, Ms(100)), {0xA1}, false},
      {"lost", UnitTask(1, 0xA1, Ms(100), Outcome::Lose), {}, false},
      {"twice at once", UnitTask(1, 0xA1, Ms(100), Outcome::ReplyTwice), {0xA1, 0xA1}, false},
      {"twice apart", UnitTask(1, 0xA1, Ms(100), Outcome::ReplyTwice, Ms(400)), {0xA1, 0xA1}, false},
      {"falls silent", UnitTask(1, 0xA1, Ms(0), Outcome::FallSilent), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto wire = std::make_shared<UnitWire>(&m_waker);
    ScriptedLinkIo io(wire);
    OneFrameUnit unit(wire);
    const Ms firstBusy = c.first.lateness + c.first.repeatGap;
    unit.Receive(c.first, m_t0);
    unit.Receive(UnitTask(2, 0xB1, Ms(0)), m_t0);
    unit.Advance(m_t0 + firstBusy - Ms(1));
    std::vector<std::uint8_t> sent;
    io.ReadAvailable(sent);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 0xB1), 0) << "the second frame went before the first was done";
    unit.Advance(m_t0 + firstBusy);
    io.ReadAvailable(sent);
    std::vector<std::uint8_t> expected = c.sentByTheFirst;
    if (!c.gone) {
      expected.push_back(0xB1);
    }
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(unit.Gone(), c.gone);
    EXPECT_TRUE(unit.Quiet());
  }
}

// A frame answered no longer counts as held while the unit is still to
// repeat the answer, but the next frame waits for the repeat.
TEST_F(OneFrameUnitTest, AnAnsweredFrameIsNotHeldWhileItsRepeatWaits) {
  m_unit.Receive(UnitTask(1, 0xA1, Ms(100), Outcome::ReplyTwice, Ms(400)), m_t0);
  m_unit.Receive(UnitTask(2, 0xB1, Ms(0)), m_t0);
  m_unit.Advance(m_t0 + Ms(100));
  EXPECT_EQ(Sent(), std::vector<std::uint8_t>{0xA1});
  EXPECT_EQ(m_unit.Held(), 1) << "only the frame still to be answered";
  EXPECT_EQ(m_unit.NextEvent(), m_t0 + Ms(500));
}

// A unit that ends the connection makes the worker's next read fail.
TEST_F(OneFrameUnitTest, ClosingEndsTheConnection) {
  m_unit.Receive(UnitTask(1, 0xA1, Ms(20), Outcome::Close), m_t0);
  m_unit.Receive(UnitTask(2, 0xB1, Ms(0)), m_t0);
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(m_io.ReadAvailable(bytes));
  m_unit.Advance(m_t0 + Ms(20));
  EXPECT_FALSE(m_io.ReadAvailable(bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(m_unit.Gone());
}

}  // namespace

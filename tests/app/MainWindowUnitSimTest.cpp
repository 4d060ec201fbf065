/*
 * Tests a live main window that talks over the real serial transport to a unit simulator exposed
 * on a pty. Each test first shapes the simulator's state: image words, level readings, lock flags
 * or injected faults. It then connects and, with ProcessEventsUntil, waits for the read-out to
 * finish or for a session state. Finally it checks the window's controls and the frames the
 * simulator received. The recorded transport factory keeps the link traffic, and TearDown prints
 * it when a test fails.
 */
#include <chrono>
#include <memory>

#include "components/LProgressBar.h"
#include "link/LUnitSession.h"
#include "link/ProcessState.h"
#include "platform/widgets/TLabel.h"
#include "protocol/CM_MCS_CMD.h"
#include "protocol/CommandCodes.h"
#include "protocol/UnitImage.h"
#include "tests/app/LiveWindowFixture.h"
#include "tests/app/RecordedTransportFactory.h"
#include "tests/link/support/ClampedTimeoutFactory.h"
#include "tests/support/LinkBarrierFrames.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/UnitSim.h"
#include "widgets/buttons/TRzBmpButton.h"

using namespace std::chrono_literals;

namespace {

// Bound on the whole read-out in ReadOutDone, from opening the link until the level-detection
// timer runs.
constexpr auto kWindowReadOutLimit = 60s;
/// Bound on a wait for what the window and the unit do next: far above
/// the work, for a loaded machine.
constexpr auto kEventLimit = 60s;

/// A main window over the real serial transport, on the pty of a simulated unit.
class MainWindowUnitSim : public ::testing::Test {
protected:
  // The ASSERT ends the test with the simulator's own error if it cannot start. Connect needs it
  // running, because it reads PtyPath.
  void SetUp() override {
    UnitSimOptions options;
    options.pty = true;
    sim = std::make_unique<UnitSim>(options);
    ASSERT_TRUE(sim->Start()) << sim->LastError();
  }
  // Hands the simulator to the traffic record, which prints only when the test has failed.
  void TearDown() override { factory.Traffic().PrintIfFailed({sim.get()}); }

  // The port name must be set before the link is opened, since opening reads it.
  void Connect() {
    window.Session().SetComPortName(QString::fromStdString(sim->PtyPath()));
    window.Session().OpenSerialLink();
  }

  // The level-detection timer turning on is taken as the end of the read-out. The result is false
  // if that has not happened within the limit.
  bool ReadOutDone() {
    return ProcessEventsUntil([&] { return Get<TTimer>("tmInLevelDet").Enabled(); }, kWindowReadOutLimit);
  }

  // Looks a control up by name and type among the window's controls. The named control must exist
  // with that type.
  template <class T>
  T& Get(const char* name) {
    return *window.Controls().Find<T>(QString::fromLatin1(name));
  }
  // A meter's reading is its progress bar position.
  int Meter(const char* name) { return Get<LProgressBar>(name).Position(); }

  // Writes one word into the simulator's image at the channel's record base plus offset. Channel 8
  // with kOutFilter writes that output's filter record.
  static void Word(SimUnitState& state, int channel, std::size_t offset, std::uint16_t value) {
    WriteWord(state.image, UnitImage::ChannelRecord(channel) + offset, value);
  }

  std::unique_ptr<UnitSim> sim;
  // The unit answers at once: no link waits less than such a unit's floor.
  // The probe's own 100 ms a copy gave up on a hello answered a few tenths
  // of a second late, and the test then waited its whole limit for a lock
  // it never read.
  RecordedTransportFactory factory{ClampedTimeoutFactory::kPromptUnitFloorMs};
  // Declared after factory, so the factory already exists when the window is built over it.
  PromptCountingWindow window{factory, nullptr};
};

// The preset number 7 shows as "U07". The channel-8 filter words make the window report 1024 taps
// both on its label and in State().FirTaps. After the read-out, only polls and keep-alives may
// reach the unit.
TEST_F(MainWindowUnitSim, readOutShowsTheUnitsImageAndThenOnlyKeepAlivesAndPollsGoOut) {
  sim->ModifyState([](SimUnitState& state) {
    Word(state, 0, UnitImage::kInGain, 0);
    Word(state, 8, UnitImage::kOutFilter, 1);        // mode FIR
    state.image[UnitImage::ChannelRecord(8) + UnitImage::kOutFilter + 8] = 4;  // external coefficients
    Word(state, 8, UnitImage::kOutFilter + 14, 3000);
    state.currentPreset = 7;
  });
  Connect();
  ASSERT_TRUE(ReadOutDone());

  EXPECT_EQ(Get<TLabel>("lbPstNum").Caption(), "U07");
  EXPECT_EQ(Get<TLabel>("lbNowFirTapsOut6").Caption(), "1024");
  EXPECT_EQ(window.State().FirTaps[8], 1024);
  EXPECT_TRUE(Get<TRzBmpButton>("rzbMenuGain").Down());

  // Clearing here leaves only the traffic that follows the read-out to be checked.
  sim->ClearReceivedFrames();
  ASSERT_TRUE(ProcessEventsUntil([&] { return sim->ReceivedCount(CMD_LEVELS) >= 3; }, kEventLimit));
  // Barrier frames are dropped before the check, with the prompt-unit floor given as the time
  // argument.
  for (const SimReceivedFrame& frame :
       WithoutBarriers(sim->ReceivedFrames(), std::chrono::milliseconds(ClampedTimeoutFactory::kPromptUnitFloorMs))) {
    EXPECT_TRUE(frame.frame.code == CMD_LEVELS || frame.frame.code == CMD_KEEP_ALIVE) << int(frame.frame.code);
  }
}

// The compressor ratio on input A and the limiter words on Out1 let their limit meters light.
// Amplitudes 1.0 and 0.5 drive InA and Out3 to 8 and 6. An idleCount of 48 reads as a DSP load of
// 99.0% and starts the flashing alarm.
TEST_F(MainWindowUnitSim, metersFollowTheUnitAndTheDisconnectClearsThem) {
  sim->ModifyState([](SimUnitState& state) {
    Word(state, 0, UnitImage::kInCompressor, 3);      // ratio 1:... not 1:1
    Word(state, 3, UnitImage::kOutLimiter, 2);        // ratio
    Word(state, 3, UnitImage::kOutLimiter + 8, 200);  // threshold below +20 dB
    state.levels.amplitudes[0] = 1.0f;
    state.levels.amplitudes[6] = 0.5f;  // word 6: Out3
    state.levels.activityMask = 0x0101;
    state.levels.idleCount = 48;
  });
  Connect();
  ASSERT_TRUE(ReadOutDone());
  // The meters fill only from level polls after the read-out, so this waits for the first poll to
  // land.
  ASSERT_TRUE(ProcessEventsUntil([&] { return Meter("pbLevelInA") == 8; }, kEventLimit));
  EXPECT_EQ(Meter("pbLevelOut3"), 6);
  EXPECT_EQ(Meter("pbLimitInA"), 1);
  EXPECT_EQ(Meter("pbLimitBackupOut1"), 1);
  EXPECT_EQ(Get<TLabel>("lbDspMips").Caption(), "DSP:99.0%");
  EXPECT_TRUE(Get<TTimer>("tmMipsFlash").Enabled());

  // Raising idleCount brings the load below the alarm. The poll count is taken now so the next
  // check can demand three more replies before the flash stops.
  sim->ModifyState([](SimUnitState& state) { state.levels.idleCount = 4809; });
  const std::size_t polls = sim->ReceivedCount(CMD_LEVELS);
  ASSERT_TRUE(ProcessEventsUntil([&] { return !Get<TTimer>("tmMipsFlash").Enabled(); }, kEventLimit));
  EXPECT_GE(sim->ReceivedCount(CMD_LEVELS), polls + 3) << "three replies below the limit end the alarm";
  EXPECT_EQ(Get<TLabel>("lbDspMips").Font().Color(), clWhite);

  // Disconnect stops the poll timer and zeroes every meter at once; the checks do not wait.
  window.Session().Disconnect();
  EXPECT_FALSE(Get<TTimer>("tmInLevelDet").Enabled());
  EXPECT_EQ(Meter("pbLevelInA"), 0);
  EXPECT_EQ(Meter("pbLimitBackupOut1"), 0);
  EXPECT_EQ(Meter("pbLevelOut3"), 0);
}

// Each level reply is held back 700 ms. The fault is added only after the read-out, so the
// read-out runs at full speed.
TEST_F(MainWindowUnitSim, slowRepliesGetOnePollEachWithoutABacklog) {
  SimFault slow;
  slow.code = CMD_LEVELS;
  slow.delay = 700ms;
  Connect();
  ASSERT_TRUE(ReadOutDone());
  sim->AddFault(slow);
  sim->ClearReceivedFrames();
  const std::size_t repliesBefore = sim->RepliesSent();
  // Waits for four slow replies, counted from the baseline taken just before.
  ASSERT_TRUE(ProcessEventsUntil([&] { return sim->RepliesSent() >= repliesBefore + 4; }, kEventLimit));
  // Polls queued behind an outstanding one replace each other: at most one
  // more poll than answered replies has reached the unit.
  EXPECT_LE(sim->ReceivedCount(CMD_LEVELS), sim->RepliesSent() - repliesBefore + 1);
}

// With the admin lock set, the session reaches the prompt state but shows no prompt yet. The
// prompt comes later, once only, and no preset directory is ever read.
TEST_F(MainWindowUnitSim, adminLockWaitsASecondThenPromptsAndReadsNothing) {
  sim->ModifyState([](SimUnitState& state) { state.lock.adminLockSet = true; });
  Connect();
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.Session().GetProcessState() == PROCESS_UNLOCK_PROMPT; }, kEventLimit));
  EXPECT_EQ(window.unlockPrompts, 0);
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.unlockPrompts == 1; }, kEventLimit));
  EXPECT_EQ(sim->ReceivedCount(CMD_READ_PRESET_DIRECTORY), 0u);
}

// A keep-alive answered while the prompt is pending takes the session back to idle. The prompt
// timer then stops without ever showing a prompt.
TEST_F(MainWindowUnitSim, anAcknowledgementBeforeTheSecondIsOutCancelsThePrompt) {
  sim->ModifyState([](SimUnitState& state) { state.lock.adminLockSet = true; });
  Connect();
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.Session().GetProcessState() == PROCESS_UNLOCK_PROMPT; }, kEventLimit));
  window.SendCommand(CM_MCS_CMD(window.GetUnitId(), CMD_KEEP_ALIVE), false, 1);
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.Session().GetProcessState() == PROCESS_IDLE; }, kEventLimit));
  ASSERT_TRUE(ProcessEventsUntil([&] { return !Get<TTimer>("tmUnlockPrompt").Enabled(); }, kEventLimit));
  EXPECT_EQ(window.unlockPrompts, 0);
}

// With both locks, the Save menu is locked and the permission byte 0x20 is stored as soon as the
// prompt state is reached. The page buttons stay enabled.
TEST_F(MainWindowUnitSim, bothLocksLockTheMenusAtOnceAndThenPrompt) {
  sim->ModifyState([](SimUnitState& state) {
    state.lock.adminLockSet = true;
    state.lock.userLockSet = true;
    state.lock.permissions = {0x20, 0x00, 0x00};
  });
  Connect();
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.Session().GetProcessState() == PROCESS_UNLOCK_PROMPT; }, kEventLimit));
  EXPECT_FALSE(window.Form().MainMenu.Find(QStringLiteral("Save"))->Enabled);
  EXPECT_EQ(window.State().PanelLockPermissions[0], 0x20);
  EXPECT_TRUE(Get<TControl>("rzbMenuMatrix").Enabled()) << "the pages follow only after the read-out";
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.unlockPrompts == 1; }, kEventLimit));
}

// With only the user lock, the read-out runs. Permissions {0x10, 0x00, 0x03} lock the Open menu,
// the InA delay, Store and Recall, but not the delay page or the Out1 delay. Disconnect enables
// them all again.
TEST_F(MainWindowUnitSim, userLockLocksTheMenusAtOnceAndThePagesAfterTheReadOut) {
  sim->ModifyState([](SimUnitState& state) {
    state.lock.userLockSet = true;
    state.lock.permissions = {0x10, 0x00, 0x03};
  });
  Connect();
  ASSERT_TRUE(ReadOutDone());
  EXPECT_FALSE(window.Form().MainMenu.Find(QStringLiteral("Open"))->Enabled);
  EXPECT_FALSE(Get<TControl>("isDelayInA").Enabled());
  EXPECT_TRUE(Get<TControl>("rzbMenuDelay").Enabled());
  EXPECT_TRUE(Get<TControl>("isDelayOut1").Enabled());
  EXPECT_FALSE(Get<TControl>("bStore").Enabled());
  EXPECT_FALSE(Get<TControl>("bRecall").Enabled());

  window.Session().Disconnect();
  EXPECT_TRUE(Get<TControl>("isDelayInA").Enabled());
  EXPECT_TRUE(Get<TControl>("bStore").Enabled());
  EXPECT_TRUE(window.Form().MainMenu.Find(QStringLiteral("Open"))->Enabled);
}

// A lock-status reply cut to 9 payload bytes makes the window send goodbye and close every
// transport. It never reads the presets.
TEST_F(MainWindowUnitSim, lockReplyCutShortSaysGoodbyeAndGoesOffline) {
  SimFault cut;
  cut.code = CMD_LOCK_STATUS;
  cut.payloadLimit = 9;
  sim->AddFault(cut);
  Connect();
  ASSERT_TRUE(ProcessEventsUntil([&] { return sim->ReceivedCount(CMD_GOODBYE) >= 1; }, kEventLimit));
  ASSERT_TRUE(ProcessEventsUntil([&] { return !window.Session().HasAnyTransport(); }, kEventLimit));
  EXPECT_FALSE(window.Session().IsUnitLinked());
  EXPECT_EQ(sim->ReceivedCount(CMD_READ_PRESET_DIRECTORY), 0u);
}

}  // namespace

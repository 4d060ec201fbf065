/*
 * Tests the USB HID glue end to end over a fake HID system: the session writes output reports
 * through the glue, and each test reads them from the unit end's socket and writes input reports
 * back. The tests cover which plugged devices the glue checks out, the hello's report layout and
 * log line, the resends when nothing answers, how an input report becomes a frame, and what
 * plugging, unplugging and a read error do to the link and the status text. Each wait processes
 * events until its condition holds, bounded by a few seconds.
 */
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/link/UsbGlueFixture.h"
#include "tests/support/FixturePath.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tests/support/TestLatch.h"

namespace {

using namespace std::chrono_literals;

// Probe wait per hello copy while the test answers by hand; installed as the floor of the clamped
// range.
constexpr int kHandAnswerTimeoutMs = 5000;

// The hello frame as the glue is expected to write it, compared byte for byte behind the report
// id.
const std::vector<std::uint8_t> kUsbGlueHello{0x10, 0x02, 0x00, 0x01, 0x01, 0x10, 0x10, 0x03, 0x11};
// Sent back as the unit's reply to the hello; it is also the one frame the "USB R" log lines are
// checked against.
const std::vector<std::uint8_t> kHelloReply{0x10, 0x02, 0x01, 0x01, 0x01, 0x10, 0x10, 0x03, 0x10};

std::vector<std::string> LinesWith(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> found;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
               [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  return found;
}

/// An input report as the unit sends it: the frame, then other bytes.
std::vector<std::uint8_t> InputReport(const std::vector<std::uint8_t>& frame) {
  // 64 bytes: a 9-byte frame leaves 55 bytes of filler, which the glue must not hand over with the
  // frame.
  std::vector<std::uint8_t> report(64, 0xEE);
  std::copy(frame.begin(), frame.end(), report.begin());
  return report;
}

class UsbLinkTest : public UsbGlueFixture {
protected:
  /// Collects the unit's output reports until `count` arrived.
  bool CollectOutputs(std::size_t count, std::chrono::milliseconds limit = 5s) {
    // With a count of 0 the condition holds on its first check, so it only takes the reports
    // already received.
    return ProcessEventsUntil(
        [&] {
          // TakeOutputs drains the socket, so the reports have to be kept in `outputs`; a later
          // call would not see them again.
          for (std::vector<std::uint8_t>& report : TakeOutputs("unit")) {
            outputs.push_back(std::move(report));
          }
          return outputs.size() >= count;
        },
        limit);
  }

  /// The test answers the hello itself: the probe waits seconds for each
  /// copy instead of its own 100 ms, so that a test thread slowed down by a
  /// loaded machine still answers the first copy.
  void AnswerTheHelloByHand() { clamped.SetRange(kHandAnswerTimeoutMs, std::numeric_limits<int>::max()); }

  /// Opens the USB link to a plugged unit and answers its hello.
  void Link() {
    PlugUnit(FakeHidDeviceSetup("unit"));
    // Must come before OpenUsbLink: the range applies only to transports created after it is set.
    AnswerTheHelloByHand();
    session.OpenUsbLink();
    ASSERT_TRUE(CollectOutputs(1));
    // A reply on its own makes the unit online only if it arrives inside the probe's wait, hence
    // the widened floor above.
    SendInput("unit", InputReport(kHelloReply));
    ASSERT_TRUE(ProcessEventsUntil([&] { return session.IsUnitOnline(); }, 5s));
  }

  // Every report taken so far, in order, so a count passed to CollectOutputs is a total since the
  // test began.
  std::vector<std::vector<std::uint8_t>> outputs;
};

TEST_F(UsbLinkTest, Enumerate_checksOutOnlyTheUnitAndShowsDetectHid) {
  FakeHidDeviceSetup keyboard("keyboard");
  // A vendor id other than the unit's: this device is left checked in, and only the unit is
  // checked out.
  keyboard.vendorId = 0x046D;
  fake->Plug(keyboard);
  PlugUnit(FakeHidDeviceSetup("unit"));

  EXPECT_EQ(status.status, "Detect HID");
  EXPECT_EQ(glue.HidCtl().NumCheckedOutDevices(), 1);
  EXPECT_EQ(glue.HidCtl().NumCheckedInDevices(), 1);
}

TEST_F(UsbLinkTest, Enumerate_leavesAUnitWhoseReportDescriptorIsRefused) {
  FakeHidDeviceSetup damaged("damaged");
  // A report descriptor the HID parser refuses, so that device stays checked in, as the counts
  // below show.
  std::ifstream file(FixturePath("hid/fixtures/report_bits_wrap.bin"), std::ios::binary);
  damaged.descriptor.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  ASSERT_FALSE(damaged.descriptor.empty());
  fake->Plug(damaged);
  PlugUnit(FakeHidDeviceSetup("unit"));

  EXPECT_EQ(glue.HidCtl().NumCheckedOutDevices(), 1);
  EXPECT_EQ(glue.HidCtl().NumCheckedInDevices(), 1);
  // 65 is the report id byte plus the 64-byte report that InputReport builds.
  EXPECT_EQ(glue.HidDevice()->Caps().InputReportByteLength, 65);
}

TEST_F(UsbLinkTest, Hello_isOneOutputReportWithIdZeroAndFillerAndIsLogged) {
  PlugUnit(FakeHidDeviceSetup("unit"));

  session.OpenUsbLink();
  ASSERT_TRUE(CollectOutputs(1));

  // Byte 0 is report id 0, bytes 1 to 9 the hello, and the remaining 55 bytes are zero filler.
  std::vector<std::uint8_t> expected(65, 0x00);
  std::copy(kUsbGlueHello.begin(), kUsbGlueHello.end(), expected.begin() + 1);
  EXPECT_EQ(outputs[0], expected);
  // The line is logged once the write has returned.
  ASSERT_TRUE(ProcessEventsUntil([&] { return !LinesWith(traffic.Lines(), "USB W").empty(); }, 5s));
  // The log shows the report id, then only the frame's bytes, not the filler.
  EXPECT_EQ(LinesWith(traffic.Lines(), "USB W")[0], "USB W 00  10 02 00 01 01 10 10 03 11 ");
}

TEST_F(UsbLinkTest, NoReply_theHelloAgainAfterEachTwoTimeOutsWithBarriersThenLinkErrorZero) {
  PlugUnit(FakeHidDeviceSetup("unit"));

  session.OpenUsbLink();
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.Has("ProbeResult 0"); }, 5s));
  // The probe has already given up, so this only collects what was written before it did.
  CollectOutputs(0);

  ASSERT_GE(outputs.size(), 3u);
  // Report byte 6 is frame byte 5, because byte 0 holds the report id.
  EXPECT_EQ(outputs[0][6], CMD_HELLO);
  EXPECT_EQ(outputs[1][6], CMD_CURRENT_PRESET) << "a barrier behind the hello";
  EXPECT_EQ(outputs[2][6], CMD_HELLO) << "both unanswered: the hello again";
  const auto hellos = std::count_if(outputs.begin(), outputs.end(), [](const auto& out) { return out[6] == CMD_HELLO; });
  // An upper bound only, since on a loaded machine fewer copies may go out before the probe gives
  // up.
  EXPECT_LE(hellos, 4) << "the hello written more than the retries + 1 times";
  EXPECT_EQ(LinesWith(traffic.Lines(), "USB W").size(), outputs.size()) << "every write is logged";
  EXPECT_FALSE(session.HasAnyTransport());
}

TEST_F(UsbLinkTest, InputReport_handsOverExactlyTheFrameAndLogsIt) {
  Link();

  // Exactly one read line with the 9 frame bytes: the 0xEE filler is cut off before the frame is
  // handed over.
  EXPECT_EQ(LinesWith(traffic.Lines(), "USB R"), (std::vector<std::string>{"USB R 00  10 02 01 01 01 10 10 03 10 "}));
  ASSERT_TRUE(CollectOutputs(2)) << "the identity request follows the hello reply";
  EXPECT_EQ(outputs[1][6], 0x13);
}

TEST_F(UsbLinkTest, ShortInputReport_isLoggedAndIgnored) {
  PlugUnit(FakeHidDeviceSetup("unit"));
  AnswerTheHelloByHand();
  session.OpenUsbLink();
  ASSERT_TRUE(CollectOutputs(1));

  // A 3-byte report, shorter than a frame; it is logged, and the full reply that follows still
  // brings the unit online.
  SendInput("unit", {0x10, 0x02, 0x01});
  SendInput("unit", InputReport(kHelloReply));
  ASSERT_TRUE(ProcessEventsUntil([&] { return session.IsUnitOnline(); }, 5s));

  EXPECT_EQ(LinesWith(traffic.Lines(), "USB R"),
            (std::vector<std::string>{"USB R 00  10 02 01 ", "USB R 00  10 02 01 01 01 10 10 03 10 "}));
}

TEST_F(UsbLinkTest, SecondUnit_reportsAndUnplugOfTheOtherUnitLeaveTheLinkAlone) {
  PlugUnit(FakeHidDeviceSetup("first"));
  fake->Plug(FakeHidDeviceSetup("second"));
  ASSERT_TRUE(ProcessEventsUntil([&] { return glue.HidCtl().NumCheckedOutDevices() == 2; }, 5s));
  TJvHidDevice* unit = glue.HidDevice();
  // With two units plugged, the glue's device is the one at index 1, the later one.
  ASSERT_EQ(unit, glue.HidCtl().Device(1)) << "the later unit is the link's";
  AnswerTheHelloByHand();
  session.OpenUsbLink();
  ASSERT_TRUE(ProcessEventsUntil([&] { return !TakeOutputs("second").empty(); }, 5s));

  // The first unit's reply arrives on a device that is not the link's, so no "USB R" line comes
  // from it.
  SendInput("first", InputReport(kHelloReply));
  // Unplugging the device that is not linked must leave the linked one and its transport in place.
  fake->Unplug("first");
  ASSERT_TRUE(ProcessEventsUntil([&] { return glue.HidCtl().Count() == 1; }, 5s));
  SendInput("second", InputReport(kHelloReply));
  ASSERT_TRUE(ProcessEventsUntil([&] { return session.IsUnitOnline(); }, 5s));

  EXPECT_EQ(glue.HidDevice(), unit);
  EXPECT_EQ(LinesWith(traffic.Lines(), "USB R").size(), 1u) << "the first unit's report was not taken";
  EXPECT_TRUE(session.HasTransport(LinkKind::Usb));
}

TEST_F(UsbLinkTest, Unplug_withoutLinkClearsTheDeviceAndShowsOffLine) {
  PlugUnit(FakeHidDeviceSetup("unit"));

  // Without a link, the unplug only clears the device and sets the status back to "OffLine".
  fake->Unplug("unit");
  ASSERT_TRUE(ProcessEventsUntil([&] { return glue.HidDevice() == nullptr; }, 5s));

  EXPECT_EQ(status.status, "OffLine");
  EXPECT_EQ(glue.HidCtl().Count(), 0) << "checked in and gone";
}

TEST_F(UsbLinkTest, Unplug_whileLinkedClosesTheLinkAndAsksForTheSearch) {
  Link();

  fake->Unplug("unit");
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.Has("ShowSearch"); }, 5s));

  EXPECT_FALSE(session.HasAnyTransport());
  EXPECT_TRUE(window.Has("LinkBroken"));
  EXPECT_EQ(glue.HidDevice(), nullptr);
}

TEST_F(UsbLinkTest, Unplug_whileResendsAreWrittenTakesTheDeviceOnlyBetweenWrites) {
  PlugUnit(FakeHidDeviceSetup("unit"));
  session.OpenUsbLink();
  // Two reports means the hello and at least one more write have gone out, so the unplug lands
  // while resends are still being written.
  ASSERT_TRUE(CollectOutputs(2));

  fake->Unplug("unit");
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.Has("ShowSearch"); }, 5s));

  EXPECT_EQ(glue.HidDevice(), nullptr);
  EXPECT_EQ(glue.HidCtl().Count(), 0);
  EXPECT_FALSE(session.HasAnyTransport());
}

// The hello's output report is held inside the device write while the
// unit is unplugged: the GUI thread handles the unplug at once, and the
// device is checked in only after the write let go of it.
TEST_F(UsbLinkTest, Unplug_duringAHeldWriteNeitherWaitsForItNorTakesTheDeviceFromUnderIt) {
  auto latch = std::make_shared<TestLatch>();
  FakeHidDeviceSetup setup("unit");
  // The latch holds the fake device's write, so the hello stays inside the write until the test
  // opens the latch.
  setup.writeLatch = latch;
  PlugUnit(setup);
  // Closed before the link opens, so that the hello's very first write is the one held.
  latch->Close();
  session.OpenUsbLink();
  ASSERT_TRUE(latch->WaitUntilHolding());

  fake->Unplug("unit");
  ASSERT_TRUE(ProcessEventsUntil([&] { return glue.HidDevice() == nullptr; }));
  EXPECT_TRUE(latch->IsHolding()) << "the unplug waited for the device write";
  // The controller still lists the unplugged device until the held write returns, and only then
  // checks it in.
  EXPECT_EQ(glue.HidCtl().Count(), 1) << "checked in only after the write";

  // Once the write lets go, the device is checked in, and the link ends and asks for the search.
  latch->Open();
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.Has("ShowSearch"); }, 5s));
  EXPECT_EQ(glue.HidCtl().Count(), 0);
  EXPECT_FALSE(session.HasAnyTransport());
}

TEST_F(UsbLinkTest, ReadError_isShownAfterTheHandOverWithTheSystemsText) {
  // Called directly, as the read thread would call it; ENODEV gives the system's text "No such
  // device".
  glue.HidCtlDeviceDataError(nullptr, ENODEV);
  EXPECT_TRUE(status.readErrors.empty()) << "not from inside the read thread's hand-over";

  ASSERT_TRUE(ProcessEventsUntil([&] { return !status.readErrors.empty(); }, 5s));
  // The message appears only after events are processed, so it is handed over to the GUI thread
  // rather than shown in the call.
  EXPECT_EQ(status.readErrors, (std::vector<std::string>{"READ ERROR: No such device"}));
}

TEST_F(UsbLinkTest, Replug_whileRunningIsCheckedOutAgain) {
  PlugUnit(FakeHidDeviceSetup("unit"));
  fake->Unplug("unit");
  ASSERT_TRUE(ProcessEventsUntil([&] { return glue.HidDevice() == nullptr; }, 5s));

  // A new instance id, showing that a replug is checked out again after the device was cleared.
  PlugUnit(FakeHidDeviceSetup("unit-2"));

  EXPECT_EQ(status.status, "Detect HID");
}

}  // namespace

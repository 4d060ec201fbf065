/*
 * Drives an LUnitSession through SessionFixture's fake transports and recording window to check
 * how links open, which one is preferred and how they close. It also checks how the handshake
 * runs, from the hello to the identity check to the lock status. Each test calls the session or
 * feeds a reply through Reply, then reads the frames and calls each fake link record logged and
 * the lines the window recorded. Steps that end on a timer are awaited with ProcessEventsUntil
 * before the closed transport is checked.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/ProcessState.h"
#include "protocol/CM_MCS_CMD.h"
#include "protocol/CommandCodes.h"
#include "tests/link/SessionFixture.h"
#include "tests/support/ProcessEventsUntil.h"

namespace {

using namespace std::chrono_literals;

// Turns a string into the byte payload Reply takes, for identity replies.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Byte 3 of each frame holds the unit id, here the default 1. The hello is the only frame and goes
// out with forceAppend, and the session keeps awaiting it until a reply comes.
TEST_F(SessionFixture, OpenSerialLink_sendsTheHelloWithProbeSettings) {
  OpenSerial();

  ASSERT_NE(serial, nullptr);
  EXPECT_EQ(serial->portName, "/dev/fake0");
  EXPECT_EQ(serial->timeout, 100);
  EXPECT_EQ(serial->retries, 3);
  EXPECT_EQ(serial->keepAliveUnitId, 1);
  EXPECT_EQ(SentSince(serial, 0), (std::vector<std::string>{"10"}));
  EXPECT_TRUE(serial->frames[0].forceAppend);
  EXPECT_EQ(serial->frames[0].bytes[3], 1) << "the hello carries UnitId";
  EXPECT_TRUE(session.IsAwaitingHello());
  EXPECT_FALSE(session.IsUnitOnline());
}

// That is 4000 ms, against the 100 ms of a serial probe.
TEST_F(SessionFixture, OpenNetworkLink_waitsLongerForTheHello) {
  session.OpenNetworkLink();

  EXPECT_EQ(factory.Last(LinkKind::Network)->timeout, 4000);
}

// With factory.opens false each open fails and no transport is left. The expected list is the
// window's whole record after both attempts.
TEST_F(SessionFixture, OpenLink_failureDiscardsTheTransportAndTellsTheSearch) {
  factory.opens = false;

  OpenSerial();
  session.OpenUsbLink();

  EXPECT_FALSE(session.HasAnyTransport());
  EXPECT_TRUE(factory.Last(LinkKind::Serial)->closed);
  EXPECT_TRUE(factory.Last(LinkKind::Usb)->destroyed);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"LinkBroken", "ProbeResult 0"}));
}

// Only the first serial record is closed and destroyed; the network link opened before it stays
// open.
TEST_F(SessionFixture, OpenLink_replacesTheTransportOfItsOwnKindOnly) {
  session.OpenNetworkLink();
  OpenSerial();
  FakeLinkRecord* first = serial;

  OpenSerial();

  EXPECT_TRUE(first->closed);
  EXPECT_TRUE(first->destroyed);
  EXPECT_FALSE(factory.Last(LinkKind::Network)->closed);
}

// With all three kinds open, the serial link takes the command and every setter, and USB and
// network get nothing. The command's arguments 1 and 2 show up as payload 01 02.
TEST_F(SessionFixture, SendCommand_andSettersUseSerialBeforeUsbBeforeNetwork) {
  session.OpenNetworkLink();
  session.OpenUsbLink();
  OpenSerial();
  FakeLinkRecord* net = factory.Last(LinkKind::Network);
  FakeLinkRecord* usb = factory.Last(LinkKind::Usb);
  const std::size_t netBefore = net->frames.size();

  session.SendCommand(CM_MCS_CMD(1, CMD_GAIN, 1, 2), false);
  session.SetLinkTimeout(777);
  session.SetKeepAliveSuppressed(true);
  session.SetUnitId(9);

  EXPECT_EQ(SentSince(serial, 1), (std::vector<std::string>{"34 01 02"}));
  EXPECT_EQ(net->frames.size(), netBefore);
  EXPECT_EQ(serial->timeout, 777);
  EXPECT_TRUE(serial->keepAliveSuppressed);
  EXPECT_EQ(serial->keepAliveUnitId, 9);
  EXPECT_NE(usb->timeout, 777);

  // With probeAnswered false, Disconnect only closes, and it closes only the preferred serial
  // link.
  window.probeAnswered = false;
  session.Disconnect();
  EXPECT_TRUE(serial->closed);
  EXPECT_FALSE(usb->closed);
  EXPECT_FALSE(net->closed);
}

TEST_F(SessionFixture, SendCommand_withoutTransportIsDropped) {
  session.SendCommand(CM_MCS_CMD(1, CMD_GAIN), true);

  EXPECT_TRUE(factory.created.empty());
}

// 0 and 255 are refused without a window call and the default 1 stays. 254, the top of the range,
// is kept and shown in the label.
TEST_F(SessionFixture, SetUnitId_acceptsOneTo254Only) {
  session.SetUnitId(0);
  session.SetUnitId(255);
  EXPECT_EQ(session.GetUnitId(), 1);
  EXPECT_TRUE(window.calls.empty());

  session.SetUnitId(254);
  EXPECT_EQ(session.GetUnitId(), 254);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"IdLabel ID : 254"}));
}

// The reply also clears the keep-alive suppression set just before, and it raises the time-out to
// 5000 ms while keeping 3 retries.
TEST_F(SessionFixture, HelloReply_putsTheUnitOnlineAndAsksItsIdentity) {
  OpenSerial();
  serial->keepAliveSuppressed = true;

  Reply(CMD_HELLO);

  EXPECT_FALSE(session.IsAwaitingHello());
  EXPECT_TRUE(session.IsUnitOnline());
  EXPECT_EQ(SentSince(serial, 1), (std::vector<std::string>{"13"}));
  EXPECT_TRUE(serial->frames.back().forceAppend);
  EXPECT_FALSE(serial->keepAliveSuppressed);
  EXPECT_EQ(serial->retries, 3);
  EXPECT_EQ(serial->timeout, 5000);
  EXPECT_TRUE(window.Has("AddressOff"));
}

// Text after "KRV-71 V010" is accepted. The serial time-out then drops to 1000 ms, and the linked
// time-out is set exactly once.
TEST_F(SessionFixture, IdentityReply_acceptedLinksAndAsksTheLockStatus) {
  OpenSerial();
  Reply(CMD_HELLO);

  Reply(CMD_IDENTITY, Bytes("KRV-71 V010 build 7"));

  EXPECT_TRUE(session.IsUnitLinked());
  EXPECT_EQ(SentSince(serial, 2), (std::vector<std::string>{"2C"}));
  EXPECT_EQ(serial->timeout, 1000);
  // Polls and edits wait the linked time-out from here on, not the one the
  // last exchange set for its frames.
  EXPECT_EQ(std::count(serial->calls.begin(), serial->calls.end(), "LinkedTimeout 1000"), 1);
  EXPECT_EQ(window.With("ProbeResult"), (std::vector<std::string>{"ProbeResult 1"}));
  EXPECT_TRUE(window.Has("ButtonCaption SID_ONLINE"));
  EXPECT_TRUE(window.Has("ConnectCaption SID_DISCONNECT"));
  EXPECT_TRUE(window.Has("LinkLabel /dev/fake0"));
  EXPECT_TRUE(window.Has("ButtonDown"));
}

// The label names the transport the identity came over: "USB", or the fixture's IP for network.
// USB keeps 5000 ms for both time-outs.
TEST_F(SessionFixture, IdentityReply_namesTheLinkItCameOver) {
  session.OpenUsbLink();
  Reply(CMD_IDENTITY, Bytes("KRV-71 V010"));
  EXPECT_TRUE(window.Has("LinkLabel USB"));
  EXPECT_EQ(factory.Last(LinkKind::Usb)->timeout, 5000);
  const std::vector<std::string>& usbCalls = factory.Last(LinkKind::Usb)->calls;
  EXPECT_EQ(std::count(usbCalls.begin(), usbCalls.end(), "LinkedTimeout 5000"), 1);

  session.CloseAllTransports();
  session.OpenNetworkLink();
  Reply(CMD_IDENTITY, Bytes("KRV-71 V010"));
  EXPECT_TRUE(window.Has("LinkLabel IP : 192.168.1.10"));
}

struct RefusalCase {
  const char* identity;
  const char* text;
};

class IdentityRefusalTest : public SessionFixture, public ::testing::WithParamInterface<RefusalCase> {};

// The goodbye goes out with keep-alives suppressed, but the link closes later on a timer, so
// events are pumped until the record reports closed.
TEST_P(IdentityRefusalTest, IdentityReply_refusedSaysWhyThenSaysGoodbyeAndDisconnects) {
  OpenSerial();
  Reply(CMD_HELLO);

  Reply(CMD_IDENTITY, Bytes(GetParam().identity));

  EXPECT_FALSE(session.IsUnitLinked());
  EXPECT_FALSE(session.IsUnitOnline());
  EXPECT_EQ(SentSince(serial, 2), (std::vector<std::string>{"11"}));
  EXPECT_TRUE(serial->keepAliveSuppressed);
  EXPECT_EQ(window.With("Info"), (std::vector<std::string>{std::string("Info ") + GetParam().text}));
  EXPECT_TRUE(window.Has("HideSearch"));
  EXPECT_FALSE(serial->closed) << "the link stays open until tmDisconnect";

  ASSERT_TRUE(ProcessEventsUntil([&] { return serial->closed; }));
  EXPECT_FALSE(session.HasAnyTransport());
  EXPECT_TRUE(window.Has("LinkBroken"));
}

// The first three identities differ before the version, or are empty, and give the unit error. The
// last three match that part, differ after it, and give the version error.
INSTANTIATE_TEST_SUITE_P(Identities, IdentityRefusalTest,
                         ::testing::Values(RefusalCase{"KRV-72 V010", "SID_INFO_ERROR_UNIT"},
                                           RefusalCase{"KRV-7", "SID_INFO_ERROR_UNIT"},
                                           RefusalCase{"", "SID_INFO_ERROR_UNIT"},
                                           RefusalCase{"KRV-71 V011", "SID_INFO_ERROR_VERSION"},
                                           RefusalCase{"KRV-71 V01", "SID_INFO_ERROR_VERSION"},
                                           RefusalCase{"KRV-71-V010", "SID_INFO_ERROR_VERSION"}));

// The serial link's id is 1, so a reply marked 5 is dropped unanswered. With the search visible,
// the link is then closed and ProbeResult 0 is reported.
TEST_F(SessionFixture, HandleReply_dropsAnotherUnitsReplyOnASerialLinkAndAbandonsTheSearch) {
  OpenSerial();
  window.searchVisible = true;

  Reply(CMD_HELLO, {}, 5);

  EXPECT_TRUE(session.IsAwaitingHello());
  EXPECT_EQ(session.GetUnitId(), 1);
  EXPECT_EQ(serial->frames.size(), 1u);
  ASSERT_TRUE(ProcessEventsUntil([&] { return serial->closed; }));
  EXPECT_EQ(window.With("ProbeResult"), (std::vector<std::string>{"ProbeResult 0"}));
}

// USB adopts the reply's id, 5. A later reply marked 255, outside what SetUnitId accepts, leaves
// it at 5.
TEST_F(SessionFixture, HandleReply_usbLinkTakesTheUnitIdOfTheReply) {
  session.OpenUsbLink();

  Reply(CMD_HELLO, {}, 5);
  EXPECT_TRUE(session.IsUnitOnline());
  EXPECT_EQ(session.GetUnitId(), 5);

  Reply(CMD_ACK, {}, 255);
  EXPECT_EQ(session.GetUnitId(), 5);
}

// A ten-byte status, all zero but 0x10 in byte 6, counts as unlocked: one unforced request goes
// out and the only window call is UserLock 0.
TEST_F(SessionFixture, LockStatusReply_unlockedUnitStartsTheReadOut) {
  OpenSerial();
  std::vector<std::uint8_t> status(10, 0);
  status[6] = 0x10;

  Reply(CMD_LOCK_STATUS, status);

  EXPECT_EQ(SentSince(serial, 1), (std::vector<std::string>{"22"}));
  EXPECT_FALSE(serial->frames.back().forceAppend);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"UserLock 0"}));
}

// The 0x10 of byte 6 shows as 16 in Permissions, and byte 9's 2 shows as UserLock 2. Nothing is
// sent while the prompt waits, and the ACK below returns the session to idle.
TEST_F(SessionFixture, LockStatusReply_lockedUnitWaitsForTheUnlockPrompt) {
  OpenSerial();
  std::vector<std::uint8_t> status(10, 0);
  status[5] = 3;
  status[9] = 2;
  status[6] = 0x10;
  status[8] = 0x03;

  Reply(CMD_LOCK_STATUS, status);

  EXPECT_EQ(serial->frames.size(), 1u);
  EXPECT_EQ(session.GetProcessState(), PROCESS_UNLOCK_PROMPT);
  EXPECT_EQ(session.GetAccessLockState(), 3);
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"UserLock 2", "Permissions 16 0 3", "MenusLocked", "UnlockPrompt"}));

  Reply(CMD_ACK);
  EXPECT_EQ(session.GetProcessState(), PROCESS_IDLE) << "an acknowledgement cancels the prompt";
}

// The probe failed, so the transport goes, but the session stays awaiting a hello for the next
// probe.
TEST_F(SessionFixture, LinkError_noHelloReplyDiscardsTheProbedTransport) {
  OpenSerial();

  session.HandleLinkError(0);

  EXPECT_TRUE(serial->closed);
  EXPECT_FALSE(session.HasAnyTransport());
  EXPECT_TRUE(session.IsAwaitingHello());
  EXPECT_EQ(window.calls, (std::vector<std::string>{"ProbeResult 0"}));
}

// The session is neither online nor probing, so both errors leave the window untouched.
TEST_F(SessionFixture, LinkError_whileOfflineAndNotProbingChangesNothing) {
  session.HandleLinkError(0);
  session.HandleLinkError(5);

  EXPECT_TRUE(window.calls.empty());
}

// Bulk mode, process state and one image byte are changed first, so that the reset of the first
// two and the keeping of the image can both be seen.
TEST_F(SessionFixture, LinkError_whileOnlineDisconnectsKeepsTheModelAndAsksForTheSearch) {
  OpenSerial();
  Reply(CMD_HELLO);
  Reply(CMD_IDENTITY, Bytes("KRV-71 V010"));
  session.SetBulkMode(BULK_UNIT_FILE_FIR);
  session.SetProcessState(PROCESS_PRESET_DOWNLOAD);
  unit.Image().SetByte(100, 0x5A);
  const UnitImage image = unit.Image();
  window.calls.clear();
  FakeLinkRecord* const lost = serial;

  session.HandleLinkError(1);

  // What waited to be written (the rest of a load, say) is not let out to a
  // unit taken for lost; the goodbye goes alone.
  const std::vector<std::string> tail(lost->calls.end() - 4, lost->calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"DiscardQueue", "Queue 17", "LetFramesOut", "Close"}));
  EXPECT_FALSE(session.HasAnyTransport());
  EXPECT_FALSE(session.IsUnitOnline());
  EXPECT_FALSE(session.IsUnitLinked());
  EXPECT_EQ(session.GetProcessState(), PROCESS_IDLE);
  EXPECT_EQ(session.GetBulkMode(), BULK_NONE);
  EXPECT_EQ(unit.Image(), image);
  EXPECT_TRUE(window.Has("CloseProgress"));
  ASSERT_GE(window.calls.size(), 2u);
  // The search is asked for only after the broken link is reported.
  EXPECT_EQ(window.calls[window.calls.size() - 2], "LinkBroken");
  EXPECT_EQ(window.calls.back(), "ShowSearch");

  // A fresh probe's hello reply sends the same request as the first handshake did, so the
  // handshake state was reset.
  OpenSerial();
  Reply(CMD_HELLO);
  EXPECT_EQ(SentSince(serial, 1), (std::vector<std::string>{"13"})) << "the next hello is a handshake again";
}

// The goodbye runs in this order: the queue is dropped, the goodbye is queued and forced, the
// frames are let out, and the link is closed and destroyed. The window list is the window's full
// record, in order.
TEST_F(SessionFixture, Disconnect_afterALinkedUnitSaysGoodbyeBeforeClosing) {
  OpenSerial();
  Reply(CMD_HELLO);
  Reply(CMD_IDENTITY, Bytes("KRV-71 V010"));
  window.calls.clear();

  session.Disconnect();

  const std::vector<std::string> tail(serial->calls.end() - 4, serial->calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"DiscardQueue", "Queue 17", "LetFramesOut", "Close"}))
      << "what was queued (the rest of a load, say) is let out in a burst";
  EXPECT_TRUE(serial->frames.back().forceAppend);
  EXPECT_TRUE(serial->destroyed);
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"RestoreFolder", "RescanHid", "ConnectCaption SID_CONNECT",
                                      "ButtonCaption SID_OFFLINE", "AddressOn", "LinkLabel Disconnected",
                                      "LinkControlsOn", "ButtonUp", "OfflineCaption", "StopLive", "CloseProgress",
                                      "CloseUnitDialogs"}));
}

// SayGoodbye on its own neither closes the transport nor unlinks the session.
TEST_F(SessionFixture, SayGoodbye_dropsWhatIsQueuedAndSendsOnlyTheGoodbye) {
  OpenSerial();
  Reply(CMD_HELLO);
  Reply(CMD_IDENTITY, Bytes("KRV-71 V010"));

  session.SayGoodbye();

  const std::vector<std::string> tail(serial->calls.end() - 2, serial->calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"DiscardQueue", "Queue 17"}));
  EXPECT_TRUE(serial->frames.back().forceAppend);
  EXPECT_TRUE(session.IsUnitLinked()) << "the link closes once the goodbye has gone";
}

// The two frames are the hello and the request its reply set off. No goodbye follows, the window
// hears nothing, and the session still reports online.
TEST_F(SessionFixture, Disconnect_afterAFailedProbeOnlyClosesTheTransport) {
  OpenSerial();
  Reply(CMD_HELLO);
  window.probeAnswered = false;
  window.calls.clear();

  session.Disconnect();

  EXPECT_TRUE(serial->closed);
  EXPECT_EQ(serial->frames.size(), 2u) << "no goodbye";
  EXPECT_TRUE(window.calls.empty());
  EXPECT_TRUE(session.IsUnitOnline());
}

}  // namespace

// Nine bytes, one short of the ten sent in the tests above, fail the handshake. A goodbye replaces
// the next request, and the link closes later on its timer.
TEST_F(SessionFixture, LockStatusReply_cutShortFailsTheHandshakeAndGoesOffline) {
  OpenSerial();
  Reply(CMD_HELLO);
  Reply(CMD_IDENTITY, Bytes("KRV-71 V010"));
  const std::size_t before = SentCount();
  window.calls.clear();

  Reply(CMD_LOCK_STATUS, std::vector<std::uint8_t>(9, 0));

  EXPECT_EQ(SentSince(serial, before), (std::vector<std::string>{"11"})) << "a goodbye, no directory read";
  EXPECT_TRUE(serial->keepAliveSuppressed);
  EXPECT_EQ(window.With("Traffic").size(), 1u);
  EXPECT_FALSE(window.Has("UserLock 0"));
  ASSERT_TRUE(ProcessEventsUntil([&] { return serial->closed; }));
  EXPECT_FALSE(session.HasAnyTransport());
  EXPECT_FALSE(session.IsUnitLinked());
  EXPECT_TRUE(window.Has("LinkBroken"));
  EXPECT_TRUE(window.Has("StopLive"));
}

/*
 * Tests ParseCommandLine and CommandLineHelp: which options set which unit options or faults, the
 * order in which faults are recorded, and which arguments leave a non-empty error. Each fault
 * option appends one fault. As the expected values show, --skip and --times apply to the fault
 * added last.
 */
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/unitsim/SimCommandLine.h"

namespace {

TEST(SimCommandLine, ParsesLinksUnitSettingsAndFaults) {
  // The four fault options give faults 0 to 3 in order. --skip and --times follow the last of
  // them, so only the duplicate fault gets skip 2 and times 1, while the short fault keeps times
  // -1.
  const SimCommandLine line = ParseCommandLine({"--pty", "--tcp", "--tcp-port", "0", "--udp", "--answer-udp",
                                                "--unit-id", "250", "--identity", "KRV-70 V010", "--fir-taps",
                                                "13,2045,0,1024,0,0,0,0,1", "--user-lock", "16,0,3", "--verdict",
                                                "2", "--delay", "16:250", "--no-reply", "all", "--short", "44:4",
                                                "--duplicate", "52:1", "--skip", "2", "--times", "1"});
  ASSERT_EQ(line.error, "");
  EXPECT_TRUE(line.options.pty && line.options.tcp && line.options.udp && line.options.answerUdpFrames);
  EXPECT_EQ(line.options.tcpPort, 0);
  EXPECT_EQ(line.unitId, 250);
  EXPECT_EQ(line.identity, "KRV-70 V010");
  ASSERT_TRUE(line.firTaps);
  // The taps are given as nine numbers, and index 1 is the second of them, 2045.
  EXPECT_EQ((*line.firTaps)[1], 2045);
  EXPECT_EQ(line.userLock, (std::array<std::uint8_t, 3>{16, 0, 3}));
  EXPECT_EQ(line.verdict, 2);
  ASSERT_EQ(line.faults.size(), 4u);
  EXPECT_EQ(line.faults[0].code, 16);
  EXPECT_EQ(line.faults[0].delay, std::chrono::milliseconds(250));
  // "all" leaves the code empty instead of naming one.
  EXPECT_FALSE(line.faults[1].code.has_value());
  EXPECT_TRUE(line.faults[1].noReply);
  EXPECT_EQ(line.faults[2].payloadLimit, 4u);
  EXPECT_EQ(line.faults[2].times, -1);
  EXPECT_EQ(line.faults[3].duplicates, 1);
  EXPECT_EQ(line.faults[3].skip, 2);
  EXPECT_EQ(line.faults[3].times, 1);
}

TEST(SimCommandLine, OneAtATimeWithLatenessPerCodeAndForEveryCode) {
  // --late is not a fault: it fills the lateness table in the options, so only --no-reply adds a
  // fault here.
  const SimCommandLine line =
      ParseCommandLine({"--tcp", "--one-at-a-time", "--late", "all:300", "--late", "64:1500", "--no-reply", "64",
                        "--skip", "4", "--times", "1"});
  ASSERT_EQ(line.error, "");
  EXPECT_TRUE(line.options.oneFrameAtATime);
  // Code 64 keeps its own 1500 ms, while 39 has no value of its own and falls back to the value
  // for every code, 300 ms.
  EXPECT_EQ(line.options.lateness.Of(64), std::chrono::milliseconds(1500));
  EXPECT_EQ(line.options.lateness.Of(39), std::chrono::milliseconds(300));
  ASSERT_EQ(line.faults.size(), 1u);
  EXPECT_EQ(line.faults[0].skip, 4);
  EXPECT_FALSE(ParseCommandLine({"--tcp"}).options.oneFrameAtATime) << "answered on their own by default";
  EXPECT_EQ(ParseCommandLine({"--tcp", "--late", "64:100", "--late", "all:20"}).options.lateness.Of(64),
            std::chrono::milliseconds(20))
      << "a later lateness for every code forgets the one set on its own";
  // Each is refused: a missing time, an empty time, a code of 300 (above a byte), a negative time,
  // and a time of 600001 ms.
  for (const char* bad : {"64", "64:", "300:5", "all:-1", "64:600001"}) {
    EXPECT_NE(ParseCommandLine({"--tcp", "--late", bad}).error, "") << bad;
  }
}

TEST(SimCommandLine, AckOnlyTakesACode) {
  const SimCommandLine line = ParseCommandLine({"--pty", "--locked", "--ack-only", "45"});
  ASSERT_EQ(line.error, "");
  ASSERT_EQ(line.faults.size(), 1u);
  EXPECT_EQ(line.faults[0].code, 45);
  EXPECT_TRUE(line.faults[0].ackOnly);
  // --ack-only without a code is refused.
  EXPECT_NE(ParseCommandLine({"--pty", "--ack-only"}).error, "");
}

TEST(SimCommandLine, DropAfterTakesACodeAndMilliseconds) {
  const SimCommandLine line = ParseCommandLine({"--tcp", "--drop-after", "32:2600"});
  ASSERT_EQ(line.error, "");
  ASSERT_EQ(line.faults.size(), 1u);
  EXPECT_EQ(line.faults[0].code, 32);
  EXPECT_TRUE(line.faults[0].dropLink);
  EXPECT_EQ(line.faults[0].delay, std::chrono::milliseconds(2600));
  // A code alone, without milliseconds, is refused.
  EXPECT_NE(ParseCommandLine({"--tcp", "--drop-after", "32"}).error, "");
}

TEST(SimCommandLine, StaleTakesACodeAndTheCodeOfTheRepeatedReply) {
  const SimCommandLine line = ParseCommandLine({"--pty", "--stale", "32:64"});
  ASSERT_EQ(line.error, "");
  ASSERT_EQ(line.faults.size(), 1u);
  EXPECT_EQ(line.faults[0].code, 32);
  // The second number is the code of the repeated reply, so it must fit in a byte as well: 256 is
  // refused.
  EXPECT_EQ(line.faults[0].staleReplyOf, 64);
  EXPECT_NE(ParseCommandLine({"--pty", "--stale", "32"}).error, "");
  EXPECT_NE(ParseCommandLine({"--pty", "--stale", "32:256"}).error, "");
}

TEST(SimCommandLine, NoiseOtherBlockAndCutOffTakeACodeAndACount) {
  const SimCommandLine line = ParseCommandLine(
      {"--tcp", "--garbage", "86:12", "--other-block", "36:1", "--cut-drop", "41:7", "--split", "all"});
  ASSERT_EQ(line.error, "");
  ASSERT_EQ(line.faults.size(), 4u);
  // The count after the code is the length of the noise, so 86:12 gives 12 bytes.
  EXPECT_EQ(line.faults[0].garbage.size(), 12u);
  EXPECT_EQ(std::count(line.faults[0].garbage.begin(), line.faults[0].garbage.end(), 0x02), 1)
      << "no start marker: 10 is never followed by 02";
  // For --other-block and --cut-drop the second number goes into blockShift and cutAndDrop.
  // --split with "all" adds a fault with no code.
  EXPECT_EQ(line.faults[1].blockShift, 1);
  EXPECT_EQ(line.faults[2].cutAndDrop, 7u);
  EXPECT_TRUE(line.faults[3].split);
  EXPECT_FALSE(line.faults[3].code.has_value());
  EXPECT_NE(ParseCommandLine({"--pty", "--garbage", "86"}).error, "");
}

TEST(SimCommandLine, RefusesBadArguments) {
  // Each of these is refused: no arguments, a unit id of 0 or 251, a port of 70000, a delay
  // without milliseconds, a code of 256, only three taps, an unknown option, --times 2 with no
  // fault before it, and --skip 0.
  const std::vector<std::vector<std::string>> bad{
      {},
      {"--pty", "--unit-id", "0"},
      {"--pty", "--unit-id", "251"},
      {"--tcp", "--tcp-port", "70000"},
      {"--pty", "--delay", "16"},
      {"--pty", "--no-reply", "256"},
      {"--pty", "--fir-taps", "1,2,3"},
      {"--pty", "--frobnicate"},
      {"--pty", "--times", "2"},
      {"--pty", "--delay", "16:5", "--skip", "0"},
  };
  for (const auto& args : bad) {
    EXPECT_NE(ParseCommandLine(args).error, "") << ::testing::PrintToString(args);
  }
}

TEST(SimCommandLine, HelpListsEveryOption) {
  const std::string help = CommandLineHelp();
  for (const char* option :
       {"--pty", "--tcp", "--tcp-address", "--tcp-port", "--udp", "--udp-port", "--discovery-port",
        "--multicast-group", "--udp-source", "--answer-udp", "--unit-id", "--identity", "--fir-taps", "--locked",
        "--user-lock", "--verdict", "--ignore-other-ids", "--one-at-a-time", "--late", "--no-reply", "--delay",
        "--wrong-id", "--short", "--duplicate",
        "--split", "--garbage", "--other-block", "--drop-link", "--drop-after", "--cut-drop", "--ack-only", "--stale",
        "--times", "--skip", "--verbose", "--help"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
    // Given alone, each option must not be reported as unknown, though it may still be refused for
    // another reason, such as a missing value.
    EXPECT_EQ(ParseCommandLine({option}).error.find("unknown"), std::string::npos) << option;
  }
  // --help sets the help flag, and this is checked apart from the error.
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
}

TEST(SimCommandLine, LossyAndJitteryUnitWithSeed) {
  // --jitter takes min:max in milliseconds, and --lose-replies takes a percentage that may have a
  // decimal point.
  const SimCommandLine line =
      ParseCommandLine({"--tcp", "--one-at-a-time", "--lose-replies", "2.5", "--jitter", "100:1800", "--seed", "7"});
  ASSERT_EQ(line.error, "");
  EXPECT_DOUBLE_EQ(line.options.lostReplyPercent, 2.5);
  EXPECT_EQ(line.options.jitterMin, std::chrono::milliseconds(100));
  EXPECT_EQ(line.options.jitterMax, std::chrono::milliseconds(1800));
  EXPECT_EQ(line.options.seed, 7u);
  const SimCommandLine plain = ParseCommandLine({"--tcp"});
  EXPECT_EQ(plain.options.lostReplyPercent, 0.0) << "a unit loses nothing by default";
  EXPECT_EQ(plain.options.jitterMax, std::chrono::milliseconds(0));
  // Exactly 100 percent is accepted, whereas 100.5 is refused below.
  EXPECT_EQ(ParseCommandLine({"--pty", "--lose-replies", "100"}).options.lostReplyPercent, 100.0);
}

TEST(SimCommandLine, RefusesLossJitterAndSeedOutOfRange) {
  // Each is refused: more than 100 percent, a negative percentage, a decimal comma, no value, a
  // jitter whose minimum exceeds its maximum, a jitter with a single number, and a seed that is
  // not a number.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--tcp", "--lose-replies", "100.5"},
           {"--tcp", "--lose-replies", "-1"},
           {"--tcp", "--lose-replies", "2,5"},
           {"--tcp", "--lose-replies"},
           {"--tcp", "--jitter", "1800:100"},
           {"--tcp", "--jitter", "100"},
           {"--tcp", "--seed", "x"},
       }) {
    // The message prints the option and its value, if there is one, to tell the failing cases
    // apart.
    EXPECT_NE(ParseCommandLine(args).error, "") << args[1] << " " << (args.size() > 2 ? args[2] : "");
  }
}

}  // namespace

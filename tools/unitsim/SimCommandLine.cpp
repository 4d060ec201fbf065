/*
 * Turns the simulator's argument list into a SimCommandLine: links and ports, unit state, timing
 * and a list of fault rules. Parsing stops at the first error, which is kept as text. Fault
 * options come from a table giving, for each option, whether it needs a value, the value's upper
 * bound and a setter on a fresh SimFault. --times and --skip then adjust the fault added last.
 * ApplyTo hands the faults, FIR taps and unit state to a simulator.
 */
#include "tools/unitsim/SimCommandLine.h"

#include <charconv>
#include <functional>
#include <map>
#include <set>

namespace {

// A whole decimal within [min, max] that uses up the text; "300ms" and "" both fail.
bool ParseNumber(const std::string& text, long min, long max, long& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= min && value <= max;
}

// Unlike the soak tool's parser, this one accepts 0; fixed notation only.
bool ParsePercent(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  return ec == std::errc() && ptr == end && value >= 0.0 && value <= 100.0;
}

// "MIN:MAX" in milliseconds, MIN not above MAX.
bool ParseRange(const std::string& text, long max, long& low, long& high) {
  // The low end of the second part is the parsed low, so "300:100" fails while "100:100" passes.
  const std::size_t colon = text.find(':');
  return colon != std::string::npos && ParseNumber(text.substr(0, colon), 0, max, low) &&
         ParseNumber(text.substr(colon + 1), low, max, high);
}

// "CODE" or "CODE:VALUE"; CODE is a command code 0-255 or "all".
bool ParseCodeArgument(const std::string& text, bool needsValue, long valueMax, SimFault& fault, long& value) {
  // The colon must be present exactly when the option takes a value: "--no-reply 64:5" and
  // "--delay 64" both fail.
  const std::size_t colon = text.find(':');
  if (needsValue != (colon != std::string::npos)) {
    return false;
  }
  const std::string code = text.substr(0, colon);
  // "all" leaves fault.code empty, which SimFault takes as every code.
  if (code != "all") {
    long number = 0;
    if (!ParseNumber(code, 0, 255, number)) {
      return false;
    }
    fault.code = static_cast<std::uint8_t>(number);
  }
  // Without a value, value is not written, and the apply lambdas of valueless options ignore it.
  return !needsValue || ParseNumber(text.substr(colon + 1), 0, valueMax, value);
}

// Exactly N comma-separated numbers, each from 0 to max. For N=3, "1,2,3" passes, "1,2" fails at
// i=1 because no comma is found, and "1,2,3,4" fails at i=2 because a comma is found.
template <std::size_t N>
bool ParseList(const std::string& text, long max, std::array<int, N>& out) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const std::size_t comma = text.find(',', start);
    // Before the last item a comma must follow, and after it none may.
    if ((i + 1 < N) == (comma == std::string::npos)) {
      return false;
    }
    long value = 0;
    // On the last item comma is npos, so the substring runs to the end of the text.
    if (!ParseNumber(text.substr(start, comma - start), 0, max, value)) {
      return false;
    }
    out[i] = static_cast<int>(value);
    start = comma + 1;
  }
  return true;
}

// Noise that is no frame: no start marker, but end markers, a stray DLE and
// bytes of every kind, repeated to the length asked for.
std::vector<std::uint8_t> GarbageBytes(std::size_t count) {
  static const std::uint8_t kPattern[] = {0xFF, 0x00, 0x10, 0x03, 0x55, 0x10, 0x10, 0xAA, 0x02, 0x7E};
  std::vector<std::uint8_t> bytes(count);
  // The pattern repeats cyclically: a count of 25 gives the ten pattern bytes twice, then the
  // first five.
  for (std::size_t i = 0; i < count; ++i) {
    bytes[i] = kPattern[i % sizeof kPattern];
  }
  return bytes;
}

// needsValue says whether the CODE argument must carry ":VALUE", valueMax bounds that value, and
// apply sets the rule's field from it.
struct FaultOption {
  bool needsValue;
  long valueMax;
  std::function<void(SimFault&, long)> apply;
};

// Built once on first use; options are looked up by their exact name.
const std::map<std::string, FaultOption>& FaultOptions() {
  static const std::map<std::string, FaultOption> options{
      {"--no-reply", {false, 0, [](SimFault& f, long) { f.noReply = true; }}},
      {"--delay", {true, 600000, [](SimFault& f, long v) { f.delay = std::chrono::milliseconds(v); }}},
      {"--wrong-id", {true, 255, [](SimFault& f, long v) { f.replyUnitId = static_cast<std::uint8_t>(v); }}},
      {"--short", {true, 255, [](SimFault& f, long v) { f.payloadLimit = static_cast<std::size_t>(v); }}},
      {"--duplicate", {true, 16, [](SimFault& f, long v) { f.duplicates = static_cast<int>(v); }}},
      {"--split", {false, 0, [](SimFault& f, long) { f.split = true; }}},
      {"--garbage", {true, 255, [](SimFault& f, long v) { f.garbage = GarbageBytes(static_cast<std::size_t>(v)); }}},
      {"--other-block", {true, 255, [](SimFault& f, long v) { f.blockShift = static_cast<int>(v); }}},
      {"--cut-drop", {true, 255, [](SimFault& f, long v) { f.cutAndDrop = static_cast<std::size_t>(v); }}},
      {"--drop-link", {false, 0, [](SimFault& f, long) { f.dropLink = true; }}},
      {"--drop-after", {true, 600000, [](SimFault& f, long v) {
         // --drop-after sets both the link drop and a delay, so the link closes when the reply
         // would have gone out.
         f.dropLink = true;
         f.delay = std::chrono::milliseconds(v);
       }}},
      {"--ack-only", {false, 0, [](SimFault& f, long) { f.ackOnly = true; }}},
      {"--stale", {true, 255, [](SimFault& f, long v) { f.staleReplyOf = static_cast<std::uint8_t>(v); }}},
  };
  return options;
}

// The field an option with a text value sets; null for other options.
std::string* TextOption(const std::string& arg, SimCommandLine& line) {
  // Returns a pointer into line so the caller writes the value in place. --identity emplaces the
  // optional as soon as it is seen; when its value is missing, the kValueOptions branch later
  // records the error.
  if (arg == "--tcp-address") return &line.options.tcpAddress;
  if (arg == "--multicast-group") return &line.options.multicastGroup;
  if (arg == "--udp-source") return &line.options.udpSourceAddress;
  if (arg == "--identity") return &line.identity.emplace();
  return nullptr;
}

}  // namespace

SimCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  // Options that take a value; when their own branch rejects the value, they land here and get
  // "needs a valid value" rather than "unknown option".
  static const std::set<std::string> kValueOptions{"--tcp-address", "--multicast-group", "--udp-source",
                                                   "--identity",    "--unit-id",         "--verdict",
                                                   "--fir-taps",    "--user-lock",       "--seed"};
  SimCommandLine line;
  UnitSimOptions& o = line.options;
  // Stops at the first error; --help only sets a flag and does not stop parsing.
  for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
    const std::string& arg = args[i];
    // Any following argument counts as the value, so "--seed --tcp" tries to parse "--tcp" as a
    // number.
    const bool hasValue = i + 1 < args.size();
    const std::string value = hasValue ? args[i + 1] : std::string();
    long number = 0;
    // Shared by the three port options: on success it writes the port and skips the value,
    // otherwise it records an error naming the option.
    const auto port = [&](std::uint16_t& target) {
      if (hasValue && ParseNumber(value, 0, 65535, number)) {
        target = static_cast<std::uint16_t>(number);
        ++i;
      } else {
        line.error = arg + " needs a port number";
      }
    };
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--pty") {
      o.pty = true;
    } else if (arg == "--tcp") {
      o.tcp = true;
    } else if (arg == "--udp") {
      o.udp = true;
    } else if (arg == "--answer-udp") {
      o.answerUdpFrames = true;
    } else if (arg == "--one-at-a-time") {
      o.oneFrameAtATime = true;
    } else if (arg == "--late") {
      // The SimFault serves only to carry the parsed code, which stays empty for "all" and is
      // passed to the lateness table as it is.
      SimFault code;
      if (!hasValue || !ParseCodeArgument(value, true, 600000, code, number)) {
        line.error = "--late needs CODE:MS (CODE 0-255 or all)";
      } else {
        o.lateness.Set(code.code, std::chrono::milliseconds(number));
        ++i;
      }
    } else if (long high = 0; arg == "--jitter") {
      if (!hasValue || !ParseRange(value, 600000, number, high)) {
        line.error = "--jitter needs MIN:MAX (milliseconds, MIN not above MAX)";
      } else {
        o.jitterMin = std::chrono::milliseconds(number);
        o.jitterMax = std::chrono::milliseconds(high);
        ++i;
      }
    } else if (arg == "--lose-replies") {
      // Parses straight into the option field; any value from 0 to 100 is accepted, e.g. 2.5.
      if (!hasValue || !ParsePercent(value, o.lostReplyPercent)) {
        line.error = "--lose-replies needs a percentage from 0 to 100";
      } else {
        ++i;
      }
    } else if (arg == "--seed" && hasValue && ParseNumber(value, 0, 4294967295, number)) {
      o.seed = static_cast<std::uint32_t>(number);
      ++i;
    } else if (arg == "--ignore-other-ids") {
      o.ignoreOtherUnitIds = true;
    } else if (arg == "--locked") {
      line.adminLock = true;
    } else if (arg == "--verbose") {
      line.verbose = true;
    } else if (arg == "--tcp-port") {
      port(o.tcpPort);
    } else if (arg == "--udp-port") {
      port(o.udpFramePort);
    } else if (arg == "--discovery-port") {
      port(o.udpDiscoveryPort);
    } else if (const auto text = TextOption(arg, line); text && hasValue) {
      *text = value;
      ++i;
    } else if (arg == "--unit-id" && hasValue && ParseNumber(value, 1, 250, number)) {
      line.unitId = static_cast<std::uint8_t>(number);
      ++i;
    } else if (arg == "--verdict" && hasValue && ParseNumber(value, 0, 255, number)) {
      line.verdict = static_cast<std::uint8_t>(number);
      ++i;
    } else if (arg == "--fir-taps" && hasValue && ParseList(value, 2048, line.firTaps.emplace())) {
      ++i;
    } else if (std::array<int, 3> bytes{}; arg == "--user-lock" && hasValue && ParseList(value, 255, bytes)) {
      line.userLock = std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(bytes[0]),
                                                  static_cast<std::uint8_t>(bytes[1]),
                                                  static_cast<std::uint8_t>(bytes[2])};
      ++i;
    } else if (const auto it = FaultOptions().find(arg); it != FaultOptions().end()) {
      // Each fault option starts a fresh rule with default fields and appends it, so rules keep
      // their command-line order.
      SimFault fault;
      if (!hasValue || !ParseCodeArgument(value, it->second.needsValue, it->second.valueMax, fault, number)) {
        // For example, "--delay 64" gives "--delay needs CODE:VALUE (CODE 0-255 or all)".
        line.error = arg + " needs " + (it->second.needsValue ? "CODE:VALUE" : "CODE") + " (CODE 0-255 or all)";
      } else {
        it->second.apply(fault, number);
        line.faults.push_back(fault);
        ++i;
      }
    } else if ((arg == "--times" || arg == "--skip") && !line.faults.empty() && hasValue &&
               ParseNumber(value, 1, 1000000, number)) {
      (arg == "--times" ? line.faults.back().times : line.faults.back().skip) = static_cast<int>(number);
      // The count went to the most recently added fault, so "--duplicate 52:1 --skip 2 --times 1"
      // gives that rule skip 2 and times 1.
      ++i;
    } else if (arg == "--times" || arg == "--skip") {
      // Reached for --times or --skip with no fault before it, no value, or a count outside 1 to
      // 1000000.
      line.error = arg + " needs a fault before it and a count of at least 1";
    } else if (kValueOptions.count(arg) != 0) {
      line.error = arg + " needs a valid value";
    } else {
      line.error = "unknown option: " + arg;
    }
  }
  // Checked only after clean parsing without --help, so "--help" alone is valid.
  if (line.error.empty() && !line.help && !o.pty && !o.tcp && !o.udp) {
    line.error = "choose at least one of --pty, --tcp, --udp";
  }
  return line;
}

// Faults are added in command-line order, which matters because SimFaultSet applies the first
// matching rule.
void SimCommandLine::ApplyTo(UnitSim& sim) const {
  for (const SimFault& fault : faults) {
    sim.AddFault(fault);
  }
  if (firTaps) {
    sim.SetFirTaps(0, *firTaps);
  }
  // All state changes happen in one ModifyState callback; unset optionals leave the unit's values
  // as they are.
  sim.ModifyState([this](SimUnitState& s) {
    if (unitId) s.unitId = *unitId;
    if (identity) s.identity = *identity;
    // A user lock also sets the administrator lock flag.
    s.lock.adminLockSet = adminLock || userLock.has_value();
    if (userLock) {
      s.lock.userLockSet = true;
      s.lock.permissions = *userLock;
    }
    // Unlike the optional fields above, verdict is copied unconditionally.
    s.lock.forcedVerdict = verdict;
  });
}

std::string CommandLineHelp() {
  return R"(Usage: unitsim [options]
A stand-in KRV-71 loudspeaker processor that answers the editor's protocol.
It runs until interrupted (Ctrl-C) and prints where it can be reached.

Links (at least one):
  --pty                   serial: open a pseudo-terminal and print its slave path
  --tcp                   network: listen for TCP connections
  --tcp-address ADDR      TCP listen address (default 127.0.0.1; 0.0.0.0: every
                          address); UDP datagrams leave from it, so discovery
                          names an address that accepts the connection
  --tcp-port N            TCP port (default 9761; 0 picks a free one)
  --udp                   network: unit frames on the UDP frame port, discovery
                          probes on the multicast group and the broadcast port
  --udp-port N            UDP frame port (default 39030)
  --discovery-port N      UDP port of the broadcast discovery text (default 30303)
  --multicast-group ADDR  discovery group, joined on loopback (default 239.254.50.123)
  --udp-source ADDR       send the unit's datagrams from this address (with
                          --tcp on one address: that address, the default)
  --answer-udp            also answer command frames that arrive by UDP

The unit:
  --unit-id N             unit id 1-250 put into byte 2 of every reply (default 1)
  --identity TEXT         identity reply text (default "KRV-71 V010")
  --fir-taps T0,...,T8    FIR taps of the current setting per channel (0 = none)
  --locked                administrator lock set (password 8531)
  --user-lock B0,B1,B2    user panel lock set (password 2947) with these permission bytes
  --verdict N             answer every password with this verdict (0 wrong, 1 full, 2 restricted)
  --ignore-other-ids      leave frames addressed to another unit id unanswered
  --one-at-a-time         work on one frame at a time, as the unit's processor
                          does: frames from every link are answered strictly in
                          the order received, and a frame's lateness counts from
                          when the unit starts on it, after the one before is
                          answered (default: each frame is answered on its own,
                          late from its arrival)
  --late CODE:MS          the unit works MS milliseconds on each frame of CODE
                          before it answers (all: every code not given on its
                          own; a later --late all forgets those)
  --jitter MIN:MAX        a jittery unit: each frame takes a further time drawn
                          between MIN and MAX milliseconds, with its lateness
  --lose-replies PERCENT  a lossy unit: that share of all replies (e.g. 2.5) is
                          lost, drawn as each frame arrives; the command is
                          applied, and one frame at a time still takes its time
  --seed N                seed of the jitter and loss draws (default 1): the
                          same seed loses the same replies

Faults (CODE is a command code 0-255, or all):
  --no-reply CODE         send no reply
  --delay CODE:MS         reply after MS milliseconds
  --wrong-id CODE:ID      put ID into byte 2 of the reply
  --short CODE:N          cut the reply's payload to N bytes
  --duplicate CODE:N      send the reply N more times
  --split CODE            write the reply (pty, TCP) in pieces of at most 5 bytes
  --garbage CODE:N        write N bytes of noise that is no frame before the reply
  --other-block CODE:N    answer as for the block (or index) N further on
  --drop-link CODE        close the link instead of replying
  --drop-after CODE:MS    close the link MS milliseconds after the command, no reply
  --cut-drop CODE:N       write the first N bytes of the reply, then close the link
  --ack-only CODE         answer with a bare acknowledgement instead of the reply
                          (--ack-only 45: a password that never gets a verdict)
  --stale CODE:OF         send the last reply to command OF again before the reply
                          (--stale 32:64: a late level reply before a recall's)
  --times N               the fault before applies to N commands only
  --skip N                the fault before passes over N commands first
                          (--duplicate 52:1 --skip 2 --times 1: the third 52 twice)
A fault's delay adds to the lateness. One frame at a time, a lost reply still
takes the unit its time, and a repeated one goes out before the next frame's:
  --one-at-a-time --late 64:1500 --no-reply 64 --skip 4 --times 1
                          every level reply 1.5 s late, the fifth lost
  --one-at-a-time --late all:300 --duplicate 39:1 --skip 2 --times 1
                          every frame 0.3 s, the third image block read answered twice

Other:
  --verbose               print every frame received
  --help                  this text
)";
}

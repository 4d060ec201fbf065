/*
 * Drives a timed random soak of the editor against the simulator and fills SoakFigures. Run starts
 * the simulator, builds a SoakEditor and connects. It then loops until the duration ends or, in a
 * lossy run, the link is lost, and each action is an edit, a preset store or a FIR send, with a
 * Check every 25 actions. Every random pick comes from one xorshift state seeded from the options,
 * so the sequence of picks follows from the seed. Faults are injected only when lossPercent is 0;
 * one that ends the link leads to Reconnect, and each wait goes through Expect, which counts a
 * wait that ran out as stuck.
 */
#include "tools/linksoak/SoakRun.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <vector>

#include <QElapsedTimer>

#include "protocol/CommandCodes.h"
#include "protocol/FirBlockMap.h"
#include "protocol/FirSenders.h"
#include "tools/unitsim/UnitSim.h"

namespace {

using namespace std::chrono_literals;

/// Bound on one exchange with the editor's own time-outs: a store waits
/// 10 s per send, and a fault may cost all four sends.
constexpr auto kSoakExchangeLimit = 90s;
// Bound on each read-out, the first and every one after a reconnect.
constexpr auto kSoakReadOutLimit = 120s;

std::size_t ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0;
  std::size_t resident = 0;
  // The second field of /proc/self/statm is the resident size in pages, turned into KiB here; a
  // failed read leaves 0.
  statm >> size >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) / 1024;
}

}  // namespace

bool SoakFigures::Passed(const SoakOptions& options) const {
  // A fault run loses and remakes the link by design, so losses count against it only when
  // lossPercent is above 0.
  const bool stayedLinked = options.lossPercent <= 0.0 || (linkLosses == 0 && linkBroken == 0);
  return stayedLinked && finalImageEqual && finalFirEqual && checkMismatches == 0 && stuck == 0 &&
         rssEndKiB < rssWarmKiB + options.rssBoundKiB;
}

// The seed goes through a 32-bit multiply before it becomes the 64-bit state. Seed 0 gives state
// 1, since xorshift cannot leave a state of 0.
SoakRun::SoakRun(const SoakOptions& options) : m_options(options), m_state(options.seed * 2654435761u + 1) {}

SoakRun::~SoakRun() = default;

std::uint32_t SoakRun::Random(std::uint32_t bound) {
  // xorshift64*: reproducible from the seed, independent of the library.
  m_state ^= m_state >> 12;
  m_state ^= m_state << 25;
  m_state ^= m_state >> 27;
  // The multiply scrambles the state, the high 32 bits are kept, and % bound gives 0 to bound-1;
  // bound must not be 0.
  return static_cast<std::uint32_t>((m_state * 2685821657736338717ull) >> 32) % bound;
}

bool SoakRun::Run(SoakFigures& figures) {
  UnitSimOptions simOptions = SimOptionsFor(m_options.link);
  // Only the lossy run has the simulator handle one frame at a time and drop replies; the fault
  // run keeps the defaults and gets per-command faults instead.
  if (LossyRun()) {
    simOptions.oneFrameAtATime = true;
    simOptions.lostReplyPercent = m_options.lossPercent;
    simOptions.seed = m_options.seed;
  }
  m_sim = std::make_unique<UnitSim>(simOptions);
  if (!m_sim->Start()) {
    m_error = m_sim->LastError();
    return false;
  }
  m_editor = std::make_unique<SoakEditor>(*m_sim, m_options.link);
  m_editor->RunLevelMeters(LossyRun());

  QElapsedTimer clock;
  clock.start();
  Connect(figures);
  int actions = 0;
  // The loop also stops at a lost link, since a lossy run is never reconnected.
  while (clock.elapsed() < std::chrono::duration_cast<std::chrono::milliseconds>(m_options.duration).count() &&
         !LinkLost()) {
    // Resident memory is sampled once, after warmUpActions actions, as the baseline for the growth
    // bound.
    if (actions == m_options.warmUpActions) {
      figures.rssWarmKiB = ResidentKiB();
    }
    // 0 to 59 is an edit, 60 to 74 a preset store, and 75 to 99 a FIR send.
    const std::uint32_t pick = Random(100);
    if (pick < 60) {
      Edit(figures);
    } else if (pick < 75) {
      StorePreset(figures);
    } else {
      SendFir(figures);
    }
    ++actions;
    // Check waits for the unit to settle, so it runs only after actions 25, 50, 75 and so on.
    if (actions % 25 == 0) {
      Check(figures);
    }
    figures.rssPeakKiB = std::max(figures.rssPeakKiB, ResidentKiB());
    if (LossyRun()) {
      TakeUnitFrames(figures);
      // A pause as a user makes: the level meters and the idle link's
      // keep-alive run, and lose answers too.
      WaitWithEvents([] { return false; }, std::chrono::milliseconds(Random(600)));
    }
  }
  // A run too short to finish the warm-up takes its baseline here, so the growth bound still has a
  // sample to compare against.
  if (figures.rssWarmKiB == 0) {
    figures.rssWarmKiB = ResidentKiB();
  }
  // Pending faults are cleared so the final settle is not held up by a fault waiting for a command
  // that never comes.
  m_sim->ClearFaults();
  // A lost link is not waited on; a run that does not settle within kSoakExchangeLimit counts as
  // stuck.
  if (!LinkLost() && !Settle()) {
    ++figures.stuck;
  }
  if (LinkLost()) {
    ++figures.linkLosses;
    TakeUnitFrames(figures);
    std::fprintf(stderr, "the link was given up; its last traffic (s from the start):\n%s",
                 m_editor->traffic.Timeline().c_str());
  }
  figures.finalImageEqual = m_editor->ImageEqual();
  figures.finalFirEqual = m_editor->FirEqual();
  figures.rssEndKiB = ResidentKiB();
  figures.linkBroken = m_editor->window.linkBroken;
  figures.messages = m_editor->window.messages;
  figures.repliesLost = m_sim->RepliesLost();
  figures.levelReplies = m_editor->window.levelReplies;
  // Whole seconds; the fraction is dropped.
  figures.elapsed = std::chrono::seconds(clock.elapsed() / 1000);
  return true;
}

void SoakRun::Connect(SoakFigures& figures) {
  // Refreshes are counted before the open, so only a read-out that comes after this Open satisfies
  // the wait.
  const int refreshes = m_editor->window.refreshes;
  m_editor->Open();
  Expect("read-out", [&] { return m_editor->window.refreshes > refreshes && m_editor->Linked(); },
         kSoakReadOutLimit, figures);
  // Counted for the first connect too, and even when the wait ran out.
  ++figures.reconnects;
}

void SoakRun::Reconnect(SoakFigures& figures) {
  // The session must drop its transports before the simulator's faults are cleared and its pty
  // reopened.
  Expect("link loss", [&] { return !m_editor->session.HasAnyTransport(); }, kSoakExchangeLimit, figures);
  m_sim->ClearFaults();
  m_sim->ReopenLink(SimLink::Pty);
  Connect(figures);
}

void SoakRun::Expect(const char* what, const std::function<bool()>& condition, std::chrono::milliseconds limit,
                     SoakFigures& figures) {
  // The lossy unit's run ends at a link given up; nothing waits it out.
  if (WaitWithEvents([&] { return condition() || LinkLost(); }, limit)) {
    return;
  }
  // A stuck wait is counted and reported with the last fault, and the run goes on.
  ++figures.stuck;
  std::fprintf(stderr, "stuck: %s (last fault: %s)\n", what, m_lastFault.c_str());
}

bool SoakRun::FaultTaken() const { return !m_sim->FaultsPending(); }

bool SoakRun::LinkLost() const {
  // False in a fault run, where losing the link is expected.
  return LossyRun() && (m_editor->window.linkBroken > 0 || !m_editor->session.HasAnyTransport());
}

bool SoakRun::Settle() {
  return WaitWithEvents(
      [&] {
        // All four must hold at the same moment; while a change is in flight, Idle or an equality
        // is false and the wait goes on.
        return m_editor->Linked() && m_editor->Idle() && m_editor->ImageEqual() && m_editor->FirEqual();
      },
      kSoakExchangeLimit);
}

void SoakRun::Check(SoakFigures& figures) {
  ++figures.checks;
  if (!Settle()) {
    ++figures.checkMismatches;
  }
  // The simulator keeps every frame it receives for tests to look at; here
  // they would grow this process as if the editor did.
  if (LossyRun()) {
    TakeUnitFrames(figures);
  } else {
    m_sim->ClearReceivedFrames();
  }
}

void SoakRun::TakeUnitFrames(SoakFigures& figures) {
  figures.framesReceived += m_editor->traffic.TakeUnitFrames(*m_sim);
}

bool SoakRun::InjectFault(std::uint8_t code, SoakFigures& figures) {
  // Because || stops early, the Random(100) draw happens only in a fault run, where about 15 calls
  // in 100 inject a fault.
  if (LossyRun() || Random(100) >= 15) {
    m_lastFault = "none";
    return false;
  }
  SimFault fault;
  fault.code = code;
  fault.times = 1;
  bool ends = false;
  std::string kind;
  // Eight kinds at equal odds; only cases 6 and 7 end the link.
  switch (Random(8)) {
    case 0:
      // Past one resend of the editor's reply time-out (at most 10 s here).
      fault.delay = std::chrono::milliseconds(2500 + Random(1000));
      kind = "late";
      break;
    case 1:
      fault.duplicates = 1;
      kind = "duplicate";
      break;
    case 2:
      fault.replyUnitId = 9;
      kind = "other unit id";
      break;
    case 3:
      // The payload is cut to 0, 1 or 2 bytes.
      fault.payloadLimit = Random(3);
      kind = "short payload";
      break;
    case 4:
      fault.garbage = {0xFF, 0x10, 0x03, 0x00, 0x55, 0x10, 0x10};
      kind = "garbage";
      break;
    case 5:
      fault.split = true;
      fault.splitPause = 2ms;
      kind = "split";
      break;
    case 6:
      // A value from 1 to 8.
      fault.cutAndDrop = 1 + Random(8);
      kind = "closed mid-frame";
      ends = true;
      break;
    default:
      fault.dropLink = true;
      kind = "unplugged";
      ends = true;
      break;
  }
  // m_lastFault names the kind with the command code, for a stuck report.
  ++figures.faults[kind];
  m_lastFault = kind + " on " + std::to_string(code);
  m_sim->AddFault(fault);
  return ends;
}

void SoakRun::Edit(SoakFigures& figures) {
  // Channel 0 to 8. The same kind picks both the edit and the command code the fault goes on, so
  // the two always match.
  const int channel = static_cast<int>(Random(9));
  const std::uint32_t kind = Random(4);
  const std::uint8_t codes[] = {CMD_GAIN, CMD_DELAY, CMD_MUTE, CMD_POLARITY};
  // The fault is added before the edit, so it is waiting when the edit's command goes out.
  const bool ends = InjectFault(codes[kind], figures);
  switch (kind) {
    case 0:
      // Gain 100 to 299.
      m_editor->unit.SetGain(channel, 100 + static_cast<int>(Random(200)));
      ++figures.actions["edit gain"];
      break;
    case 1:
      // Delay 0 to 999.
      m_editor->unit.SetDelay(channel, static_cast<int>(Random(1000)));
      ++figures.actions["edit delay"];
      break;
    case 2:
      m_editor->unit.SetMute(channel, static_cast<int>(Random(2)));
      ++figures.actions["edit mute"];
      break;
    default:
      m_editor->unit.SetPolarity(channel, static_cast<int>(Random(2)));
      ++figures.actions["edit polarity"];
      break;
  }
  if (ends) {
    // The unit went away with the edit: the model keeps it, the unit may not.
    // The link is made again and the unit read; the model is the unit's then.
    Reconnect(figures);
    return;
  }
  // FaultTaken makes the wait also require that the injected fault was used, not only that the
  // image matches.
  Expect("edit", [&] { return FaultTaken() && m_editor->ImageEqual(); }, kSoakExchangeLimit, figures);
}

void SoakRun::StorePreset(SoakFigures& figures) {
  const int row = static_cast<int>(Random(30));
  // Bytes 2 to 15 of the model's image, 14 bytes, are used as the preset name.
  const auto name = m_editor->unit.Image().Bytes().subspan(2, 14);
  // The fault goes on either the store command or the name command, at even odds.
  const bool ends = InjectFault(Random(2) == 0 ? CMD_STORE_PRESET : CMD_PRESET_NAME, figures);
  m_editor->exchange.StorePreset(row, QByteArray(reinterpret_cast<const char*>(name.data()), 14));
  ++figures.actions["preset store"];
  if (ends) {
    Reconnect(figures);
    return;
  }
  // The store is done when the session's process state is back to 0.
  Expect("preset store", [&] { return FaultTaken() && m_editor->session.GetProcessState() == 0; }, kSoakExchangeLimit,
         figures);
}

void SoakRun::SendFir(SoakFigures& figures) {
  const int input = static_cast<int>(Random(FirBlockMap::kInputCount));
  const int taps = 1 + static_cast<int>(Random(150));
  FirCoefficientStore& fir = m_editor->session.FirCoefficients();
  const int start = FirBlockMap::ChannelStart(input);
  for (int k = 0; k < FirBlockMap::ChannelTaps(input); ++k) {
    // The first taps words are random, from -1000/1024 to 1000/1024 (about ±0.977), and the rest
    // of the input's block is 0.
    const float value = k < taps ? (static_cast<float>(Random(2001)) - 1000.0f) / 1024.0f : 0.0f;
    fir.SetWord(start + k, std::bit_cast<std::uint32_t>(value));
  }
  // The coefficient store and the model are both set before sending, so the later equality checks
  // compare the unit against them.
  m_editor->unit.SetInputFirTaps(input, taps);
  std::vector<LCmd> commands;
  AppendFirBlocks(commands, fir, m_editor->session.GetUnitId(), input, taps);
  // The fault is added after the blocks are built but before any is sent, so it meets the next
  // CMD_EXT_FIR that goes out.
  const bool ends = InjectFault(CMD_EXT_FIR, figures);
  for (const LCmd& command : commands) {
    m_editor->session.SendCommand(command, true);
  }
  ++figures.actions["FIR send"];
  if (ends) {
    Reconnect(figures);
    return;
  }
  // The send is done when the fault was used and both the FIR area and the image match the model.
  Expect("FIR send", [&] { return FaultTaken() && m_editor->FirEqual() && m_editor->ImageEqual(); }, kSoakExchangeLimit, figures);
}

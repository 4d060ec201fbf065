/*
 * Entry point of the soak tool: it parses the options for either a soak run or a pace run, runs it
 * inside a Qt core application, prints its figures and turns the outcome into the exit code. Exit
 * 2 means bad arguments or a run that could not start. Exit 1 means a soak that did not pass, or a
 * pace phase that did not end, and 0 means success. Any --pace-late or --pace-jitter selects the
 * pace run, and --tcp and --seed are copied into both option sets.
 */
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include <QCoreApplication>

#include "tools/linksoak/PaceRun.h"
#include "tools/linksoak/SoakRun.h"

namespace {

constexpr char kUsage[] =
    "usage: krv-linksoak [--minutes N (60)] [--seconds N] [--seed N (1)] [--rss-bound-kib N (16384)]\n"
    "                    [--loss-percent P [--tcp]]\n"
    "       krv-linksoak --pace-late MS [--pace-jitter MIN:MAX] [--meter-seconds N (60)] [--seed N] [--tcp]\n"
    "  --loss-percent P   a unit that works on one frame at a time and loses P % of its replies, nothing\n"
    "                     else wrong: the link is made once and must stay (default: random link faults)\n"
    "  --pace-late MS     time the level meters, a setting-file load and a unit-file download at a unit\n"
    "                     MS late on every frame (plus the jitter), one frame at a time\n"
    "  --tcp              over TCP (default: the pty)\n";

// Accepts only a whole non-negative decimal that uses up the text: "12x" fails because ptr stops
// at the x, and "-5" parses but fails the value check.
bool ParseCount(std::string_view text, long& value) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size() && value >= 0;
}

// Fixed notation only, so "1e2" fails with ptr left at the e; the range excludes 0 and includes
// 100.
bool ParsePercent(std::string_view text, double& value) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return ec == std::errc() && ptr == text.data() + text.size() && value > 0.0 && value <= 100.0;
}

// Accepts "MIN:MAX" with both parts non-negative counts and MIN not above MAX: "5:20" gives 5 and
// 20, while "20:5" and "5" fail.
bool ParseRange(std::string_view text, long& low, long& high) {
  const std::size_t colon = text.find(':');
  return colon != std::string_view::npos && ParseCount(text.substr(0, colon), low) &&
         ParseCount(text.substr(colon + 1), high) && low <= high;
}

// The lossy-unit run and the random-fault run report different counters; which one is printed
// follows lossPercent, which the parser only ever sets above zero.
void PrintFigures(const SoakOptions& options, const SoakFigures& f) {
  std::printf("duration: %lld s, seed %u\n", static_cast<long long>(f.elapsed.count()), options.seed);
  int total = 0;
  // Each action kind's count is added into the total printed after the list.
  for (const auto& [kind, count] : f.actions) {
    std::printf("  %-16s %d\n", kind.c_str(), count);
    total += count;
  }
  std::printf("actions: %d\n", total);
  if (options.lossPercent > 0.0) {
    std::printf("lossy unit (%s): %.2f %% of replies lost; frames received %zu, replies lost %zu; "
                "answered level polls %d; links given up %d; messages %d\n",
                options.link == SoakLink::Tcp ? "tcp" : "pty", options.lossPercent, f.framesReceived,
                f.repliesLost, f.levelReplies, f.linkLosses, f.messages);
  } else {
    int faults = 0;
    for (const auto& [kind, count] : f.faults) {
      std::printf("  %-16s %d\n", kind.c_str(), count);
      faults += count;
    }
    std::printf("faults injected: %d; links made: %d; links broken: %d; messages: %d\n", faults, f.reconnects,
                f.linkBroken, f.messages);
  }
  std::printf("checks on the way: %d, mismatched: %d; exchanges stuck: %d\n", f.checks, f.checkMismatches, f.stuck);
  std::printf("final: unit image %s model, FIR area %s model\n", f.finalImageEqual ? "==" : "!=",
              f.finalFirEqual ? "==" : "!=");
  // The change is computed in long long because the KiB figures are size_t and the end figure can
  // be below the warm-up one.
  std::printf("resident memory: %zu KiB after warm-up, %zu KiB at the end (%+lld KiB, bound %zu KiB), peak %zu KiB\n",
              f.rssWarmKiB, f.rssEndKiB,
              static_cast<long long>(f.rssEndKiB) - static_cast<long long>(f.rssWarmKiB), options.rssBoundKiB,
              f.rssPeakKiB);
  std::printf("%s\n", f.Passed(options) ? "PASSED" : "FAILED");
}

void PrintPhase(const char* name, const PacePhase& phase) {
  const PaceFrames& f = phase.frames;
  std::printf("%-8s %8.1f s%s; unit received %zu: session %zu, written again %zu, barriers %zu, keep-alives %zu\n",
              name, phase.seconds, phase.ended ? "" : " (DID NOT END)", f.received, f.fromSession, f.writtenAgain,
              f.barriers, f.keepAlives);
}

void PrintPace(const PaceOptions& options, const PaceFigures& f) {
  std::printf("pace: %s, every frame %lld ms late + %lld-%lld ms, seed %u\n",
              options.link == SoakLink::Tcp ? "tcp" : "pty", static_cast<long long>(options.late.count()),
              static_cast<long long>(options.jitterMin.count()), static_cast<long long>(options.jitterMax.count()),
              options.seed);
  PrintPhase("meters", f.meter);
  std::printf("meter rate: %d answered polls in %.1f s = %.3f/s\n", f.levelReplies, f.meter.seconds,
              f.meter.seconds > 0.0 ? f.levelReplies / f.meter.seconds : 0.0);
  PrintPhase("load", f.load);
  PrintPhase("download", f.download);
  std::printf("link broken: %d\n", f.linkBroken);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  SoakOptions options;
  options.duration = std::chrono::minutes(60);
  PaceOptions pace;
  bool paceRun = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // This is the next argument, or empty when there is none; an option missing its value then
    // fails its parser and ends in the usage text.
    const std::string_view value = i + 1 < argc ? argv[i + 1] : "";
    long number = 0;
    long high = 0;
    // --tcp takes no value, so it continues past the ++i that skips a consumed value.
    if (arg == "--tcp") {
      options.link = SoakLink::Tcp;
      pace.link = SoakLink::Tcp;
      continue;
    }
    if (arg == "--minutes" && ParseCount(value, number) && number > 0) {
      options.duration = std::chrono::minutes(number);
    } else if (arg == "--seconds" && ParseCount(value, number) && number > 0) {
      options.duration = std::chrono::seconds(number);
    } else if (arg == "--seed" && ParseCount(value, number)) {
      options.seed = static_cast<std::uint32_t>(number);
      pace.seed = options.seed;
    } else if (arg == "--rss-bound-kib" && ParseCount(value, number) && number > 0) {
      options.rssBoundKiB = static_cast<std::size_t>(number);
    } else if (double percent = 0.0; arg == "--loss-percent" && ParsePercent(value, percent)) {
      options.lossPercent = percent;
    } else if (arg == "--pace-late" && ParseCount(value, number)) {
      pace.late = std::chrono::milliseconds(number);
      paceRun = true;
    } else if (arg == "--pace-jitter" && ParseRange(value, number, high)) {
      pace.jitterMin = std::chrono::milliseconds(number);
      pace.jitterMax = std::chrono::milliseconds(high);
      paceRun = true;
    } else if (arg == "--meter-seconds" && ParseCount(value, number) && number > 0) {
      pace.meterTime = std::chrono::seconds(number);
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
    // Skips the value the matched option just used.
    ++i;
  }
  // TCP is refused for the random-fault soak; only the lossy unit and the pace run accept it.
  if (options.link == SoakLink::Tcp && options.lossPercent <= 0.0 && !paceRun) {
    std::fputs("--tcp: only for the lossy unit and the pace run\n", stderr);
    return 2;
  }
  if (paceRun) {
    PaceFigures figures;
    PaceRun run(pace);
    if (!run.Run(figures)) {
      std::fprintf(stderr, "%s\n", run.LastError().c_str());
      return 2;
    }
    PrintPace(pace, figures);
    // The pace run counts as passed only when all three phases ended.
    return figures.meter.ended && figures.load.ended && figures.download.ended ? 0 : 1;
  }
  SoakFigures figures;
  SoakRun run(options);
  if (!run.Run(figures)) {
    std::fprintf(stderr, "the simulator did not start: %s\n", run.LastError().c_str());
    return 2;
  }
  PrintFigures(options, figures);
  return figures.Passed(options) ? 0 : 1;
}

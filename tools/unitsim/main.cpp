/*
 * Command-line entry for the simulator. It parses the arguments and prints the help, or prints the
 * error and exits with 2. Otherwise it starts the simulator with the parsed options (exit 1 with
 * its error on failure) and prints the address of each enabled link. It then drains received
 * frames until SIGINT or SIGTERM sets g_stop, printing each one when verbose, and finally stops
 * the simulator.
 */
#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/unitsim/DrainReceivedFrames.h"
#include "tools/unitsim/SimCommandLine.h"
#include "tools/unitsim/UnitSim.h"

namespace {

std::atomic<bool> g_stop{false};

// The handler only stores to the atomic flag.
void OnSignal(int) { g_stop = true; }

void PrintFrame(const SimReceivedFrame& received) {
  static const char* const kLinks[] = {"pty", "tcp", "udp", "hid"};
  // One line per frame: the link name, R, then the raw bytes in hex, such as "tcp R 01 0A FF".
  std::printf("%s R", kLinks[static_cast<int>(received.link)]);
  for (std::uint8_t byte : received.raw) {
    std::printf(" %02X", byte);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const SimCommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.help) {
    std::fputs(CommandLineHelp().c_str(), stdout);
    return 0;
  }
  if (!line.error.empty()) {
    std::fprintf(stderr, "unitsim: %s (see --help)\n", line.error.c_str());
    return 2;
  }
  // Installed before the addresses are printed: whoever reads them may interrupt at once.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  UnitSim sim(line.options);
  line.ApplyTo(sim);
  if (!sim.Start()) {
    std::fprintf(stderr, "unitsim: %s\n", sim.LastError().c_str());
    return 1;
  }
  if (line.options.pty) {
    std::printf("pty: %s\n", sim.PtyPath().c_str());
  }
  if (line.options.tcp) {
    std::printf("tcp: %s:%u\n", line.options.tcpAddress.c_str(), sim.TcpPort());
  }
  if (line.options.udp) {
    std::printf("udp: frames on port %u, discovery text on port %u, group %s\n", sim.UdpFramePort(),
                sim.UdpDiscoveryPort(), line.options.multicastGroup.c_str());
  }
  // Flushed so a reader on a pipe sees the addresses before any frame arrives.
  std::fflush(stdout);

  std::function<void(const SimReceivedFrame&)> show;
  if (line.verbose) {
    show = [](const SimReceivedFrame& frame) {
      PrintFrame(frame);
      std::fflush(stdout);
    };
  }
  DrainReceivedFrames(sim, g_stop, show);
  sim.Stop();
  return 0;
}

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "tools/linksoak/SoakEditor.h"

class UnitSim;

/// What a soak run is asked to do.
struct SoakOptions {
  std::chrono::seconds duration{3600};
  std::uint32_t seed = 1;
  /// Resident memory may grow by less than this from the end of the warm-up
  /// to the end of the run.
  std::size_t rssBoundKiB = 16 * 1024;
  /// Actions run before resident memory is first measured.
  int warmUpActions = 300;
  /// Above 0: the lossy unit's run. The unit works on one frame at a time
  /// and loses this share (percent) of all its replies, and nothing else
  /// goes wrong; the link is made once, the level meters run, and a link
  /// given up fails the run (its traffic is printed). At 0: random faults
  /// on about one command in seven, some ending the link, which is made
  /// again.
  double lossPercent = 0.0;
  /// The link of the lossy unit's run (the fault run goes over the pty).
  SoakLink link = SoakLink::Pty;
};

/// What a soak run did and found.
struct SoakFigures {
  std::chrono::seconds elapsed{0};
  std::map<std::string, int> actions;  ///< by kind
  std::map<std::string, int> faults;   ///< injected, by kind
  int reconnects = 0;
  int linkBroken = 0;
  /// The lossy unit's run: links given up, and what the unit received and lost.
  int linkLosses = 0;
  std::size_t framesReceived = 0;
  std::size_t repliesLost = 0;
  int levelReplies = 0;
  int messages = 0;
  int checks = 0;           ///< comparisons of the unit with the model on the way
  int checkMismatches = 0;
  int stuck = 0;            ///< exchanges that did not end within their bound
  bool finalImageEqual = false;
  bool finalFirEqual = false;
  std::size_t rssWarmKiB = 0;
  std::size_t rssEndKiB = 0;
  std::size_t rssPeakKiB = 0;

  bool Passed(const SoakOptions& options) const;
};

/// A long run of random edits, preset stores, FIR sends and link faults (or
/// of a unit that loses replies) by the editor's session, preset exchange
/// and unit model against a simulated unit, ending with a comparison of the
/// unit's image and FIR area with the model. Owns the simulator and the
/// editor's link objects; runs on the thread of the QCoreApplication it is
/// given events by.
class SoakRun {
public:
  explicit SoakRun(const SoakOptions& options);
  ~SoakRun();
  SoakRun(const SoakRun&) = delete;
  SoakRun& operator=(const SoakRun&) = delete;

  /// Runs for the options' duration; false when the simulator cannot start.
  bool Run(SoakFigures& figures);
  /// Why Run returned false.
  const std::string& LastError() const { return m_error; }

private:
  void Connect(SoakFigures& figures);
  /// After a fault that ends the link: waits until the session sees the
  /// loss, then makes the link again and reads the unit.
  void Reconnect(SoakFigures& figures);
  void Edit(SoakFigures& figures);
  void StorePreset(SoakFigures& figures);
  void SendFir(SoakFigures& figures);
  /// Puts a random fault on the next command of `code`; true when it ends the link.
  bool InjectFault(std::uint8_t code, SoakFigures& figures);
  /// Waits until the session is idle, the link is up and the unit holds the model.
  bool Settle();
  /// Waits for `condition`; counts and reports an exchange that did not end.
  void Expect(const char* what, const std::function<bool()>& condition, std::chrono::milliseconds limit,
              SoakFigures& figures);
  bool LossyRun() const { return m_options.lossPercent > 0.0; }
  /// The lossy unit's run: the link was given up (a failure, not a fault).
  bool LinkLost() const;
  /// The fault put on the action's command has met it. An edit that leaves
  /// the unit as it was holds at once, while its frame may still wait behind
  /// a late reply; the next edit of that parameter then replaces the frame
  /// unsent, and its fault would wait for a command that never comes.
  bool FaultTaken() const;
  void Check(SoakFigures& figures);
  /// Counts the frames the unit received and keeps the last for a timeline.
  void TakeUnitFrames(SoakFigures& figures);
  std::uint32_t Random(std::uint32_t bound);

  SoakOptions m_options;
  std::uint64_t m_state;
  std::string m_error;
  std::string m_lastFault = "none";
  std::unique_ptr<UnitSim> m_sim;
  std::unique_ptr<SoakEditor> m_editor;
};

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tools/linksoak/PaceFrames.h"
#include "tools/linksoak/SoakEditor.h"

class QString;
class QTemporaryDir;
class UnitSim;

/// How the unit of a pace run answers: every frame `late` late, plus a time
/// drawn between `jitterMin` and `jitterMax` (from `seed`), one frame at a
/// time.
struct PaceOptions {
  SoakLink link = SoakLink::Pty;
  std::chrono::milliseconds late{0};
  std::chrono::milliseconds jitterMin{0};
  std::chrono::milliseconds jitterMax{0};
  std::uint32_t seed = 1;
  /// How long the level meters are timed.
  std::chrono::seconds meterTime{60};
};

/// One phase's time and frames; `ended` false when it did not end within
/// its bound or the link was given up.
struct PacePhase {
  bool ended = false;
  double seconds = 0.0;
  PaceFrames frames;
};

struct PaceFigures {
  PacePhase meter;
  int levelReplies = 0;  ///< answered polls while the meters were timed
  PacePhase load;        ///< a setting file, from the open until its closing level request is answered
  PacePhase download;    ///< a unit file, from the start until the unit is told to restart
  int linkBroken = 0;
};

/// Times the editor's pace at a unit that answers late or jittery, one
/// frame at a time: the level meters for a while, then a setting-file load,
/// then a unit-file download (which ends the link). The link is made and the
/// unit read while it answers at once; the pace is set after. Owns the
/// simulator and the editor's objects; runs on the thread of the
/// QCoreApplication.
class PaceRun {
public:
  explicit PaceRun(const PaceOptions& options);
  ~PaceRun();
  PaceRun(const PaceRun&) = delete;
  PaceRun& operator=(const PaceRun&) = delete;

  /// False when the simulator cannot start or the link is not made.
  bool Run(PaceFigures& figures);
  const std::string& LastError() const { return m_error; }

private:
  void TimeMeters(PaceFigures& figures);
  void TimeLoad(PacePhase& phase);
  void TimeDownload(PacePhase& phase);
  /// Times an exchange on the file at `path`: from `start` until `ended` holds.
  void TimeExchange(PacePhase& phase, const QString& path, const std::function<void()>& start,
                    const std::function<bool()>& ended);
  /// The frames the unit received since the last call, sorted against those
  /// the session handed in.
  PaceFrames TakeFrames();
  void WriteSettingFile(const QString& path);
  void WriteUnitFile(const QString& path);

  PaceOptions m_options;
  std::string m_error;
  std::unique_ptr<UnitSim> m_sim;
  std::unique_ptr<SoakEditor> m_editor;
  std::unique_ptr<QTemporaryDir> m_folder;
};

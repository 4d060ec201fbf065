#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "link/LPresetExchange.h"
#include "link/LUnitSession.h"
#include "link/LinkTransportFactory.h"
#include "link/NetworkGlue.h"
#include "link/SessionUnitHost.h"
#include "protocol/FirCoefficientStore.h"
#include "protocol/LUnitControl.h"
#include "protocol/UnitImage.h"
#include "tests/link/support/ClampedTimeoutFactory.h"
#include "tests/link/support/LinkTrafficRecord.h"
#include "tests/link/RecordingNetworkView.h"
#include "tests/link/RecordingPresetWindow.h"
#include "tools/unitsim/UnitSim.h"

/// The link an exchange runs on.
enum class ExchangeLink { Pty, Tcp };

/// The exchanges of the editor with a unit, each started on a linked unit
/// (the handshake and the read-out by opening the link).
enum class ExchangePhase {
  Handshake,     ///< hello, identity, lock status
  ReadOut,       ///< directory, names, FIR blocks, image blocks
  Edit,          ///< one parameter
  Store,         ///< name and store of a preset
  Recall,        ///< recall and read-back
  SettingFile,   ///< a setting file loaded into the unit
  Upload,        ///< every used preset into a unit file
  Download,      ///< a unit file into the unit, then its restart
  FirSend,       ///< coefficients of one channel
  FactoryReset,  ///< the unit's factory setting, then the read-out again
  LinkReload,    ///< a channel copied and linked, then the read-out again
  CopyReload,    ///< a channel copied, then the read-out again
};

/// The editor's session, preset exchange and unit model over the real
/// serial and network transports, against one simulated unit that has
/// preset 2 stored with coefficients on InA and a 100-tap InA in its
/// current setting. Every reply time-out is kept from kFloorMs to
/// kTimeoutMs. Files live in
/// a folder of their own. GUI thread.
class UnitExchangeFixture : public ::testing::Test {
public:
  /// Every reply time-out of the editor is cut to this, so that a fault past
  /// every resend ends in seconds (a recall waits 50 s per send). It stays
  /// above the 2 s keep-alive interval, so that an idle link's keep-alive may
  /// take the place of a resend as it does with the editor's own values.
  static constexpr int kTimeoutMs = 2500;
  /// And raised to at least this (see the factory's kPromptUnitFloorMs).
  static constexpr int kFloorMs = ClampedTimeoutFactory::kPromptUnitFloorMs;
  /// Bound on any one wait: time-outs of 5 s (the network keep-alive) times
  /// four sends and room for a loaded machine.
  static constexpr std::chrono::seconds kLimit{90};

protected:
  void SetUp() override;
  void TearDown() override;

  /// Opens the link; the read-out runs from there.
  void Open(ExchangeLink link);
  /// Opens the link and waits until the read-out has ended.
  void Connect(ExchangeLink link);
  /// Polls the levels once and clears the window's record, so that the unit
  /// has a level reply it can give again, late.
  void PollLevelsOnce();

  bool ModelEqualsUnit() const;
  bool FirEqualsUnit() const;
  /// Where the model and the unit part, for a failure's message.
  std::string Describe() const;
  /// The link ended with its message: the search is asked for again, or a
  /// probe that never linked is reported as unanswered.
  bool Disconnected() const;

  /// Writes the file the phase opens, if any.
  void WriteFileFor(ExchangePhase phase);
  /// The files in the folder.
  QStringList Files() const;

  struct ModelState {
    UnitImage image;
    FirCoefficientStore fir;
    bool operator==(const ModelState&) const = default;
  };
  ModelState Model() const { return {unit.Image(), session.FirCoefficients()}; }

  /// Starts the exchange on a linked unit; the handshake and the read-out
  /// by opening `link`.
  void StartPhase(ExchangePhase phase, ExchangeLink link);
  /// Whether the exchange has ended as it ends without a fault.
  bool PhaseDone(ExchangePhase phase) const;
  /// What must hold of the unit and the files once the exchange completed.
  void ExpectCompleted(ExchangePhase phase);
  /// What must hold once the link ended in the middle of the exchange:
  /// `before` is the model as the exchange found it, `edited` as it was
  /// right after the exchange started.
  void ExpectDisconnected(ExchangePhase phase, const ModelState& before, const ModelState& edited);
  /// What holds after every exchange, completed or cut off: no progress
  /// window open, the window enabled, no exchange state left, and an upload's
  /// file (only when it completed) the one file added to `filesBefore`.
  void ExpectNothingLeft(ExchangePhase phase, bool completed, const QStringList& filesBefore);

  /// Set before SetUp: the unit works on one frame at a time, as its
  /// processor does, instead of answering each frame on its own.
  bool unitOneFrameAtATime = false;
  QTemporaryDir folder;
  /// What the transports logged; a failed test prints it with what the unit received.
  LinkTrafficRecord traffic;
  std::unique_ptr<UnitSim> sim;
  std::unique_ptr<NetworkGlue> glue;
  RecordingNetworkView view;
  SessionUnitHost host;
  LUnitControl unit{host};
  RecordingPresetWindow window;
  LinkTransportFactory factory{traffic.Sink()};
  ClampedTimeoutFactory clamped{factory, kTimeoutMs};
  LUnitSession session{unit, window, clamped};
  LPresetExchange exchange{session, unit, window, window};

private:
  /// A unit file holding preset 3 (default image, erased FIR) only.
  void WriteUnitFile(const QString& path);
  /// A setting file: the model's with gain 200 on InB and 60 taps on InA.
  void WriteSettingFile(const QString& path);
};

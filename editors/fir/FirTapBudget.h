#pragma once

class LUnitControl;
struct FirDesignRecord;
struct OutputFilterRecord;

/// The unit's shared FIR resource: all FIR filters together may run at most
/// 4096 taps, counted once for every channel of a link group. Holds no state
/// of its own; the taps charged live in the window's `FirTapsInUse`. Every
/// figure is what the unit will hold: a tap count or tap word above the
/// channel's coefficient memory (as a unit or a file may report it) counts
/// as that memory, as the senders cut it there. Any thread that owns the
/// values it is given.
class FirTapBudget {
public:
  static constexpr int kTaps = 4096;

  /// Whether a charge of `n` taps fits beside `inUse` charged taps. Giving
  /// taps back (n <= 0) always fits, even while a recount stands above the
  /// budget, so a FIR can always be switched off.
  static bool Fits(int inUse, int n);

  /// The taps input `channel`'s FIR runs when it is not bypassed: its tap
  /// count.
  static int InputFirTaps(const LUnitControl& unit, int channel);

  /// The taps output `channel`'s FIR runs when it runs: none when off
  /// (type 0), n x 32 + 256 for a designed FIR (types 1-3), the tap word of
  /// a coefficient set (type 4 and above).
  static int OutputFirTaps(int channel, const FirDesignRecord& fir);

  /// The taps output `channel`'s record charges: a designed FIR (types 1-3)
  /// whatever the mode, a coefficient set unless the mode is IIR, nothing
  /// when off.
  static int OutputRecordTaps(int channel, const OutputFilterRecord& record);

  /// The taps one channel runs in the image: an input's `InputFirTaps`
  /// unless it is bypassed; an output's `OutputRecordTaps`.
  static int ChannelTaps(const LUnitControl& unit, int channel);

  /// The taps the whole image charges: every channel's `ChannelTaps`.
  static int CountInUse(const LUnitControl& unit);
};

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

/// A step of the window in a link worker's fuzz run: the top three bits of
/// its byte; the low five are its argument.
enum class WindowOp : std::uint8_t {
  Wait = 0,             ///< 50 ms × (argument + 1) pass
  EditGain = 1,         ///< a gain edit of parameter (argument & 3), may replace a queued one
  AskPreset = 2,        ///< asks for the current preset; argument 8 to 15: a chain of named reads (NamedReadsOf)
  StorePreset = 3,      ///< the preset name, then on its answer the store, at the store's time-out
  LoadSettingFile = 4,  ///< (argument & 7) + 1 edits and the closing level request, at the load's time-out
  TogglePollTimer = 5,  ///< the meters' 300 ms poll timer stops or starts
  RecallPreset = 6,     ///< a recall, at the recall's time-out
  CloseLink = 7,        ///< replies are dropped and the goodbye goes after what is queued
};

struct WindowStep {
  WindowOp op = WindowOp::Wait;
  int argument = 0;  ///< 0 to 31
};

/// A chain of reads whose replies name their requests, each handed in on
/// the answer to the one before, as the window's read-outs and transfers do.
enum class NamedReads : std::uint8_t {
  FirBlocks = 0,     ///< FIR block reads, at the read-out's time-out
  ImageBlocks = 1,   ///< image block reads, at the read-out's time-out
  PresetNames = 2,   ///< preset name reads, at the read-out's time-out
  ReadOut = 3,       ///< FIR blocks, image blocks and preset names, at the read-out's time-out
  Upload = 4,        ///< a preset selected, then its blocks read, at the upload's time-out
  Download = 5,      ///< a factory reset, then download segments, at the download's time-out
  ManyNames = 6,     ///< a longer run of preset name reads
  ManyFirBlocks = 7, ///< a longer run of FIR block reads
};

/// The chain an AskPreset step's `argument` asks for instead of the current
/// preset (arguments 8 to 15); none for the others.
std::optional<NamedReads> NamedReadsOf(int argument);
/// Whether a Lost answer's `argument` loses the request rather than its answer.
inline bool RequestLost(int argument) { return argument >= 24; }

/// How the unit answers one frame it received (each copy on its own): the
/// low three bits of its byte; the top five are its argument. Lateness
/// counts from when the unit starts on the frame, once it has finished
/// every frame received before it.
enum class UnitAnswerKind : std::uint8_t {
  Prompt = 0,            ///< at once
  Late = 1,              ///< (argument + 1) / 17 of the frame's time-out late: under two time-outs
  VeryLate = 2,          ///< (argument + 1) / 33 of the link's give-up time late: under the give-up time
  Lost = 3,              ///< no reply (argument 24 to 31: the request never reaches the unit)
  Repeated = 4,          ///< (argument & 15) / 16 time-out late, sent twice (argument & 16: the second half a time-out later)
  OtherCode = 5,         ///< argument / 32 time-out late, a reply of another code
  ClosesConnection = 6,  ///< the unit ends the connection 20 ms × argument after it starts on the frame
  FallsSilent = 7,       ///< the unit answers nothing from this frame on, the connection open
};

struct UnitAnswer {
  UnitAnswerKind kind = UnitAnswerKind::Prompt;
  int argument = 0;  ///< 0 to 31
};

/// The link a run sets up: its first two bytes.
struct LinkFuzzSetup {
  int retries = 2;                     ///< resends before the silent time-outs
  int silentTimeouts = 0;              ///< time-outs waited after the last resend
  int linkedTimeoutMs = 1000;          ///< reply time-out of a linked, idle link
  int keepAliveTimeoutMs = 2000;       ///< reply time-out the keep-alive sets
  std::size_t replyCompleteFrom = 5;   ///< the framing's size from which a frame can be complete
  bool pollTimer = true;               ///< the meters' poll timer runs from the start

  /// Time-outs the link waits for an answer before it declares the unit
  /// lost: the first copy's, each resend's and the silent ones.
  int GiveUpTimeouts() const { return retries + 1 + silentTimeouts; }
};

/// Reads a link worker fuzz run's input: two bytes that set the link, then
/// from the front the window's steps, from the back the unit's answer to
/// each frame it receives, until the two meet. The input outlives it. The
/// fuzz target's thread.
class LinkFuzzScript {
public:
  static constexpr std::size_t kSetupBytes = 2;

  /// `input` holds at least kSetupBytes.
  explicit LinkFuzzScript(std::span<const std::uint8_t> input);

  const LinkFuzzSetup& Setup() const { return m_setup; }
  /// The window's next step; none once the input is used up.
  std::optional<WindowStep> NextStep();
  /// The unit's next answer; Prompt once the input is used up.
  UnitAnswer NextAnswer();

  /// How long the unit works on a frame it answers as `answer` before its
  /// (first) reply goes out, at the frame's time-out `timeoutMs`.
  std::chrono::milliseconds Lateness(UnitAnswer answer, int timeoutMs) const;

private:
  std::span<const std::uint8_t> m_input;
  LinkFuzzSetup m_setup;
  std::size_t m_front = kSetupBytes;
  std::size_t m_back;
};

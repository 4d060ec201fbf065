#pragma once

#include <chrono>
#include <functional>
#include <memory>

class TfmMain;
class UnitSim;
struct SimUnitState;

// A main window linked to a simulated unit over a pseudo-terminal, as the
// window tests that talk to a unit link it.

/// A simulated unit on a pseudo-terminal of its own, started, its state
/// first changed by `change` when one is given; null, with the test failed
/// and the reason given, when it cannot start.
std::unique_ptr<UnitSim> StartPtyUnit(const std::function<void(SimUnitState&)>& change = {});

/// Opens the window's serial link to the unit's pseudo-terminal; the
/// connect request goes out, the rest follows from the events.
void OpenPtyLink(TfmMain& window, const UnitSim& unit);

/// The read-out after the connect is over: the window polls the levels.
bool ReadOutOver(TfmMain& window);

/// Serves the window's events until the read-out is over (true) or `limit`
/// has passed (false).
bool WaitReadOutOver(TfmMain& window, std::chrono::milliseconds limit);

/// Serves the window's events until the read-out is over (true), or until
/// `stall` has passed without the unit receiving a frame (false): on a
/// loaded machine a read-out takes as long as it needs while it moves on.
bool WaitReadOutMovingOn(TfmMain& window, const UnitSim& unit, std::chrono::milliseconds stall);

/// OpenPtyLink, then WaitReadOutMovingOn.
bool LinkOverPty(TfmMain& window, const UnitSim& unit, std::chrono::milliseconds stall);

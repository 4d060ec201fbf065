#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

/// The request the link writes when it cannot tell a lost copy from one the
/// unit still works on, or an answer from a repeat of the last reply: a
/// harmless read whose answer no copy owed can carry. The unit answers in
/// order, so its answer proves every copy written before it answered or
/// lost. A current-preset request (its answer is the unit's shortest), a
/// level request, an identity request or a preset-directory request: of
/// those free, the one the unit is known to answer soonest, the first in
/// that order where they tie; a request never measured counts as the
/// soonest measured (or as `baseMs` when none is). Never the keep-alive,
/// which ends a transfer. Any thread.
///
/// `taken(command)`: whether its answer could be taken for another's.
/// `expectedMs(command)`: how long the unit is known to take on it; none
/// when never measured. None when no candidate is free.
std::optional<std::vector<std::uint8_t>> BarrierRequest(
    std::uint8_t unitId, int baseMs, const std::function<bool(std::uint8_t command)>& taken,
    const std::function<std::optional<int>(std::uint8_t command)>& expectedMs);

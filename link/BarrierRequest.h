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
/// level request, an identity request or a preset-directory request, the
/// first of them the unit is known to answer soonest; never the
/// keep-alive, which ends a transfer. Any thread.
///
/// `waitMs(command)`: how long the answer to a request of `command` is
/// waited for; none when it could be taken for the answer to a copy owed.
/// None when no candidate is free.
std::optional<std::vector<std::uint8_t>> BarrierRequest(
    std::uint8_t unitId, const std::function<std::optional<int>(std::uint8_t command)>& waitMs);

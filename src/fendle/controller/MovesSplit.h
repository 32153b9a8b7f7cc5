#pragma once

#include <optional>
#include <string_view>

#include "engine/data/Value.h"

namespace fendle {

/// How many moves a buyer's levels lose: a percentage of them, at most a maximum. It arrives as
/// the percentage and the maximum joined by "-", from the page on the web and from the init
/// answer on mobile.
struct MovesSplit {
    double percent = 0;
    int max = 0;

    /// A part that is missing counts as 0.
    static MovesSplit parse(std::string_view text);
    /// The split a text value gives; none when the value is not a text.
    static std::optional<MovesSplit> from(const engine::Value& value);
};

} // namespace fendle

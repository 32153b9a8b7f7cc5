#pragma once

#include <string>
#include <vector>

#include "core/events/GenericEvent.h"
#include "fendle/events/ColorRun.h"

namespace fendle {

/// The preview of the chain being drawn: its outline, the areas its bombs would blast, and the
/// colour runs it makes. Raised without fields, an outline or a tip is cleared.
struct SelectionEvent : core::GenericEvent {
    using Type = engine::EventType<SelectionEvent>;
    static constexpr Type SHOW_BLAST_AREA{"showBlastArea"};
    static constexpr Type HIDE_BLAST_AREA{"hideBlastArea"};
    static constexpr Type HIDE_BLAST_AREAS{"hideBlastAreas"};
    static constexpr Type UPDATE_COMBO_TOOLTIP{"updateComboTooltip"};
    static constexpr Type DRAW_OUTLINE{"drawOutline"};

    int row = 0;
    int column = 0;
    engine::Rectangle area;
    std::vector<engine::Point> points;
    int color = 0;
    engine::Point pos;
    /// A piece type.
    std::string bombType;
    std::vector<ColorRun> combos;
};
BOOST_DESCRIBE_STRUCT(SelectionEvent, (core::GenericEvent),
                      (row, column, area, points, color, pos, bombType, combos))

} // namespace fendle

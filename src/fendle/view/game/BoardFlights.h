#pragma once

#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"

namespace fendle {

class Board;
class Gem;

/// The flights that show what the board's steps do: a picture thrown from one cell to another,
/// drawn above the board and its frame. They are only looks: the step that a flight shows keeps
/// its own time, and a flight whose art is missing is left out.
class BoardFlights {
public:
    BoardFlights() = delete;

    /// Seconds of the bomber's shot from the bomber to its target.
    static constexpr double SHOT_FLIGHT = 0.5;
    /// Seconds of the hit where the shot lands (seven frames at 24 a second), after which the
    /// target goes, whether or not the hit is drawn.
    static constexpr double SHOT_HIT = 7.0 / 24;

    /// The level view over the board, where flights are drawn above the board and its frame.
    static engine::DisplayObjectContainer* levelView(Board& board);
    /// The centre of a cell, in whole units of the board, on the level view.
    static engine::Point cellCentre(Board& board, engine::DisplayObjectContainer& view, int row,
                                    int column);
    /// A point off the middle of the way by a share of its length, in a direction drawn from the
    /// sequence of looks; `upward` mirrors a direction that points down, so that the way bows up.
    static engine::Point bendOf(engine::Point start, engine::Point end, double share,
                                bool upward = false);
    /// A board picture with its pivot at its centre; none when the art is missing.
    static engine::Ref<engine::Image> centredImage(std::string_view name);
    /// Shows the image on the level view at the start, flies it through the bend to the end, and
    /// takes it away on arrival.
    static void fly(Board& board, const engine::Ref<engine::DisplayObject>& image,
                    engine::Point start, engine::Point end, double seconds, double scale,
                    engine::Point bend, double delay = 0);
    /// The bomber's shot, from a little way out of the bomber straight into the target, and its
    /// hit on arrival.
    static void flyShot(Board& board, const Gem& bomber, const Gem& target);
};

} // namespace fendle

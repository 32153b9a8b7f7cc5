#pragma once

#include <string>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// Shows the moves left, and adds the moves that a booster gives: the one place where the
/// moves boosters and the out-of-moves alert's extra moves reach the level.
class MovesLeftBar : public engine::Sprite {
public:
    static constexpr std::string_view EXTRA_MOVES_SOUND = "extraMoves";

    /// Shows the moves of the level about to start.
    void init(int level);
    void setupListeners(bool add = true);

    engine::TextField* txtMovesLeft() const { return _txtMovesLeft.get(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void showMovesLeft();
    void addMovesFrom(const std::string& helper);

    engine::Ref<engine::Image> _support;
    engine::Ref<engine::Image> _header;
    engine::Ref<engine::TextField> _lblMovesLeft;
    engine::Ref<engine::TextField> _txtMovesLeft;
};

} // namespace fendle

#pragma once

#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// A crate that falls like a piece but never links; a double crate loses one level to a hit.
class Blocker : public Gem {
public:
    static constexpr std::string_view BLOCKER_TYPE = "blocker1";
    static constexpr std::string_view DOUBLE_BLOCKER_TYPE = "blocker2";
    static constexpr std::string_view TRIPLE_BLOCKER_TYPE = "blocker3";

    explicit Blocker(Board* container, int row = 0, int column = 0,
                     std::string_view type = DOUBLE_BLOCKER_TYPE);

    bool isMovable() const override { return _state.empty(); }
    bool isBlocking() const override { return false; }
    bool isDestroyable() const override { return _type == BLOCKER_TYPE; }

    void remove(bool quiet = false) override;
};

} // namespace fendle

#pragma once

#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// A fixed piece that shoots at pieces at the end of a turn.
class Bomber : public Gem {
public:
    static constexpr std::string_view BOMBER_TYPE = "bomber";

    explicit Bomber(Board* container, int row = 0, int column = 0);

    bool isMovable() const override { return false; }
    bool isBlocking() const override { return true; }
    bool isDestroyable() const override { return false; }
};

} // namespace fendle

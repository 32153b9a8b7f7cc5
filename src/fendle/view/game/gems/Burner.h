#pragma once

#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// A fixed piece that, once hit, burns a piece at the end of the turn.
class Burner : public Gem {
public:
    static constexpr std::string_view BURNER_TYPE = "burner";

    explicit Burner(Board* container, int row = 0, int column = 0);

    bool isMovable() const override { return false; }
    bool isBlocking() const override { return true; }
    bool isDestroyable() const override { return false; }

    bool hit() const { return _hit; }
    void setHit(bool hit);
    void spit();

private:
    bool _hit = false;
};

} // namespace fendle

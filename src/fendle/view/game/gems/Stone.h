#pragma once

#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// A stone of one to three levels: it never falls, never links, and loses a level to each hit.
class Stone : public Gem {
public:
    static constexpr std::string_view STONE_TYPE = "stone1";
    static constexpr std::string_view DOUBLE_STONE_TYPE = "stone2";
    static constexpr std::string_view TRIPLE_STONE_TYPE = "stone3";

    explicit Stone(Board* container, int row = 0, int column = 0,
                   std::string_view type = STONE_TYPE);

    bool isMovable() const override { return false; }
    bool isBlocking() const override { return true; }
    bool isSwappable() const override { return false; }
    bool isRotatable() const override { return false; }
    bool isDestroyable() const override { return _type == STONE_TYPE; }

    void setType(std::string_view type) override;
    void remove(bool quiet = false) override;
    /// Raises the stone by a thrown one of that type, up to three levels.
    void increaseLevel(std::string_view added);

    /// The level of a stone type, 1 to 3.
    static int levelOf(std::string_view type);
    static std::string_view typeOfLevel(int level);
};

} // namespace fendle

/*
 * Builds a crate as a piece without colour and sounds its removal, unless it is already marked as
 * removed.
 */
#include "fendle/view/game/gems/Blocker.h"

#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

Blocker::Blocker(Board* container, int row, int column, std::string_view type)
    : Gem(NO_COLOR, container, row, column, type) {}

void Blocker::remove(bool quiet) {
    if (!_removed) {
        GemArt::playSound("crate");
    }
    Gem::remove(quiet);
}

} // namespace fendle

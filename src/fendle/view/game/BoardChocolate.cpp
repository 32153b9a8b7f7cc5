/*
 * Lets chocolate grow by one piece per call and counts what is on the board. A scan pairs
 * chocolates with neighbours they could cover, one pair is drawn at random, and its source starts
 * the animation. The target is replaced only after a pending delay, and only if it is still in
 * place by then. The hasChocolate flag is cleared when a scan finds none and set again when one
 * lands.
 */
#include <algorithm>

#include "engine/base/Random.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/gems/Blocker.h"
#include "fendle/view/game/gems/Chocolate.h"
#include "fendle/view/game/gems/Collectable.h"
#include "fendle/view/game/gems/Gingerbread.h"
#include "fendle/view/game/gems/MovesBomb.h"

namespace fendle {

namespace {

constexpr double SPREAD_LANDING = 1;
constexpr double SPRAY_LANDING = 0.45;

struct Reach {
    engine::Ref<Gem> source;
    engine::Ref<Gem> target;
};

// Only a movable piece with an empty state qualifies, and the casts also rule out classes derived
// from the four listed.
bool canBeCovered(const Gem& gem) {
    return gem.isMovable() && gem.state().empty() &&
           dynamic_cast<const Blocker*>(&gem) == nullptr &&
           dynamic_cast<const Collectable*>(&gem) == nullptr &&
           dynamic_cast<const MovesBomb*>(&gem) == nullptr &&
           dynamic_cast<const Gingerbread*>(&gem) == nullptr;
}

// Keeps one entry per target, so a piece bordered by three chocolates is no likelier to be drawn
// than one bordered by a single chocolate. The first source found keeps it.
void addOnce(std::vector<Reach>& pool, Gem& source, Gem& target) {
    const bool known = std::any_of(pool.begin(), pool.end(), [&target](const Reach& reach) {
        return reach.target == &target;
    });
    if (!known) {
        pool.push_back({&source, &target});
    }
}

// The pool must not be empty. With 4 entries, a random value of 0.5 picks index 2.
const Reach& drawFrom(const std::vector<Reach>& pool) {
    return pool[static_cast<std::size_t>(engine::Random::next() *
                                         static_cast<double>(pool.size()))];
}

} // namespace

// Returns the time the growth takes, or 0 when nothing grows.
double Board::expandChocolate(RemovalList& exclude) {
    std::vector<Reach> spread;
    std::vector<Reach> spray;
    bool found = false;
    for (int row = 0; row < rows(); ++row) {
        for (int column = 0; column < columns(); ++column) {
            auto* chocolate = dynamic_cast<Chocolate*>(at(_allGemsMatrix, row, column));
            if (chocolate == nullptr || !existsAt(row, column)) {
                continue;
            }
            found = true;
            const bool plain = chocolate->type() == Chocolate::CHOCOLATE_TYPE;
            for (const engine::Ref<Gem>& neighbour : getNeighbors(*chocolate, exclude, false)) {
                if (canBeCovered(*neighbour)) {
                    addOnce(plain ? spread : spray, *chocolate, *neighbour);
                }
            }
        }
    }
    if (!found) {
        hasChocolate = false;
        return 0;
    }
    if (spread.empty() && spray.empty()) {
        return 0;
    }
    // Plain chocolate goes first; the other types spray only when no plain one has a neighbour to
    // cover.
    const bool spreading = !spread.empty();
    const Reach reach = drawFrom(spreading ? spread : spray);
    auto& source = dynamic_cast<Chocolate&>(*reach.source);
    if (spreading) {
        source.spreadTo(*reach.target);
    } else {
        source.sprayTo(*reach.target);
    }
    // The chosen cell joins the caller's list, so whoever uses that list afterwards sees it as
    // taken.
    exclude.push_back({reach.target->row(), reach.target->column(), 0});
    const engine::Ref<Gem> target = reach.target;
    afterPending(spreading ? SPREAD_LANDING : SPRAY_LANDING,
                 [this, target] { addChocolate(*target); });
    return spreading ? Chocolate::SPREADING_TIME : Chocolate::GENERATOR_TIME;
}

void Board::addChocolate(Gem& target) {
    // The target may have gone while the chocolate was on its way.
    if (_disposed || !_playing || target.removed() ||
        at(_allGemsMatrix, target.row(), target.column()) != &target) {
        return;
    }
    const engine::Ref<Gem> held(&target);
    // Row and column are read before the piece is disposed of, since the new chocolate needs them.
    const int row = target.row();
    const int column = target.column();
    forgetActive(&target);
    target.dispose();
    engine::Ref<Gem> chocolate =
        engine::make<Chocolate>(this, row, column, Chocolate::CHOCOLATE_TYPE, true);
    // The chocolate enters both matrices at once, as it does not have to fall into place.
    place(_allGemsMatrix, row, column, chocolate);
    place(_settledGemsMatrix, row, column, chocolate);
    hasChocolate = true;
}

// Counts cells holding the plain type only; chocolates of another type are left out.
int Board::countChocolates() const {
    int count = 0;
    for (const auto& row : _allGemsMatrix) {
        count +=
            static_cast<int>(std::count_if(row.begin(), row.end(), [](const engine::Ref<Gem>& gem) {
                return gem != nullptr && gem->type() == Chocolate::CHOCOLATE_TYPE;
            }));
    }
    return count;
}

} // namespace fendle

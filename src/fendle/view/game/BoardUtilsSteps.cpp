/*
 * Plays the moves that the board makes by itself at the end of a turn: pieces turn, climb, swap,
 * eat, shoot, burn and throw. A step picks its targets or changes the matrices, and returns the
 * seconds its looks need so that the caller can time the next task; spinCarousels sets that timer
 * itself. Several steps pass on a list of cells to keep off targets already chosen. Effects that
 * land after a flight go through whenLetGo and then test their target again, because the player or
 * the board may have changed it meanwhile.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/motion/Tween.h"
#include "fendle/Context.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/view/game/BoardFlights.h"
#include "fendle/view/game/BoardModels.h"
#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/SelectionController.h"
#include "fendle/view/game/gems/Burner.h"
#include "fendle/view/game/gems/Carousel.h"
#include "fendle/view/game/gems/Collectable.h"
#include "fendle/view/game/gems/GemArt.h"
#include "fendle/view/game/gems/Ghost.h"
#include "fendle/view/game/gems/Gingerbread.h"
#include "fendle/view/game/gems/Magician.h"
#include "fendle/view/game/gems/MovesBomb.h"
#include "fendle/view/game/gems/Muffin.h"
#include "fendle/view/game/gems/Stone.h"
#include "fendle/view/game/gems/StoneMaker.h"

namespace fendle {

namespace {

constexpr double MAGICIANS_TIME = 0.8;
constexpr double CAROUSEL_START = 0.7;
constexpr double NEXT_TASK_GAP = 0.035;
constexpr double GHOST_START = 0.05;
constexpr double EATEN_SHRINK = 0.45;
constexpr double EATEN_SCALE = 0.5;
// Comes to 0.905 s, so a victim, disposed of after EATEN_SHRINK (0.45 s), is gone well before the
// step is over.
constexpr double GHOST_TIME = 0.45 + 0.12 + 0.3 + 0.035;
constexpr double STONE_MAKERS_TIME = 1 + 0.75;
constexpr double STONE_FLIGHT = 1;
// Five stones leave at 0, 0.15, 0.3, 0.45 and 0.6 s. The last lands at 1.6 s, before the maker
// itself turns to stone at MAKER_TO_STONE, counted from the same moment.
constexpr double STONE_STAGGER = 0.15;
constexpr double MAKER_TO_STONE = 1.75;
constexpr int MOST_RINGS = 9;
constexpr double FLOATING_SECONDS_PER_CELL = 0.35;
constexpr double ESCAPE_TIME = 0.5;
constexpr double ESCAPE_OBLITERATE = 0.004;
constexpr double GINGERBREAD_ALERT_DELAY = 0.5;
constexpr int MOST_ATTEMPTS = 5;
constexpr double MUFFIN_FLIGHT = 0.45;
constexpr double MUFFIN_GENS_TIME = 1.5;
constexpr double FIRE_START = 0.3;
constexpr double FIRE_FLIGHT = 0.3;
// 1.65 s in all: the fire leaves at 0.3 s and arrives at 0.6 s, which leaves 1.05 s after the
// burn. A change to FIRE_START or FIRE_FLIGHT has to be repeated here.
constexpr double BURNERS_TIME = 0.3 + 0.3 + 1 + 0.05;
constexpr double SHOT_TIME = 0.4 + 2 * 0.2;
// 0.8 + 0.035 + 0.56 = 1.395 s, used in place of SHOT_TIME when the target is explosive.
constexpr double BOMB_SHOT_TIME = SHOT_TIME + 0.035 + 8 * 0.07;
// As many as the stones that throwStones has to give out, so the search may stop once each stone
// can have a piece of its own.
constexpr std::size_t ENOUGH_TARGETS = 5;

constexpr double MUFFIN_BEND = 0.1;
constexpr double PANCAKE_SCALE = 1.9;

// The null test has to come first, since levelInPlay is given the board itself, not a pointer.
bool playable() {
    return BoardUtils::board != nullptr && BoardModels::levelInPlay(*BoardUtils::board);
}

// The list names cells, not pieces: what counts is which piece stands in a listed cell of
// allGemsMatrix at the time of asking. If A has left such a cell and B has taken it, B is the
// excluded one. The cast only serves to reach the matrix; nothing is written.
bool excluded(const Board& board, const RemovalList& exclude, const Gem* gem) {
    return std::any_of(exclude.begin(), exclude.end(), [&](const RemovalEntry& cell) {
        return Board::at(const_cast<Board&>(board).allGemsMatrix(), cell.row, cell.column) == gem;
    });
}

// The list must not be empty, or index 0 would already lie past its end. With 4 entries a draw of
// 0.8 gives 3.2, cut to index 3. The entry is returned as a copy, so a piece drawn this way stays
// referenced when the list goes.
template <class List>
auto drawFrom(const List& list) {
    return list[static_cast<std::size_t>(engine::Random::next() *
                                         static_cast<double>(list.size()))];
}

/// The first group that holds something, in the order in which ghosts and bombers prefer them.
GemList preferred(const GemList& offered) {
    const std::array<std::vector<std::string_view>, 5> groups{{
        {Muffin::MUFFIN_TYPE},
        {Muffin::MUFFIN_CREAM_TYPE},
        {Collectable::COLLECTABLE_TYPE_1},
        {Gem::ROW_BOMB_TYPE, Gem::COLUMN_BOMB_TYPE, Gem::LEFT_DIAGONAL_BOMB_TYPE,
         Gem::RIGHT_DIAGONAL_BOMB_TYPE},
        {Gem::NORMAL_TYPE},
    }};
    // With one muffin and three plain pieces on offer, only the muffin comes back: the caller's
    // random draw chooses within a group, never between groups. Pieces whose type is in no group
    // are dropped, so the answer may be empty although something was offered.
    for (const auto& group : groups) {
        GemList found;
        for (const engine::Ref<Gem>& gem : offered) {
            if (std::find(group.begin(), group.end(), gem->type()) != group.end()) {
                found.push_back(gem);
            }
        }
        if (!found.empty()) {
            return found;
        }
    }
    return {};
}

constexpr double LET_GO_RETRY = 0.1;

/// Lands a late effect on its piece once the finger has let the piece go: a piece in the chain
/// being drawn stays as it is until the chain is played (and the piece gone) or given up.
template <class Land>
void whenLetGo(Board& current, const engine::Ref<Gem>& target, Land land) {
    const GemList& held = current.selectionCtr().selectedGems();
    // The chain is polled: while it holds the piece, the same question is asked again every 0.1 s.
    // A removed piece does not wait, so `land` may run for a piece that is gone and has to test
    // for that itself.
    if (!target->removed() && std::find(held.begin(), held.end(), target) != held.end()) {
        current.afterPending(LET_GO_RETRY,
                             [&current, target, land] { whenLetGo(current, target, land); });
        return;
    }
    land();
}

/// Whether the piece still rests on its own cell, as a late effect needs it to.
bool stands(Board& board, const engine::Ref<Gem>& gem) {
    // Both matrices are asked because a piece under way is in allGemsMatrix alone: the steps empty
    // its settled cell when they send it off.
    return !gem->removed() && !board.isRemoving(gem.get()) &&
           Board::at(board.settledGemsMatrix(), gem->row(), gem->column()) == gem.get() &&
           Board::at(board.allGemsMatrix(), gem->row(), gem->column()) == gem.get();
}

/// A plain piece that the generators and burners may aim at, not yet taken by this step.
engine::Ref<Gem> plainTarget(const Board& board, const GemList& taken, const RemovalList* exclude) {
    // Each attempt is a new random draw, so null can come back although a free piece exists. With
    // 10 plain pieces of which 9 are taken, five attempts find the free one about 41 times in 100.
    for (int attempt = 0; attempt < MOST_ATTEMPTS; ++attempt) {
        const GemList found = board.getBoostersCandidates(1, true, false);
        if (found.empty()) {
            return nullptr;
        }
        const engine::Ref<Gem>& gem = found.front();
        if (std::find(taken.begin(), taken.end(), gem) == taken.end() &&
            (exclude == nullptr || !excluded(board, *exclude, gem.get()))) {
            return gem;
        }
    }
    return nullptr;
}

} // namespace

double BoardUtils::moveFloatings(RemovalList& exclude) {
    if (!playable()) {
        return 0;
    }
    Board& current = *board;
    bool swapped = false;
    // Loops over a copy, as the other steps do, so that a change to the board's own list during
    // the loop cannot upset the iteration.
    for (const engine::Ref<Gem>& floating : GemList(current.floatingGems())) {
        GemList partners;
        for (const engine::Ref<Gem>& neighbour : current.getNeighbors(*floating, exclude, false)) {
            if (neighbour->isSwappable()) {
                partners.push_back(neighbour);
            }
        }
        // swapGems may refuse, and only a swap it accepted makes the tier wait.
        if (!partners.empty() &&
            current.swapGems(floating.get(), drawFrom(partners).get(), FLOATING_SECONDS_PER_CELL)) {
            swapped = true;
        }
    }
    return swapped ? FLOATING_SECONDS_PER_CELL : 0;
}

// A man at or above the entry row of his column leaves the board; any other trades places with the
// nearest piece above him. They go one after another, so a later man meets the matrices as the
// earlier ones left them. Once the goal is met nobody moves.
double BoardUtils::moveGingerbreads(RemovalList& /*exclude*/) {
    if (!playable() || BoardModels::goalMet()) {
        return 0;
    }
    Board& current = *board;
    bool escaped = false;
    bool climbed = false;
    for (const engine::Ref<Gem>& piece : GemList(current.gingerbreads())) {
        // The cast throws on any other class, so the board's list must hold Gingerbread objects
        // alone. The other steps rely on their lists in the same way.
        auto& gingerbread = dynamic_cast<Gingerbread&>(*piece);
        const int row = gingerbread.row();
        const int column = gingerbread.column();
        if (row <= current.getEntryRow(column)) {
            gingerbread.climb(row - 1);
            // The cells are emptied now, while the piece is obliterated a moment later; the
            // callback's own reference keeps it alive until then.
            Board::place(current.allGemsMatrix(), row, column, nullptr);
            Board::place(current.settledGemsMatrix(), row, column, nullptr);
            current.afterPending(ESCAPE_OBLITERATE,
                                 [&current, piece] { current.obliterateGem(piece.get()); });
            escaped = true;
            continue;
        }
        Gem* partner = nullptr;
        // Holes are passed over and the first piece met decides. A man at row 5, with row 4 empty
        // and a swappable piece at row 3, goes to row 3 and that piece to row 5. If it cannot
        // swap, nothing higher is tried.
        for (int above = row - 1; above >= 0 && partner == nullptr; --above) {
            partner = Board::at(current.allGemsMatrix(), above, column);
        }
        if (partner == nullptr || !partner->isSwappable() || partner->isMoving() ||
            partner->removed()) {
            continue;
        }
        // The man is written into the partner's cell before the partner gets its new one, so
        // without this reference the partner could be freed in between.
        const engine::Ref<Gem> other(partner);
        const int partnerRow = partner->row();
        // Both pieces are now under way, so neither counts as settled, while allGemsMatrix already
        // shows where they will end.
        Board::place(current.settledGemsMatrix(), row, column, nullptr);
        Board::place(current.settledGemsMatrix(), partnerRow, column, nullptr);
        Board::place(current.allGemsMatrix(), partnerRow, column, piece);
        Board::place(current.allGemsMatrix(), row, column, other);
        gingerbread.climb(partnerRow);
        partner->addDestination(row, column);
        climbed = true;
    }
    if (escaped) {
        GemArt::playSound("gingerbreadOnTop");
        // An escape cuts the turn short. finishTier will still call for the next task later, and
        // with an empty queue that call does nothing.
        current.dropEndTurnTasks();
        current.pauseForAlert();
        current.after(GINGERBREAD_ALERT_DELAY, [] {
            if (Context::hasInstance()) {
                Context::dispatcher()->dispatch(OpenAlertEvent::GINGERBREAD_ALERT);
            }
        });
        return ESCAPE_TIME;
    }
    return climbed ? Gem::GEM_MOVE_TIME : 0;
}

// Replaces the piece in the lowest cell of one entrance column, drawn at random. With no fitting
// column the turn delay is left as it is, so the next turn tries again.
double BoardUtils::addGingerbreads(RemovalList& /*exclude*/) {
    if (!playable()) {
        return 0;
    }
    Board& current = *board;
    const std::vector<int>& entrances = current.levelVO().gingerbreadEntrances;
    GemList candidates;
    for (int column = 0; column < current.columns(); ++column) {
        // A column beyond the end of the list counts as one without an entrance.
        if (column >= static_cast<int>(entrances.size()) || entrances[column] == 0) {
            continue;
        }
        int lowest = -1;
        // Walks up from the bottom row to the first cell that exists: with 9 rows and no cell at
        // row 8, `lowest` is still -1 after row 8, becomes 7, and the loop stops.
        for (int row = current.rows() - 1; row >= 0 && lowest < 0; --row) {
            lowest = current.existsAt(row, column) ? row : -1;
        }
        Gem* gem = Board::at(current.allGemsMatrix(), lowest, column);
        if (gem != nullptr && gem->isSwappable() && dynamic_cast<Gingerbread*>(gem) == nullptr &&
            !gem->isMoving() && !gem->removed() && !current.isRemoving(gem)) {
            candidates.emplace_back(gem);
        }
    }
    if (candidates.empty()) {
        return 0;
    }
    const engine::Ref<Gem> replaced = drawFrom(candidates);
    const int row = replaced->row();
    const int column = replaced->column();
    // Made one row below its cell, so that climb(row) brings the man in from beneath.
    engine::Ref<Gem> gingerbread =
        engine::make<Gingerbread>(current.drawColor(), &current, row + 1, column);
    current.addGingerbread(gingerbread);
    Board::place(current.settledGemsMatrix(), row, column, nullptr);
    Board::place(current.allGemsMatrix(), row, column, gingerbread);
    dynamic_cast<Gingerbread&>(*gingerbread).climb(row);
    // The piece's cell has already been overwritten; `replaced` keeps it alive for these two
    // calls.
    current.forgetActive(replaced.get());
    replaced->dispose();
    current.setGingerbreadTurnsDelay(current.levelVO().gingerbreadTurnsDelay);
    return Gem::GEM_MOVE_TIME;
}

// Aims for all generators first and throws afterwards. The pieces stay in the matrices until a
// muffin lands, so `taken` is what keeps two generators off one target.
double BoardUtils::runMuffinGens(RemovalList& exclude) {
    if (!playable()) {
        return 0;
    }
    Board& current = *board;
    std::vector<std::pair<engine::Ref<Gem>, engine::Ref<Gem>>> throws;
    GemList taken;
    for (const engine::Ref<Gem>& piece : GemList(current.muffinGens())) {
        auto& generator = dynamic_cast<Muffin&>(*piece);
        if (!generator.hit()) {
            continue;
        }
        // Cleared before a target is sought, so a generator that finds none loses its throw
        // instead of saving it for the next turn.
        generator.setHit(false);
        if (engine::Ref<Gem> target = plainTarget(current, taken, nullptr)) {
            taken.push_back(target);
            throws.emplace_back(piece, target);
        }
    }
    for (const auto& [generator, aimed] : throws) {
        // The callbacks outlive `throws` and need references of their own. They are named copies
        // because a lambda cannot capture a structured binding before C++20.
        const engine::Ref<Gem> target = aimed;
        const engine::Ref<Gem> source = generator;
        exclude.push_back({target->row(), target->column(), 0});
        dynamic_cast<Muffin&>(*generator).spit([&current, target, source] {
            // The callback comes later, when another board or none may be current; the throw is
            // then dropped.
            if (BoardUtils::board != &current) {
                return;
            }
            GemArt::playSound("cupcakeMakerSpit");
            // Without a level view no flight is drawn, yet the muffin still lands after 0.45 s,
            // since the landing has a timer apart from the picture.
            if (engine::DisplayObjectContainer* view = BoardFlights::levelView(current)) {
                const engine::Point start =
                    BoardFlights::cellCentre(current, *view, source->row(), source->column());
                const engine::Point end =
                    BoardFlights::cellCentre(current, *view, target->row(), target->column());
                BoardFlights::fly(current, BoardFlights::centredImage("gems/newMuffin"), start, end,
                                  MUFFIN_FLIGHT, 1, BoardFlights::bendOf(start, end, MUFFIN_BEND));
            }
            current.afterPending(MUFFIN_FLIGHT, [&current, target] {
                whenLetGo(current, target, [&current, target] { landMuffin(current, target); });
            });
        });
    }
    return throws.empty() ? 0 : MUFFIN_GENS_TIME;
}

void BoardUtils::landMuffin(Board& current, const engine::Ref<Gem>& target) {
    // The target is looked at again: a piece gone or on its way stays as it is.
    if (!stands(current, target)) {
        return;
    }
    // Row and column are read while the piece is still whole. The muffin goes into both matrices
    // at once, as it appears in place and has no way to travel.
    const int row = target->row();
    const int column = target->column();
    current.forgetActive(target.get());
    target->dispose();
    engine::Ref<Gem> muffin = engine::make<Muffin>(&current, row, column);
    Board::place(current.allGemsMatrix(), row, column, muffin);
    Board::place(current.settledGemsMatrix(), row, column, muffin);
    current.hasMuffin = true;
    muffin->highlight();
    GemArt::playSound("transform");
}

double BoardUtils::runBurners(RemovalList& exclude) {
    if (!playable()) {
        return 0;
    }
    Board& current = *board;
    GemList burned;
    // A booster tutorial may name the cells that the burners aim at, one a burner, as column and
    // row.
    const engine::Value listed = BoardModels::tutorialBurntCandidates();
    // Counts the listed cells used so far, not the burners passed: one that was not hit uses none.
    // When the list runs out, the remaining burners aim at random.
    std::size_t served = 0;
    for (const engine::Ref<Gem>& piece : GemList(current.burners())) {
        auto& burner = dynamic_cast<Burner&>(*piece);
        if (!burner.hit()) {
            continue;
        }
        burner.setHit(false);
        engine::Ref<Gem> target;
        if (listed.isList() && listed.size() > served) {
            // A slot of [3, 5] means column 3 and row 5, hence the order of the indexes. If that
            // cell is empty, the entry is used up and the burner does not fire.
            const engine::Value& slot = listed[served++]["slot"];
            target = Board::at(current.settledGemsMatrix(), slot[1].asInt(), slot[0].asInt());
        } else {
            target = plainTarget(current, burned, &exclude);
        }
        if (target == nullptr) {
            continue;
        }
        burned.push_back(target);
        exclude.push_back({target->row(), target->column(), 0});
        burner.spit();
        current.afterPending(FIRE_START, [&current, target, piece] {
            // The level may have ended in the 0.3 s since the burner was started; then no fire
            // flies and nothing burns.
            if (!BoardModels::levelInPlay(current)) {
                return;
            }
            GemArt::playSound("burnerSpit");
            current.effects().fireEffect(*piece, *target);
            current.afterPending(FIRE_FLIGHT, [&current, target] {
                whenLetGo(current, target, [&current, target] {
                    if (stands(current, target)) {
                        target->burn();
                    }
                });
            });
        });
    }
    return burned.empty() ? 0 : BURNERS_TIME;
}

// The matrices stay as they are until a shot lands, so a target is also written into the exclusion
// list, which keeps the next bomber from choosing the same piece.
double BoardUtils::runBombers(RemovalList& exclude) {
    if (!playable()) {
        return 0;
    }
    Board& current = *board;
    static constexpr std::array<std::pair<int, int>, 8> AROUND{
        {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}}};
    double longest = 0;
    for (const engine::Ref<Gem>& bomber : GemList(current.bombers())) {
        GemList offered;
        for (const auto& [down, right] : AROUND) {
            Gem* there =
                Board::at(current.allGemsMatrix(), bomber->row() + down, bomber->column() + right);
            // Only pieces with an empty state are offered. Muffins and collectables are let in by
            // class, even when they are not movable, because `preferred` ranks them above the
            // rest.
            if (there != nullptr && !there->removed() && there->state().empty() &&
                (there->isMovable() || dynamic_cast<Muffin*>(there) != nullptr ||
                 dynamic_cast<Collectable*>(there) != nullptr) &&
                !excluded(current, exclude, there)) {
                offered.emplace_back(there);
            }
        }
        const GemList targets = preferred(offered);
        if (targets.empty()) {
            continue;
        }
        const engine::Ref<Gem> target = drawFrom(targets);
        exclude.push_back({target->row(), target->column(), 0});
        // One plain and one explosive target give a wait of 1.395 s, the longer of 0.8 and 1.395.
        longest = std::max(longest, target->isExplosive() ? BOMB_SHOT_TIME : SHOT_TIME);
        BoardFlights::flyShot(current, *bomber, *target);
        current.afterPending(
            BoardFlights::SHOT_FLIGHT + BoardFlights::SHOT_HIT, [&current, target] {
                // The target goes once the hit has played, only if it still stands where the shot
                // was aimed.
                whenLetGo(current, target, [&current, target] {
                    if (stands(current, target)) {
                        current.obliterateGem(target.get(), ScoreEvent::SCORE_BOMBER_HIT.name);
                    }
                });
            });
    }
    return longest;
}

// A task of its own, not a step of a tier: it returns no time and starts the next task by its own
// timer, even when no piece has turned.
void BoardUtils::spinCarousels() {
    if (!playable()) {
        return;
    }
    Board& current = *board;
    static constexpr std::array<std::pair<int, int>, 8> RING{
        {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}}};
    bool moved = false;
    for (const engine::Ref<Gem>& carousel : GemList(current.carousels())) {
        // The pieces turn round the cells of the ring that they may enter: cells of the board
        // that are empty or hold a piece that turns. So every piece keeps one cell.
        std::vector<std::pair<int, int>> open;
        // Runs parallel to `open`, with null for a cell that is open but empty. Cells that are not
        // open are left out of both lists: if the top right piece is fixed, the piece above the
        // carousel goes on to the cell at its right.
        std::vector<engine::Ref<Gem>> turning;
        for (const auto& [down, right] : RING) {
            const int row = carousel->row() + down;
            const int column = carousel->column() + right;
            if (!current.existsAt(row, column)) {
                continue;
            }
            // A piece sent off by one carousel is no longer settled but still fills its cell in
            // allGemsMatrix. A second carousel beside it therefore finds that cell closed and does
            // not turn the piece again.
            Gem* gem = Board::at(current.settledGemsMatrix(), row, column);
            const bool turns = gem != nullptr && !gem->removed() && gem->isRotatable();
            if (turns || Board::at(current.allGemsMatrix(), row, column) == nullptr) {
                open.emplace_back(row, column);
                turning.emplace_back(turns ? gem : nullptr);
            }
        }
        // All cells are emptied before any is filled. In a single pass, emptying the second cell
        // would wipe out the piece just moved there from the first.
        for (std::size_t index = 0; index < open.size(); ++index) {
            if (turning[index] != nullptr) {
                Board::place(current.allGemsMatrix(), open[index].first, open[index].second,
                             nullptr);
                Board::place(current.settledGemsMatrix(), open[index].first, open[index].second,
                             nullptr);
            }
        }
        for (std::size_t index = 0; index < open.size(); ++index) {
            const engine::Ref<Gem>& gem = turning[index];
            if (gem == nullptr) {
                continue;
            }
            // The last open cell leads back to the first: with 7 of them, (6 + 1) % 7 = 0. With a
            // single one, (0 + 1) % 1 = 0 and the piece keeps its cell.
            const auto [row, column] = open[(index + 1) % open.size()];
            Board::place(current.allGemsMatrix(), row, column, gem);
            if (gem->addDestination(row, column, CAROUSEL_START + Board::GEMS_FILL_UP_DELAY)) {
                moved = true;
            } else {
                // The piece does not set out, so its settled cell, emptied above, has to be filled
                // here.
                Board::place(current.settledGemsMatrix(), row, column, gem);
            }
        }
        dynamic_cast<Carousel&>(*carousel).playCarousel();
    }
    if (moved) {
        current.scheduleDrop(CAROUSEL_START + 2 * Board::GEMS_FILL_UP_DELAY);
    }
    // The next task waits for the scheduled drop and one move time after it, so the tiers do not
    // choose targets while turned pieces are still dropping into place.
    const double wait =
        moved ? CAROUSEL_START + 2 * Board::GEMS_FILL_UP_DELAY + Gem::GEM_MOVE_TIME + NEXT_TASK_GAP
              : NEXT_TASK_GAP;
    current.after(wait, [&current] { current.nextEndTurnTask(); });
}

double BoardUtils::runMagicians() {
    if (!playable() || board->magicians().empty()) {
        return 0;
    }
    for (const engine::Ref<Gem>& magician : GemList(board->magicians())) {
        dynamic_cast<Magician&>(*magician).changeColor();
    }
    // Played once for the whole group, however many magicians change.
    GemArt::playSound("coolTransform");
    return MAGICIANS_TIME;
}

// Counts down without any look of its own, so it adds no wait to the tier. Bombs that reach 0 are
// blown by Board::checkMovesBombs at the end of the turn.
double BoardUtils::runMovesBoms() {
    if (!playable()) {
        return 0;
    }
    for (const engine::Ref<Gem>& gem : GemList(board->movesBombs())) {
        auto& bomb = dynamic_cast<MovesBomb&>(*gem);
        bomb.setMoves(bomb.moves() - 1);
    }
    return 0;
}

double BoardUtils::runGhosts(RemovalList& exclude) {
    if (!playable()) {
        return 0;
    }
    Board& current = *board;
    bool moved = false;
    for (const engine::Ref<Gem>& piece : GemList(current.ghosts())) {
        auto& ghost = dynamic_cast<Ghost&>(*piece);
        // Each hit costs the ghost one turn: with 2 hits it sits out two turns and acts on the
        // third.
        if (ghost.hits() > 0) {
            ghost.setHits(ghost.hits() - 1);
            continue;
        }
        GemList offered;
        std::vector<RemovalEntry> empty;
        // Only the four straight neighbours count; bombers also reach the diagonal ones.
        for (const auto& [down, right] :
             {std::pair{-1, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{0, -1}}) {
            const int row = ghost.row() + down;
            const int column = ghost.column() + right;
            if (!current.existsAt(row, column)) {
                continue;
            }
            Gem* there = Board::at(current.allGemsMatrix(), row, column);
            if (there == nullptr) {
                empty.push_back({row, column, 0});
            } else if (!there->removed() && there->state().empty() &&
                       (there->isMovable() || dynamic_cast<Muffin*>(there) != nullptr ||
                        dynamic_cast<Collectable*>(there) != nullptr) &&
                       !excluded(current, exclude, there)) {
                offered.emplace_back(there);
            }
        }
        const GemList victims = preferred(offered);
        RemovalEntry target;
        // A victim comes before an empty cell: the ghost moves into a hole only when `preferred`
        // found nothing to eat.
        if (!victims.empty()) {
            const engine::Ref<Gem> victim = drawFrom(victims);
            target = {victim->row(), victim->column(), 0};
            // The cell is freed now because the ghost takes it within this same pass; `victim`
            // holds the piece meanwhile.
            Board::place(current.allGemsMatrix(), target.row, target.column, nullptr);
            Board::place(current.settledGemsMatrix(), target.row, target.column, nullptr);
            current.addChild(victim.get());
            // An eaten piece stops where it is, and goes once it has shrunk.
            victim->takeAway();
            if (engine::DisplayObject* skin = victim->skin()) {
                engine::Tween::to(skin, EATEN_SHRINK)
                    ->property(&engine::DisplayObject::scaleX, &engine::DisplayObject::setScaleX,
                               EATEN_SCALE)
                    .property(&engine::DisplayObject::scaleY, &engine::DisplayObject::setScaleY,
                              EATEN_SCALE);
            }
            // The timer is the victim's own, so it gets a bare pointer: a counted reference inside
            // it could make the piece keep itself alive.
            victim->after(EATEN_SHRINK, [gem = victim.get()] { gem->dispose(); });
        } else if (!empty.empty()) {
            target = drawFrom(empty);
        } else {
            continue;
        }
        exclude.push_back(target);
        // The old cell is read from the ghost and emptied before addDestination sends it on. Its
        // new cell is filled in allGemsMatrix alone, as the ghost has not arrived yet.
        Board::place(current.allGemsMatrix(), ghost.row(), ghost.column(), nullptr);
        Board::place(current.settledGemsMatrix(), ghost.row(), ghost.column(), nullptr);
        Board::place(current.allGemsMatrix(), target.row, target.column, piece);
        ghost.addDestination(target.row, target.column, GHOST_START);
        ghost.attack();
        current.scheduleDrop(Board::DROP_DELAY);
        moved = true;
    }
    return moved ? GHOST_TIME : 0;
}

double BoardUtils::runStoneMakers(RemovalList& exclude) {
    if (!playable() || board->stoneMakers().empty()) {
        return 0;
    }
    for (const engine::Ref<Gem>& piece : GemList(board->stoneMakers())) {
        auto& maker = dynamic_cast<StoneMaker&>(*piece);
        maker.setMatchesLeft(maker.matchesLeft() - 1);
        // Tested for exactly 0, so a maker throws on the turn its count arrives there: 1 becomes 0
        // and fires, while 0 becomes -1 and stays quiet.
        if (maker.matchesLeft() == 0) {
            Board* current = board;
            RemovalList* excluded = &exclude;
            // The exclusion list lives only for this tier, so the throw takes its own copy.
            maker.spit([current, piece, cells = *excluded] {
                // A captured copy is const inside the lambda, and throwStones adds to the list,
                // hence this second copy. The targets added to it are not seen by other makers.
                RemovalList taken = cells;
                throwStones(*current, piece, taken);
            });
        }
    }
    return STONE_MAKERS_TIME;
}

// Searches square rings outward from the maker. The pieces are read from allGemsMatrix, so one
// under way may be listed too; landStone tests it again on arrival.
GemList BoardUtils::stoneTargets(const Board& current, const Gem& maker,
                                 const RemovalList& exclude) {
    GemList found;
    for (int ring = 1; ring <= MOST_RINGS; ++ring) {
        for (int row = maker.row() - ring; row <= maker.row() + ring; ++row) {
            for (int column = maker.column() - ring; column <= maker.column() + ring; ++column) {
                // The larger of the two offsets is the distance, so for ring 2 the offset (1, 2)
                // counts, while (1, 1) already belonged to ring 1.
                if (std::max(std::abs(row - maker.row()), std::abs(column - maker.column())) !=
                        ring ||
                    !current.existsAt(row, column)) {
                    continue;
                }
                const bool listed = std::any_of(exclude.begin(), exclude.end(), [&](auto cell) {
                    return cell.row == row && cell.column == column;
                });
                Gem* gem = Board::at(const_cast<Board&>(current).allGemsMatrix(), row, column);
                if (gem == nullptr || listed) {
                    continue;
                }
                // A stone is a target as well, since landStone can raise its level.
                if (dynamic_cast<Stone*>(gem) != nullptr || gem->type() == Gem::NORMAL_TYPE ||
                    gem->type() == Magician::MAGICIAN_TYPE || gem->type() == Gem::RAINBOW_TYPE) {
                    found.emplace_back(gem);
                }
            }
        }
        // Rings 1 and 2 are searched in any case. Two pieces in the first and three in the second
        // make five and end the search; with four in all, ring 3 is searched too.
        if (ring >= 2 && found.size() >= ENOUGH_TARGETS) {
            break;
        }
    }
    return found;
}

// Kinds and targets are both drawn without being put back, so at most five stones fly, each to
// another piece, and no more than one is double. With three targets, three of the five kinds are
// thrown, and the double one may be left out.
void BoardUtils::throwStones(Board& current, const engine::Ref<Gem>& maker, RemovalList& exclude) {
    if (BoardUtils::board != &current || maker->removed()) {
        return;
    }
    std::vector<std::string_view> kinds{Stone::DOUBLE_STONE_TYPE, Stone::STONE_TYPE,
                                        Stone::STONE_TYPE, Stone::STONE_TYPE, Stone::STONE_TYPE};
    GemList targets = stoneTargets(current, *maker, exclude);
    for (int index = 0; !kinds.empty() && !targets.empty(); ++index) {
        const auto kind =
            static_cast<std::size_t>(engine::Random::next() * static_cast<double>(kinds.size()));
        const auto pick =
            static_cast<std::size_t>(engine::Random::next() * static_cast<double>(targets.size()));
        const std::string type(kinds[kind]);
        const engine::Ref<Gem> target = targets[pick];
        kinds.erase(kinds.begin() + static_cast<std::ptrdiff_t>(kind));
        targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(pick));
        exclude.push_back({target->row(), target->column(), 0});
        if (engine::DisplayObjectContainer* view = BoardFlights::levelView(current)) {
            const engine::Point start =
                BoardFlights::cellCentre(current, *view, maker->row(), maker->column());
            const engine::Point end =
                BoardFlights::cellCentre(current, *view, target->row(), target->column());
            const double rise = Gem::GEM_SLOT_SIZE.y * current.scaleY();
            BoardFlights::fly(current, BoardFlights::centredImage("gems/newPancake"), start, end,
                              STONE_FLIGHT, PANCAKE_SCALE, {start.x, start.y - rise},
                              STONE_STAGGER * index);
        }
        // The callback owns its type and its target, as `kinds` and `targets` end with this call.
        // It is timed to the flight above, including the stagger.
        current.afterPending(STONE_STAGGER * index + STONE_FLIGHT, [&current, target, type] {
            whenLetGo(current, target,
                      [&current, target, type] { landStone(current, target, type); });
        });
    }
    current.forgetActive(maker.get());
    current.afterPending(MAKER_TO_STONE, [&current, maker] {
        whenLetGo(current, maker, [&current, maker] {
            // Unlike `stands`, this does not ask for the settled cell: a maker still under way
            // turns to stone too, as long as allGemsMatrix has it at its own row and column.
            if (maker->removed() || current.isRemoving(maker.get()) || !current.playing() ||
                Board::at(current.allGemsMatrix(), maker->row(), maker->column()) != maker.get()) {
                return;
            }
            replaceByStone(current, *maker, Stone::STONE_TYPE);
        });
    });
}

void BoardUtils::landStone(Board& current, const engine::Ref<Gem>& target,
                           const std::string& type) {
    // The target may have gone, be on its way out, or have moved on while the stone was in the
    // air.
    if (!stands(current, target)) {
        return;
    }
    // A stone hit by a stone stays the same piece and only rises in level; any other target is
    // disposed of and replaced.
    if (auto* stone = dynamic_cast<Stone*>(target.get())) {
        stone->increaseLevel(type);
    } else {
        replaceByStone(current, *target, type);
    }
    GemArt::playSound("transform");
}

void BoardUtils::replaceByStone(Board& current, Gem& replaced, std::string_view type) {
    // The caller's piece may be held by the matrices alone; this reference keeps it alive until
    // the stone has taken its cells.
    const engine::Ref<Gem> held(&replaced);
    const int row = replaced.row();
    const int column = replaced.column();
    current.forgetActive(&replaced);
    replaced.dispose();
    engine::Ref<Gem> stone = engine::make<Stone>(&current, row, column, type);
    Board::place(current.allGemsMatrix(), row, column, stone);
    Board::place(current.settledGemsMatrix(), row, column, stone);
    current.hasStones = true;
}

} // namespace fendle

/*
 * Flies the chosen boosters from beyond the right edge onto the board at a level's start, and
 * makes and delivers the offer bomb. distributeBoosters() turns the booster names into Flight
 * records, and runFlight() works through them one by one, each landing setting off the next, until
 * _queuedBoosters reaches zero and the start queue moves on. Whatever flies is also held in
 * _flying, from which endLevelRun() clears it, and the landing callbacks check the lifetime of
 * _levelRun before they do anything. The offer bomb flies during play, so its target is tested
 * again when it lands.
 */
#include <algorithm>
#include <cmath>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/SoundsManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/base/Random.h"
#include "engine/scene/GlowFilter.h"
#include "engine/scene/MovieClip.h"
#include "fendle/Context.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/screens/GameScreen.h"

namespace fendle {
namespace {

using engine::Value;

constexpr double START_BEYOND_EDGE = 100;
// Spreads the starting points downwards from the middle: on a stage 600 high they lie between 300
// and 340.
constexpr double START_SPREAD = 40;
constexpr double MOVES_TARGET_DROP = 50;
constexpr double MOVES_ICON_SCALE = 0.6;
constexpr double TILE_FLIGHT_TIME = 1;
constexpr double NEXT_STEP_DELAY = 1;
constexpr double GLOW_STRENGTH = 1;
constexpr double GLOW_BLUR = 2;
constexpr double VIA_POINT_SHIFT = 0.3;
constexpr double OFFER_GLOW_FPS = 24;
constexpr std::string_view OFFER_GLOW_FRAMES = "gems/bomb-glow_";

void playSound(std::string_view name) {
    Context::soundsManager().playSound(name);
}

/// The middle of the straight path, moved by a share of its length in a random whole-degree
/// direction: the one point the curve passes through.
engine::Point viaPoint(engine::Point from, engine::Point to) {
    // For a path from (100, 0) to (0, 0) the length is 100 and the middle (50, 0). A draw of 0.25
    // gives 90 degrees, which moves the point by 30 to (50, 30).
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const double degrees = std::floor(engine::Random::next() * 360);
    const double angle = degrees * M_PI / 180;
    return {(from.x + to.x) / 2 + std::cos(angle) * length * VIA_POINT_SHIFT,
            (from.y + to.y) / 2 + std::sin(angle) * length * VIA_POINT_SHIFT};
}

void centrePivot(engine::DisplayObject* object) {
    // The bounds are in the object's own coordinates and need not begin at zero, so their origin
    // is counted in. With the pivot in the middle, position and scale refer to the centre of the
    // icon.
    const engine::Rectangle bounds = object->getBounds(object);
    object->setPivotX(bounds.x + bounds.width / 2);
    object->setPivotY(bounds.y + bounds.height / 2);
}

/// A piece that a flight set off for still takes what it brings: it stands at rest on its cell,
/// plain and without a state, on a board in play.
bool stillTakes(Board& board, const engine::Ref<Gem>& gem) {
    if (!gem || gem->removed() || !board.playing()) {
        return false;
    }
    const GemsMatrix& settled = board.settledGemsMatrix();
    // A negative row or column becomes a huge number in this cast and fails the range test below.
    const auto row = static_cast<std::size_t>(gem->row());
    const auto column = static_cast<std::size_t>(gem->column());
    // The cell must hold this very piece: one that has left its cell, or whose place another has
    // taken, is refused.
    return row < settled.size() && column < settled[row].size() &&
           settled[row][column].get() == gem.get() && gem->type() == Gem::NORMAL_TYPE &&
           gem->state().empty();
}

} // namespace

/// One icon's way onto the board: what it is, where it goes and what its landing does.
struct GameScreen::Flight {
    engine::Ref<engine::Image> icon;
    engine::Point target;
    // The scale the icon has reached when it arrives.
    double scale = 1;
    double duration = 0;
    bool landingSound = false;
    // Run when the icon has arrived and has been taken off the screen.
    std::function<void()> landing;
};

// Also counts icons that are made but still hidden, waiting for their turn.
int GameScreen::flightsInTheAir() const {
    return static_cast<int>(_flying.size());
}

engine::Ref<engine::Image> GameScreen::makeBoosterIcon(const std::string& name) {
    auto icon = engine::make<engine::Image>(Context::assetsManager().getTexture("helpers/" + name));
    centrePivot(icon.get());
    icon->setFilter(std::make_shared<engine::GlowFilter>(0xffffff, GLOW_STRENGTH, GLOW_BLUR));
    // All icons are made up front but fly one after another; each stays unseen until runFlight()
    // places it at the start.
    icon->setVisible(false);
    addChild(icon);
    _flying.emplace_back(icon);
    return icon;
}

void GameScreen::distributeBoosters() {
    _queuedBoosters = 0;
    auto flights = std::make_shared<std::vector<Flight>>();
    // Shared by all boosters of this delivery, so that two of them do not choose the same piece.
    std::vector<engine::Ref<Gem>> drawn;
    for (const std::string& name : boostersOf()) {
        // A booster of another name gets no flight and is not used here.
        if (name == HelpersModel::MOVES_BONUS) {
            queueMovesBonus(*flights);
        } else if (name == HelpersModel::BONUS_TILE || name == HelpersModel::RAINBOW_TILE) {
            queueTiles(*flights, name, drawn);
        }
    }
    if (flights->empty()) {
        // Nothing to fly: the sequence goes on as after a landing.
        _levelRun->after(NEXT_STEP_DELAY, [this] { _levelStartQueue->executeNext(); });
        return;
    }
    // Set before the first flight leaves, because onFlightLanded() counts down from it.
    _queuedBoosters = static_cast<int>(flights->size());
    runFlight(flights, 0);
}

void GameScreen::queueMovesBonus(std::vector<Flight>& flights) {
    Flight flight;
    flight.icon = makeBoosterIcon(std::string(HelpersModel::MOVES_BONUS));
    // The middle of the bar's width, a little below its y: a bar at (200, 10) that is 100 wide
    // gives (250, 60).
    const engine::Point bar{_movesLeftBar->x() + _movesLeftBar->width() / 2,
                            _movesLeftBar->y() + MOVES_TARGET_DROP};
    flight.target = bar;
    flight.scale = MOVES_ICON_SCALE;
    flight.duration = core::AlignUtil::FLY_PATH_DURATION;
    // Used on landing, not on departure: if the level ends while the icon is in the air,
    // useHelper() is not called.
    flight.landing = [] { Context::helpersModel().useHelper(HelpersModel::MOVES_BONUS); };
    flights.push_back(std::move(flight));
}

void GameScreen::queueTiles(std::vector<Flight>& flights, const std::string& name,
                            std::vector<engine::Ref<Gem>>& drawn) {
    Board* board = _game->board();
    const HelperVO* helper = Context::helpersModel().getHelper(name);
    // No flight is queued then, and so the booster is not marked as used.
    if (board == nullptr || helper == nullptr) {
        return;
    }
    const int tiles = helper->params["tilesNo"].asInt();
    const bool rainbow = name == HelpersModel::RAINBOW_TILE;
    const Value& tutorial = Context::helpersModel().boostersTutorialParams();
    // Not a list, so rainbow tiles skip the tutorial's cells and take their pieces from the
    // candidates.
    const Value none;
    const Value& given = rainbow ? none : tutorial["bonusCandidates"];
    // Pieces that an earlier booster of this delivery drew are not drawn again, so that no
    // tile lands on a piece that another has already paid for.
    GemList candidates = board->getBoostersCandidates(tiles, false, true, drawn);
    // Kept across the tiles, so that a candidate once taken or passed over is not looked at again.
    std::size_t nextCandidate = 0;
    for (int tile = 0; tile < tiles; ++tile) {
        std::string type = rainbow                        ? std::string(Gem::RAINBOW_TYPE)
                           : engine::Random::next() < 0.5 ? std::string(Gem::ROW_BOMB_TYPE)
                                                          : std::string(Gem::COLUMN_BOMB_TYPE);
        engine::Ref<Gem> gem;
        // The tutorial's entries serve the first tiles. With three tiles and one entry, tile 0
        // takes its type and cell from the entry, and the other two keep a drawn type and take
        // candidates.
        if (given.isList() && static_cast<int>(given.items().size()) > tile) {
            const Value& entry = given.items()[static_cast<std::size_t>(tile)];
            type = entry["type"].asText();
            // A slot is given as column, then row, while the matrix is indexed by row first. A
            // slot outside the board leaves the piece unset, and a candidate is taken instead.
            const auto column = static_cast<std::size_t>(entry["slot"][0].asInt());
            const auto row = static_cast<std::size_t>(entry["slot"][1].asInt());
            const GemsMatrix& settled = board->settledGemsMatrix();
            if (row < settled.size() && column < settled[row].size()) {
                gem = settled[row][column];
            }
        }
        if (gem && std::find(drawn.begin(), drawn.end(), gem) != drawn.end()) {
            // The lesson's cell went to an earlier booster of this delivery: it keeps what
            // it was paid for, and this tile takes a piece of its own.
            gem = nullptr;
        }
        if (!gem) {
            // A piece taken through a tutorial cell may be among the candidates too, so drawn ones
            // are passed over here.
            while (nextCandidate < candidates.size() &&
                   std::find(drawn.begin(), drawn.end(), candidates[nextCandidate]) !=
                       drawn.end()) {
                ++nextCandidate;
            }
            if (nextCandidate < candidates.size()) {
                gem = candidates[nextCandidate++];
            }
        }
        const bool first = tile == 0;
        // The first tile flies even without a piece, to the middle of the stage, because its
        // landing is what uses the booster. With three tiles and one candidate there is one
        // flight; with none there is still one.
        if (!gem && !first) {
            continue;
        }
        if (gem) {
            drawn.push_back(gem);
        }
        Flight flight;
        flight.icon = makeBoosterIcon(name);
        flight.target = gem ? globalToLocal(gem->pos())
                            : engine::Point{core::AlignUtil::STAGE_WIDTH / 2.0,
                                            core::AlignUtil::STAGE_HEIGHT / 2.0};
        flight.duration = TILE_FLIGHT_TIME;
        flight.landingSound = true;
        // The piece is captured by reference count, so it can still be asked whether it was
        // removed. The board is fetched anew at landing rather than kept from the time of
        // queueing.
        flight.landing = [this, gem, type, name, first] {
            Board* now = _game ? _game->board() : nullptr;
            if (now != nullptr && gem && !gem->removed()) {
                now->transformGem(gem.get(), type);
            }
            // Several tiles belong to one booster, which is to be used once.
            if (first) {
                Context::helpersModel().useHelper(name);
            }
        };
        flights.push_back(std::move(flight));
    }
}

void GameScreen::runFlight(const std::shared_ptr<std::vector<Flight>>& flights, std::size_t index) {
    // Reached after the last landing; the chain ends here.
    if (index >= flights->size()) {
        return;
    }
    Flight& flight = (*flights)[index];
    const engine::Point start{
        static_cast<double>(core::AlignUtil::STAGE_WIDTH) + START_BEYOND_EDGE,
        std::round(core::AlignUtil::STAGE_HEIGHT / 2.0 + engine::Random::next() * START_SPREAD)};
    engine::Image* icon = flight.icon.get();
    icon->setPosition(start.x, start.y);
    icon->setVisible(true);
    // Played as the flight sets off.
    if (flight.landingSound) {
        playSound(BOOSTER_LANDING_SOUND);
    }
    const engine::Lifetime level = _levelRun->lifetime();
    core::AlignUtil::flyPath(icon, flight.target, flight.scale,
                             [this, flights, index, level] {
                                 if (!level.isAlive()) {
                                     return;
                                 }
                                 // The callback shares ownership of the list, so the record is
                                 // still there after distributeBoosters() has returned.
                                 Flight& landed = (*flights)[index];
                                 std::erase(_flying,
                                            engine::Ref<engine::DisplayObject>(landed.icon.get()));
                                 landed.icon->removeFromParent(true);
                                 // The effect is applied before the next flight sets off, so the
                                 // landings act on the board in the order of the list.
                                 landed.landing();
                                 runFlight(flights, index + 1);
                                 onFlightLanded();
                             },
                             flight.duration, 0, {viaPoint(start, flight.target)});
}

void GameScreen::onFlightLanded() {
    // Two flights count 2, 1, 0: only the second landing moves the start sequence on, after a
    // pause.
    if (--_queuedBoosters == 0) {
        _levelRun->after(NEXT_STEP_DELAY, [this] { _levelStartQueue->executeNext(); });
    }
}

// The offer's bomb ------------------------------------------------------------------------------

void GameScreen::makeOffer() {
    // An offer from the level before goes even when this one gets none.
    removeOffer();
    const Value& offer = Context::config()["OFFER_BOMB"];
    const Value& range = offer["movesRange"];
    // The level must lie beyond the limit: with 5, level 5 gets no offer and level 6 may. A draw
    // above the chance declines, so with 0.25 a draw of 0.3 gives none.
    if (!offer["showAfterLevel"].isNumber() || !range.isList() || range.items().size() < 2 ||
        offer["showAfterLevel"].asNumber() >= Context::userModel().currentLevel() ||
        engine::Random::next() > offer["showChance"].asNumber()) {
        return;
    }
    const int least = range.items()[0].asInt();
    // A range given the wrong way round shrinks to its first number.
    const int most = std::max(least, range.items()[1].asInt());
    // Both ends can come up. For a range of 3 to 6, a draw of 0.5 gives 3 + floor(0.5 * 4) = 5;
    // with 20 moves left the bomb gets 15.
    const int taken =
        least + static_cast<int>(std::floor(engine::Random::next() * (most - least + 1)));
    const int movesLeftNo = Context::gameModel().movesLeft() - taken;
    // Too few moves remain for the number drawn: 4 moves less 5 would give -1.
    if (movesLeftNo <= 0) {
        return;
    }
    _offerBomb = engine::make<OfferBomb>(FriendVO{}, movesLeftNo);
    if (const auto place = core::LayoutManager::askPoint(Value(layoutRoot() + ".offerBomb"))) {
        _offerBomb->setPosition(place->x, place->y + OfferBomb::WAITING_DROP);
    }
    addChild(_offerBomb);
}

void GameScreen::removeOffer() {
    if (_offerBomb) {
        _offerBomb->removeFromParent(true);
        _offerBomb = nullptr;
    }
}

void GameScreen::onAcceptBomb(const GameEvent& event) {
    Board* board = _game ? _game->board() : nullptr;
    // The run is needed as well, since its lifetime decides whether the landing may still act.
    if (board == nullptr || !board->playing() || !_levelRun) {
        return;
    }
    const GemList candidates = board->getBoostersCandidates(1);
    const Value& types = Context::config()["OFFER_BOMB"]["bombTypes"];
    // Tested before anything is made, so that no bomb sets off without a piece to reach or a type
    // to bring.
    if (candidates.empty() || !types.isList() || types.items().empty()) {
        return;
    }
    const engine::Ref<Gem>& gem = candidates.front();
    auto glow = engine::make<engine::MovieClip>(
        Context::assetsManager().getTextures(OFFER_GLOW_FRAMES), OFFER_GLOW_FPS);
    glow->setLoop(true);
    glow->gotoAndPlay(0);
    centrePivot(glow.get());
    const engine::Point start = globalToLocal(event.pos);
    glow->setPosition(start.x, start.y);
    addChild(glow);
    // Lets endLevelRun() take the bomb off the screen if the level ends during its flight.
    _flying.emplace_back(glow);
    playSound(BOOSTER_LANDING_SOUND);
    const engine::Lifetime level = _levelRun->lifetime();
    engine::MovieClip* clip = glow.get();
    core::AlignUtil::flyPath(
        clip, globalToLocal(gem->pos()), 1,
        [this, clip, gem, level] {
            if (!level.isAlive()) {
                return;
            }
            clip->stop();
            std::erase(_flying, engine::Ref<engine::DisplayObject>(clip));
            clip->removeFromParent(true);
            const std::vector<Value>& bombTypes =
                Context::config()["OFFER_BOMB"]["bombTypes"].items();
            Board* now = _game ? _game->board() : nullptr;
            // The piece may have gone, or turned into something else, while the bomb flew.
            if (now != nullptr && !bombTypes.empty() && stillTakes(*now, gem)) {
                // The fraction is cut off: with three types, a draw of 0.7 gives 2.1 and so index
                // 2.
                const auto pick = static_cast<std::size_t>(engine::Random::next() *
                                                           static_cast<double>(bombTypes.size()));
                now->transformGem(gem.get(), bombTypes[pick].asText());
            }
        },
        TILE_FLIGHT_TIME);
}

} // namespace fendle

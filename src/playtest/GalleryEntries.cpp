#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/managers/AssetsManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/ui/ToolTip.h"
#include "engine/data/Json.h"
#include "engine/data/Value.h"
#include "engine/scene/ClipView.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelResult.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/model/vos/LockVO.h"
#include "fendle/view/alerts/ConfirmBuyAlert.h"
#include "fendle/view/alerts/InLevelAlert.h"
#include "fendle/view/alerts/LevelGoalAlert.h"
#include "fendle/view/alerts/ServerErrorAlert.h"
#include "fendle/view/alerts/ShopAlerts.h"
#include "fendle/view/alerts/SystemAlerts.h"
#include "fendle/view/bars/HelpersBar.h"
#include "fendle/view/bars/SettingsBar.h"
#include "fendle/view/bars/TasksBar.h"
#include "fendle/view/components/LevelToolTip.h"
#include "fendle/view/components/Map.h"
#include "fendle/view/components/MapChest.h"
#include "fendle/view/components/MapLevel.h"
#include "fendle/view/components/MapLock.h"
#include "fendle/view/components/OfferBomb.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/Game.h"
#include "fendle/view/game/gems/Blocker.h"
#include "fendle/view/game/gems/Boss.h"
#include "fendle/view/game/gems/Burner.h"
#include "fendle/view/game/gems/Chocolate.h"
#include "fendle/view/game/gems/Ghost.h"
#include "fendle/view/game/gems/MovesBomb.h"
#include "fendle/view/game/gems/Muffin.h"
#include "fendle/view/panels/AddCurrencyPanel.h"
#include "fendle/view/panels/AddLivesPanel.h"
#include "fendle/view/panels/BoosterToolTip.h"
#include "fendle/view/panels/BoostersSelector.h"
#include "fendle/view/panels/CrossPromotionPanel.h"
#include "fendle/view/panels/DailyBonusPanel.h"
#include "fendle/view/panels/DealsPanel.h"
#include "fendle/view/panels/GiftsPanel.h"
#include "fendle/view/panels/HowToPlayAnim.h"
#include "fendle/view/panels/InviteFriendsPanel.h"
#include "fendle/view/panels/LevelEndPanel.h"
#include "fendle/view/panels/LevelStartPanel.h"
#include "fendle/view/panels/LocalesPanel.h"
#include "fendle/view/panels/LoginPanels.h"
#include "fendle/view/panels/PermanentHelperPanel.h"
#include "fendle/view/panels/PurchasePanel.h"
#include "fendle/view/panels/SendLivesPanel.h"
#include "fendle/view/panels/SettingsPanel.h"
#include "fendle/view/panels/Slots.h"
#include "fendle/view/panels/SocialPrompts.h"
#include "fendle/view/panels/TutorialPanel.h"
#include "fendle/view/panels/UnlockPanel.h"
#include "fendle/view/screens/GameScreen.h"
#include "fendle/view/screens/MapScreen.h"
#include "playtest/Gallery.h"

namespace playtest {
namespace {

using engine::Value;
using fendle::Context;
using fendle::GameApp;
using fendle::OpenAlertEvent;
using fendle::OpenPanelEvent;

/// The level that waits for the player, and one finished well.
constexpr int NEXT_LEVEL = Showroom::LEVELS_DONE + 1;
/// The level played again on the web: the web's pieces of colours 5 and 6 come only with the web
/// build's own package, so its pictures are of a level of four colours.
constexpr int WEB_REPLAY = 10;
constexpr int FINISHED_LEVEL = Showroom::LEVELS_DONE;
/// A level whose goal is a list of long chains, and one of jelly in four colours.
constexpr int COMBOS_LEVEL = 15;
constexpr int JELLY_LEVEL = 4;
constexpr double JELLY_ROW = 2.5;
/// How long a pop-up takes to come in and settle.
constexpr double OPENING = 1.5;

fendle::GameScreen* gameScreen() {
    return dynamic_cast<fendle::GameScreen*>(
        Context::screensManager().getScreen(GameApp::GAME_SCREEN).get());
}

bool onMap(Showroom& room) {
    room.closePopUps();
    if (Context::gameModel().playing()) {
        // Out of a level as its exit button leads: the level ends, and the map comes back with
        // what the level left for it.
        Context::gameModel().endGame(fendle::GameModel::END_EXIT);
        constexpr double BACK_TO_MAP = 30;
        room.waitForScreen(GameApp::MAP_SCREEN, BACK_TO_MAP);
        constexpr double PENDING_EVENTS = 3;
        room.run(PENDING_EVENTS);
        room.closePopUps();
    }
    return room.currentScreen() == GameApp::MAP_SCREEN || room.openScreen(GameApp::MAP_SCREEN);
}

/// A level in play, its start sequence over; one already in play is kept.
bool inLevel(Showroom& room) {
    const int level = Context::isMobile() ? NEXT_LEVEL : WEB_REPLAY;
    room.closePopUps();
    if (room.currentScreen() == GameApp::GAME_SCREEN && Context::gameModel().playing()) {
        return true;
    }
    return onMap(room) && room.openLevel(level);
}

/// The rows of levels that the package holds for the build.
Value packagedLevels(const Showroom& room) {
    const Showroom::Options& options = room.options();
    std::filesystem::path file = options.assets / "mobileData.json";
    if (!Context::isMobile()) {
        const bool own = !options.webAssets.empty() &&
                         std::filesystem::exists(options.webAssets / "webData.json");
        file = (own ? options.webAssets : options.assets) / "webData.json";
    }
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    const auto data = engine::Json::read(text.str());
    return data ? (*data)["LEVELS"].clone() : Value();
}

/// A level in play whose board is the layout, in the mode and with the settings given; the level
/// keeps its number and its place on the map.
bool onBoard(Showroom& room, std::string_view mode, std::string_view layout,
             const Value& settings) {
    const int level = Context::isMobile() ? NEXT_LEVEL : WEB_REPLAY;
    const std::string cells(layout);
    Value rows = packagedLevels(room);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (rows[index][0].asInt() != level) {
            continue;
        }
        Value row = rows[index].clone();
        Value params = row[3].clone();
        for (const auto& [name, value] : settings.members()) {
            params.set(name, value);
        }
        row.set(1, Value(mode));
        row.set(3, params);
        row.set(4, Value(cells));
        rows.set(index, row);
    }
    if (!Context::levelsModel().loadLevels(rows)) {
        return false;
    }
    return onMap(room) && room.openLevel(level);
}

fendle::Board& board() {
    return *gameScreen()->game()->board();
}

/// The piece standing in a cell of the board in play.
template <class Piece = fendle::Gem>
Piece* pieceAt(int row, int column) {
    return dynamic_cast<Piece*>(fendle::Board::at(board().allGemsMatrix(), row, column));
}

/// A finger on the middle of a cell, in the host's pixels.
engine::Point cellPixels(Showroom& room, int row, int column) {
    const engine::Point slot = fendle::Gem::GEM_SLOT_SIZE;
    const engine::Point at = board().localToGlobal({(column + 0.5) * slot.x, (row + 0.5) * slot.y});
    const engine::Stage& stage = Context::stage();
    const engine::Point pixels = room.host().size();
    return {at.x * pixels.x / stage.stageWidth(), at.y * pixels.y / stage.stageHeight()};
}

/// Every kind of piece as a level lays it out, on jelly of one and two layers, around a hole.
constexpr std::string_view EVERY_PIECE =
    "1 2 3 4 5 6 W,"
    "1_ 2| 3\\ 4/ M 5B 6D,"
    "1#:1 2#:2 3#:3 4@:2 5* j J,"
    "= s S $ c C P:3,"
    "F E G R T U N,"
    "A O j o - J o,"
    "O O J j o j o";

/// The pieces in the states that play brings them to: a held chain, burned pieces, a cross bomb,
/// a struck blocker, a stunned ghost, a bomb about to blow, a hint, a bomb to come, a hurt boss,
/// and the collectables over their exits.
constexpr std::string_view EVERY_STATE =
    "& 2 2 2_ 2 1 &,"
    "1 2 3 4 5 6 W,"
    "1 2 3 4 = T 5B,"
    "3 1#:3 2@:1 4* 5 U P:1,"
    "A O 1 2 3 4 5,"
    "O O 3 4 5 6 1,"
    "1 2 3 4 5 6 2";

/// The states that the first state board leaves out: caged and iced bombs, an iced blocker and
/// stone maker, dimmed bombs and magicians, a struck muffin maker and burner, chocolate spraying
/// onto a piece, and two bosses further on, the second in its death.
constexpr std::string_view MORE_STATES =
    "_#1:2 |*2 =* P*3:3 M4 2_ 3/,"
    "G U c 1 2 3 4,"
    "A O 1 2 3 A O,"
    "O O 2 3 4 O O,"
    "1 2 3 4 1 2 3";

/// Brings the pieces of the second state board to their states.
void bringToMoreStates() {
    for (const auto& [row, column] : {std::pair{0, 4}, std::pair{0, 5}, std::pair{0, 6}}) {
        pieceAt(row, column)->setDimmed(true);
    }
    pieceAt<fendle::Muffin>(1, 0)->setHit(true);
    pieceAt<fendle::Burner>(1, 1)->setHit(true);
    pieceAt<fendle::Chocolate>(1, 2)->sprayTo(*pieceAt(1, 3));
    constexpr int LATER_STAGE = 12;
    constexpr int EVERY_HIT = 20;
    for (const auto& [column, hits] : {std::pair{0, LATER_STAGE}, std::pair{5, EVERY_HIT}}) {
        auto* boss = pieceAt<fendle::Boss>(2, column);
        boss->hit(hits);
        boss->processPendingHit();
    }
}

/// Brings the pieces of the state board to their states.
void bringToStates() {
    for (const auto& [row, column] : {std::pair{1, 0}, std::pair{1, 1}}) {
        pieceAt(row, column)->setColor(fendle::Gem::BURNED_COLOR);
    }
    pieceAt(1, 2)->setType(fendle::Gem::CROSS_BOMB_TYPE);
    pieceAt(2, 4)->setType(fendle::Blocker::BLOCKER_TYPE);
    pieceAt<fendle::Ghost>(2, 5)->setHits(2);
    pieceAt<fendle::MovesBomb>(2, 6)->setMoves(1);
    pieceAt(6, 0)->setHinted(1);
    pieceAt(6, 1)->setHinted(1);
    pieceAt(6, 3)->setBonusCandidate(fendle::Gem::COLUMN_BOMB_TYPE);
    pieceAt(5, 6)->setDimmed(true);
    pieceAt<fendle::Boss>(4, 0)->hit(4);
}

/// A chain held along the top row of the state board, over a line bomb.
void holdChain(Showroom& room) {
    hosts::HeadlessHost& host = room.host();
    host.touchDown(1, cellPixels(room, 0, 1));
    for (int column = 2; column <= 4; ++column) {
        room.run(0.1);
        host.touchMove(1, cellPixels(room, 0, column));
    }
}

bool onStateBoard(Showroom& room) {
    return onBoard(room, "collect", EVERY_STATE,
                   Value::object({{"colors", 6},
                                  {"bombMoves", 3},
                                  {"bossHits", 20},
                                  {"collect", Value::list({2})},
                                  {"collectablesMax", 2}}));
}

/// A full-frame clip of a level's end, part-way through, over the level it ends: the win or the
/// loss as the level's end plays it, or the finale that the board asks for.
GalleryEntry levelEndClip(std::string id, std::string_view clip, std::string_view ending) {
    return {std::move(id), EVERY_LAYOUT, Game::Alone,
            [clip, ending](Showroom& room, std::shared_ptr<void>& held) {
                if (!inLevel(room) || !room.runUntil([clip] {
                        return Context::assetsManager().getVectorClip(clip) != nullptr;
                    })) {
                    return false;
                }
                if (ending.empty()) {
                    auto caller = std::make_shared<engine::Actor>();
                    held = caller;
                    Context::gameModel().showFinalAnimation({caller.get(), [] {}});
                } else {
                    Context::gameModel().endGame(ending);
                }
                constexpr double PART_WAY = 1.1;
                room.run(PART_WAY);
                const engine::ClipView* shown = Context::assetsManager().getVectorClip(clip);
                return shown->parent() != nullptr && shown->isPlaying();
            }};
}

/// Opens a panel as its openers in the game do: centred on the web, placing itself on mobile.
void openPanel(OpenPanelEvent::Type id, Value initObj) {
    OpenPanelEvent event;
    event.initObj = std::move(initObj);
    event.centerOnScreen = !Context::isMobile();
    Context::dispatcher()->dispatch(id, event);
}

/// Opens a panel in the middle of the stage in every build, as the shops' openers do.
void openCentred(OpenPanelEvent::Type id, Value initObj) {
    OpenPanelEvent event;
    event.initObj = std::move(initObj);
    event.centerOnScreen = true;
    Context::dispatcher()->dispatch(id, event);
}

void openAlert(OpenAlertEvent::Type id, Value initObj = nullptr) {
    OpenAlertEvent event;
    event.initObj = std::move(initObj);
    Context::dispatcher()->dispatch(id, event);
}

template <class View>
bool shows(Showroom& room, double seconds = OPENING) {
    room.run(seconds);
    return room.find<View>() != nullptr;
}

/// Taps the settings button of the screen in front and lets the fan come out; it folds again
/// once the picture is taken, so that its catcher leaves the screen to the next pictures.
bool openSettings(Showroom& room, std::shared_ptr<void>& held) {
    engine::Ref<fendle::SettingsBar> settings(Showroom::find<fendle::SettingsBar>(
        Context::screensManager().getScreen(room.currentScreen()).get()));
    if (!settings) {
        return false;
    }
    room.tap(*settings->settingsButton());
    room.run(1);
    held =
        std::shared_ptr<void>(static_cast<void*>(nullptr), [settings](void*) { settings->fold(); });
    return settings->isOpen();
}

Value levelResult(int level, std::string_view ending, int score, int stars, bool tasksDone) {
    fendle::LevelResult result;
    result.levelNo = level;
    result.ending = ending;
    result.score = score;
    result.bestScore = score;
    result.stars = stars;
    result.tasksDone = tasksDone;
    result.scoreDone = score > 0;
    result.isHighScore = score > 0;
    constexpr int XP_DIVISOR = 10;
    result.xpPoints = score / XP_DIVISOR;
    return result.toObject();
}

/// A pop-up opened over the map by the call given.
template <class View, class Open>
GalleryEntry onMapShowing(std::string id, Open open, unsigned layouts = EVERY_LAYOUT) {
    return {std::move(id), layouts, Game::Regular, [open](Showroom& room, std::shared_ptr<void>&) {
                if (!onMap(room)) {
                    return false;
                }
                open();
                return shows<View>(room);
            }};
}

GalleryEntry inLevelAlert(std::string id, OpenAlertEvent::Type type) {
    return {std::move(id), EVERY_LAYOUT, Game::Regular,
            [type](Showroom& room, std::shared_ptr<void>&) {
                if (!inLevel(room)) {
                    return false;
                }
                openAlert(type);
                return shows<core::Alert>(room);
            }};
}

/// Switches the map's locks and chests on, with the lock shown as soon as it is the next one,
/// while it lives.
struct MapExtrasOn {
    MapExtrasOn()
        : locks(fendle::Map::ENABLE_LOCKS),
          chests(fendle::Map::ENABLE_CHESTS),
          displayMode(fendle::Map::DISPLAY_MODE) {
        fendle::Map::ENABLE_LOCKS = true;
        fendle::Map::ENABLE_CHESTS = true;
        fendle::Map::DISPLAY_MODE = std::string(fendle::Map::SHOW_UP_TO_NEXT_LOCK);
    }
    ~MapExtrasOn() {
        fendle::Map::ENABLE_LOCKS = locks;
        fendle::Map::ENABLE_CHESTS = chests;
        fendle::Map::DISPLAY_MODE = displayMode;
    }
    MapExtrasOn(const MapExtrasOn&) = delete;
    MapExtrasOn& operator=(const MapExtrasOn&) = delete;

    bool locks;
    bool chests;
    std::string displayMode;
};

/// Gifts from the showroom's friends, as the social network hands them over: a life, which the
/// full lives cannot take, and two boosters to accept.
Value receivedGifts() {
    const auto request = [](const char* id, const char* from, const char* name, const char* gift) {
        return Value::object({{"id", id},
                              {"from", Value::object({{"id", from}, {"name", name}})},
                              {"data", Value::object({{"gift", gift}, {"qty", 1}})}});
    };
    return Value::list({request("gift-1", "showroom-mira", "Mira", "life"),
                        request("gift-2", "showroom-ines", "Ines", "smash"),
                        request("gift-3", "showroom-kofi", "Kofi", "bonusTile")});
}

/// A map place, as the game data writes it, this far from a level.
std::string besideLevel(int level, double dx, double dy) {
    const engine::Point place = Context::levelsModel().getLevelsPos({level}).front();
    return std::to_string(static_cast<int>(place.x + dx)) + "," +
           std::to_string(static_cast<int>(place.y + dy));
}

/// Puts a lock before the next level and two chests beside it, one full and one still filling,
/// and builds the map anew with them.
bool showMapExtras(Showroom& room) {
    constexpr int MISSING_VALUE = 25;
    constexpr double LOCK_RISE = -80;
    // Both in the meadow inside the road's bend below the lock, clear of the road.
    constexpr double FULL_CHEST_X = -150;
    constexpr double FULL_CHEST_Y = 70;
    constexpr double FILLING_CHEST_X = -290;
    constexpr double FILLING_CHEST_Y = 70;
    constexpr int FULL_AT = 20;
    constexpr int FILLING_AT = 60;
    fendle::LevelsModel& levels = Context::levelsModel();
    const int map = levels.getLevel(NEXT_LEVEL)->map;
    const auto chest = [map](int number, int stars, int coins, std::string place) {
        return Value::list(
            {number, stars, Value::object({{"coins", coins}, {"cash", 1}}), std::move(place), map});
    };
    const bool loaded =
        levels
            .loadLocks(Value::list(
                {Value::list({1, NEXT_LEVEL, Context::userModel().value() + MISSING_VALUE,
                              besideLevel(NEXT_LEVEL, 0, LOCK_RISE), map})}))
            .isOk() &&
        levels
            .loadChests(Value::list(
                {chest(1, FULL_AT, 100, besideLevel(NEXT_LEVEL, FULL_CHEST_X, FULL_CHEST_Y)),
                 chest(2, FILLING_AT, 250,
                       besideLevel(NEXT_LEVEL, FILLING_CHEST_X, FILLING_CHEST_Y))}))
            .isOk();
    if (!loaded || !onMap(room)) {
        return false;
    }
    // A change of language builds the screen and its map again, now with the pieces.
    Context::dispatcher()->dispatch(fendle::UserEvent::LOCALE_CHANGE);
    constexpr double SETTLED = 3;
    room.run(SETTLED);
    return room.find<fendle::MapLock>() != nullptr && room.find<fendle::MapChest>() != nullptr;
}

std::vector<GalleryEntry> makeEntries() {
    return {
        // The screens.
        {"startScreen", EVERY_LAYOUT, Game::NewPlayer,
         [](Showroom& room, std::shared_ptr<void>&) {
             // The web's first run has gone on into level 1; its start screen stands at the
             // end of its loading.
             if (room.currentScreen() != GameApp::START_SCREEN) {
                 room.closePopUps();
                 room.openScreen(GameApp::START_SCREEN);
             }
             room.run(1);
             return room.currentScreen() == GameApp::START_SCREEN;
         }},
        {"mapScreen", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onMap(room)) {
                 return false;
             }
             // The side buttons slide in one after another, the last two seconds on.
             constexpr double BUTTONS_IN = 2.5;
             room.run(BUTTONS_IN);
             return true;
         }},
        {"gameScreen", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             const bool open = inLevel(room);
             room.run(2);
             return open;
         }},
        // A level of long chains: the goals bar shows the chain asked for, the next one behind
        // it and the meter of the chains made. Every such level has pieces of colour 5, which the
        // web has only in its own package, so the picture is of the mobile layouts.
        {"gameScreen-combos", MOBILE, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onMap(room) || !room.openLevel(COMBOS_LEVEL)) {
                 return false;
             }
             room.run(2);
             return true;
         }},
        // The tip of a goal, under the pointer on the web.
        {"gameScreen-goalTip", WEB, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!inLevel(room) || gameScreen()->tasksBar() == nullptr ||
                 gameScreen()->tasksBar()->icon(0) == nullptr) {
                 return false;
             }
             const engine::Rectangle bounds = gameScreen()->tasksBar()->icon(0)->getBounds(nullptr);
             room.host().hover({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
             room.run(OPENING);
             return true;
         }},
        // Three jelly cells cleared at once, their jelly on its way to the goals bar.
        {"gameScreen-flight", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onMap(room) || !room.openLevel(JELLY_LEVEL)) {
                 return false;
             }
             room.run(2);
             const fendle::Board* board = gameScreen()->game()->board();
             for (const int column : {1, 2, 4}) {
                 fendle::ScoreEvent removal;
                 removal.pos = board->localToGlobal({(column + 0.5) * fendle::Gem::GEM_SLOT_SIZE.x,
                                                     JELLY_ROW * fendle::Gem::GEM_SLOT_SIZE.y});
                 Context::dispatcher()->dispatch(fendle::ScoreEvent::REMOVE_JELLY, removal);
             }
             constexpr double HALF_WAY = 0.7;
             room.run(HALF_WAY);
             return true;
         }},
        // The friend's bomb, two moves into a level that offers it.
        {"offerBomb", EVERY_LAYOUT, Game::Alone,
         [](Showroom& room, std::shared_ptr<void>&) {
             Value config = Context::config();
             Value offer = config["OFFER_BOMB"];
             offer.set("showAfterLevel", Value(0));
             offer.set("showChance", Value(1));
             offer.set("movesRange", Value::list({Value(2), Value(2)}));
             config.set("OFFER_BOMB", offer);
             Context::registerConfig(config);
             if (!inLevel(room) || gameScreen()->offerBomb() == nullptr) {
                 return false;
             }
             Context::gameModel().setMovesLeft(gameScreen()->offerBomb()->movesLeftNo());
             room.run(2);
             return true;
         }},

        // The board: every piece as laid out, then in the states play brings it to.
        {"boardPieces", EVERY_LAYOUT, Game::Alone,
         [](Showroom& room, std::shared_ptr<void>&) {
             const bool open =
                 onBoard(room, "jelly", EVERY_PIECE,
                         Value::object({{"colors", 6}, {"bombMoves", 12}, {"bossHits", 20}}));
             room.run(2);
             return open;
         }},
        {"boardPieces-states", EVERY_LAYOUT, Game::Alone,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onStateBoard(room)) {
                 return false;
             }
             bringToStates();
             constexpr double SETTLING = 2;
             room.run(SETTLING);
             return true;
         }},
        {"boardPieces-more", EVERY_LAYOUT, Game::Alone,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onBoard(room, "score", MORE_STATES,
                          Value::object({{"colors", 4}, {"bossHits", 20}, {"score", 100000}}))) {
                 return false;
             }
             bringToMoreStates();
             // The chocolate sprays, and the second boss is half through its end.
             constexpr double MID_WAY = 0.5;
             room.run(MID_WAY);
             return true;
         }},
        {"boardPieces-chain", EVERY_LAYOUT, Game::Alone,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onStateBoard(room)) {
                 return false;
             }
             holdChain(room);
             room.run(0.5);
             return true;
         }},
        // The burner's fire and the bomber's shot on their way.
        {"boardPieces-fire", EVERY_LAYOUT, Game::Alone,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onBoard(room, "score", "1 2 3 4 5,2 U 4 N 1,3 4 5 1 2,4 5 1 2 3",
                          Value::object({{"colors", 5}}))) {
                 return false;
             }
             pieceAt<fendle::Burner>(1, 1)->setHit(true);
             fendle::RemovalList exclude;
             fendle::BoardUtils::runBurners(exclude);
             fendle::BoardUtils::runBombers(exclude);
             // The fire leaves 0.3 s after the spit and flies for 0.3 s.
             constexpr double MID_FLIGHT = 0.45;
             room.run(MID_FLIGHT);
             return true;
         }},
        // A booster's card: under the pointer on the web, held under the finger on mobile. The
        // card is of a booster the player has run out of, opened early so that it shows what
        // it does and what it costs.
        {"gameScreen-helperCard", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>& held) {
             if (!inLevel(room)) {
                 return false;
             }
             room.run(2);
             fendle::HelpersBar* bar = gameScreen()->helpersBar();
             if (bar == nullptr || bar->names().empty()) {
                 return false;
             }
             fendle::HelpersModel& helpers = Context::helpersModel();
             std::string name = bar->names().front();
             for (const std::string& each : bar->names()) {
                 if (helpers.getHelper(each)->amount == 0) {
                     name = each;
                     break;
                 }
             }
             fendle::HelperVO& helper = *helpers.getHelper(name);
             const int minLevel = helper.minLevel;
             helper.minLevel = 0;
             bar->updateHelpers();
             const engine::Rectangle bounds = bar->button(name)->getBounds(nullptr);
             const engine::Point centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
             const bool mobile = Context::isMobile();
             if (mobile) {
                 room.host().touchDown(1, centre);
             } else {
                 room.host().hover(centre);
             }
             // Once the picture is taken the finger lifts, long after a tap would have counted,
             // and the booster opens at its own level again.
             held = std::shared_ptr<void>(
                 static_cast<void*>(nullptr), [&room, centre, mobile, name, minLevel](void*) {
                     if (mobile) {
                         room.host().touchUp(1, centre);
                     } else {
                         room.host().hover({1, 1});
                     }
                     Context::helpersModel().getHelper(name)->minLevel = minLevel;
                     gameScreen()->helpersBar()->updateHelpers();
                 });
             room.run(0.5);
             return bar->toolTip() != nullptr && bar->toolTip()->parent() == bar;
         }},
        // The settings fanned out over the map.
        {"mapScreen-settingsOpen", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>& held) {
             if (!onMap(room)) {
                 return false;
             }
             return openSettings(room, held);
         }},
        // The first start on a device: Play, the sign-in and the settings fanned out.
        {"startScreen-settingsOpen", MOBILE, Game::NewPlayer,
         [](Showroom& room, std::shared_ptr<void>& held) {
             if (room.currentScreen() != GameApp::START_SCREEN) {
                 room.closePopUps();
                 room.openScreen(GameApp::START_SCREEN);
             }
             room.run(1);
             return room.currentScreen() == GameApp::START_SCREEN && openSettings(room, held);
         }},

        // Around a level.
        {"levelStarPanel", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onMap(room)) {
                 return false;
             }
             openPanel(OpenPanelEvent::LEVEL_START_PANEL, Value(NEXT_LEVEL));
             return shows<fendle::LevelStartPanel>(room);
         }},
        // The card of a booster, under the pointer on the web.
        {"levelStarPanel-boosterCard", WEB, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onMap(room)) {
                 return false;
             }
             openPanel(OpenPanelEvent::LEVEL_START_PANEL, Value(NEXT_LEVEL));
             room.run(OPENING);
             auto* selector = room.find<fendle::BoostersSelector>();
             if (selector == nullptr || selector->buttons().empty()) {
                 return false;
             }
             const engine::Rectangle bounds = selector->buttons().front()->getBounds(nullptr);
             room.host().hover({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
             room.run(OPENING);
             return room.find<fendle::BoosterToolTip>() != nullptr;
         }},
        {"levelGoalAlert", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>& held) {
             if (!inLevel(room)) {
                 return false;
             }
             auto opener = std::make_shared<engine::Actor>();
             fendle::LevelGoalAlert::open(Context::userModel().currentLevel(),
                                          {opener.get(), [] {}});
             held = opener;
             return shows<fendle::LevelGoalAlert>(room, 1);
         }},
        {"levelEndPanel", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onMap(room)) {
                 return false;
             }
             constexpr int SCORE = 12500;
             openPanel(OpenPanelEvent::LEVEL_END_PANEL,
                       levelResult(FINISHED_LEVEL, fendle::GameModel::END_SUCCESS, SCORE, 3, true));
             return shows<fendle::LevelEndPanel>(room, 3);
         }},
        {"levelEndPanel-failed", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onMap(room)) {
                 return false;
             }
             openPanel(OpenPanelEvent::LEVEL_END_PANEL,
                       levelResult(NEXT_LEVEL, fendle::GameModel::END_MOVESOUT, 0, 0, false));
             return shows<fendle::LevelEndPanel>(room, 3);
         }},
        levelEndClip("levelCompleteAnim", "LevelComplete", fendle::GameModel::END_SUCCESS),
        levelEndClip("levelFailedAnim", "LevelFailed", fendle::GameModel::END_MOVESOUT),
        levelEndClip("grandFinaleAnim", "GrandFinale", ""),

        // In a level.
        inLevelAlert("outOfMovesAlert", OpenAlertEvent::OUT_OF_MOVES_ALERT),
        inLevelAlert("movesBlowAlert", OpenAlertEvent::MOVES_BLOW_ALERT),
        inLevelAlert("gingerbreadAlert", OpenAlertEvent::GINGERBREAD_ALERT),
        inLevelAlert("noPossibleMovesAlert", OpenAlertEvent::NO_POSSIBLE_MOVES_ALERT),
        inLevelAlert("exitGameAlert", OpenAlertEvent::EXIT_GAME_ALERT),
        {"tutorialPanel", EVERY_LAYOUT, Game::NewPlayer,
         [](Showroom& room, std::shared_ptr<void>&) {
             // The web's first run is already in level 1, whose screen has chosen to go without
             // its intro; its lesson comes once the goal banner has gone by itself.
             const bool inFirstLevel =
                 room.currentScreen() == GameApp::GAME_SCREEN && Context::gameModel().playing();
             if (room.find<fendle::TutorialPanel>() == nullptr && !inFirstLevel) {
                 fendle::SetupMap::SHOW_LEVEL_INTRO = false;
                 room.closePopUps();
                 room.openScreen(GameApp::GAME_SCREEN,
                                 Value::object({{"level", 1}, {"boosters", Value::list()}}));
             }
             const bool shown = room.runUntil(
                 [&room] { return room.find<fendle::TutorialPanel>() != nullptr; }, 30);
             room.run(1);
             fendle::SetupMap::SHOW_LEVEL_INTRO = true;
             return shown;
         }},
        {"howToPlayAnim", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>& held) {
             if (!onMap(room)) {
                 return false;
             }
             const core::VectorClipEntry entry = Context::setupMap().tutorialAnimation();
             Context::assetsManager().loadVectorClip(entry.name, entry.path);
             if (!room.runUntil([] { return fendle::HowToPlayAnim::isAvailable(); })) {
                 return false;
             }
             auto lesson = std::make_shared<fendle::HowToPlayAnim>();
             held = lesson;
             constexpr double HALFWAY = 1.2;
             room.run(HALFWAY);
             return lesson->isShowing();
         }},

        // The hover tip of the web, on the map's gifts button.
        {"toolTip", WEB, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onMap(room)) {
                 return false;
             }
             auto* map = room.find<fendle::MapScreen>();
             if (map == nullptr || map->giftsButton() == nullptr) {
                 return false;
             }
             const engine::Rectangle bounds = map->giftsButton()->getBounds(nullptr);
             room.host().hover({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
             constexpr double TIP_SHOWS = 1.5;
             room.run(TIP_SHOWS);
             return room.find<core::ToolTip>() != nullptr;
         }},

        // The shops.
        onMapShowing<fendle::AddCurrencyPanel>(
            "addCurrencyPanel",
            [] { openPanel(OpenPanelEvent::ADD_CURRENCY_PANEL, Value("coins")); }),
        onMapShowing<fendle::AddLivesPanel>(
            "addLivesPanel", [] { openPanel(OpenPanelEvent::ADD_LIVES_PANEL, nullptr); }),
        onMapShowing<fendle::DealsPanel>("dealsPanel",
                                         [] {
                                             fendle::SetupMap::DEAL_ALLOWED = true;
                                             openCentred(OpenPanelEvent::DEALS_PANEL, nullptr);
                                         }),
        onMapShowing<fendle::PermanentHelperPanel>(
            "permanentHelperPanel",
            [] {
                if (const auto* helper = Context::helpersModel().getHelper("smash")) {
                    openCentred(OpenPanelEvent::PERMANENT_HELPER_PANEL, helper->toObject());
                }
            }),
        onMapShowing<fendle::NoCurrencyAlert>(
            "noCurrencyAlert",
            [] { openAlert(OpenAlertEvent::NO_CURRENCY_ALERT, Value("coins")); }),
        onMapShowing<fendle::NoLivesAlert>("noLivesAlert",
                                           [] { openAlert(OpenAlertEvent::NO_LIVES_ALERT); }),
        onMapShowing<fendle::ConfirmBuyAlert>("confirmBuyAlert",
                                              [] { openAlert(OpenAlertEvent::CONFIRM_BUY_ALERT); }),
        {"purchasePanel", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!inLevel(room)) {
                 return false;
             }
             openCentred(OpenPanelEvent::PURCHASE_PANEL,
                         Value::object({{"helper", "smash"}, {"params", Value::list({"smash"})}}));
             return shows<fendle::PurchasePanel>(room);
         }},

        // Friends, gifts and the prompts, each in the middle of the stage.
        onMapShowing<fendle::InviteFriendsPanel>(
            "inviteFriendsPanel",
            [] { openCentred(OpenPanelEvent::INVITE_FRIENDS_PANEL, nullptr); }),
        onMapShowing<fendle::InviteFriendsPanel>("inviteFriendsPanel-gift",
                                                 [] {
                                                     openCentred(
                                                         OpenPanelEvent::INVITE_FRIENDS_PANEL,
                                                         Value::object({{"gift", "smash"}}));
                                                 }),
        onMapShowing<fendle::InviteFriendsPanel>("inviteFriendsPanel-ask",
                                                 [] {
                                                     openCentred(
                                                         OpenPanelEvent::INVITE_FRIENDS_PANEL,
                                                         Value::object({{"askGift", true}}));
                                                 }),
        onMapShowing<fendle::SendLivesPanel>(
            "sendLivesPanel", [] { openCentred(OpenPanelEvent::SEND_LIVES_PANEL, nullptr); }),
        onMapShowing<fendle::GiftsPanel>("giftsPanel",
                                         [] { openCentred(OpenPanelEvent::GIFTS_PANEL, nullptr); }),
        {"giftsPanel-received", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onMap(room)) {
                 return false;
             }
             Context::helpersModel().registerMessages(receivedGifts());
             openCentred(OpenPanelEvent::GIFTS_PANEL, nullptr);
             room.run(OPENING);
             auto* gifts = room.find<fendle::GiftsPanel>();
             if (gifts == nullptr || gifts->receivedTab() == nullptr) {
                 return false;
             }
             room.tap(*gifts->receivedTab());
             room.run(1);
             return gifts->isReceivedTab() && !gifts->messageItems().empty();
         }},
        onMapShowing<fendle::SharePanel>(
            "sharePanel",
            [] {
                constexpr int BOSS_LEVEL = 20;
                openCentred(OpenPanelEvent::SHARE_PANEL,
                            Value::object({{"title", "panel_share_beatBoss_title"},
                                           {"subtitle", "panel_share_beatBoss_subtitle"},
                                           {"footer", "panel_share_beatBoss_footer"},
                                           {"picture", "panels/beatenBoss"},
                                           {"shareType", "shareBossBeaten"},
                                           {"level", BOSS_LEVEL}}));
            }),
        onMapShowing<fendle::PassedFriendPanel>(
            "passedFriendPanel",
            [] {
                constexpr int PASSED_AT = 12;
                openCentred(OpenPanelEvent::PASSED_FRIEND_PANEL,
                            Value::object({{"friendName", "Mira"},
                                           {"friendId", "f1"},
                                           {"level", PASSED_AT},
                                           {"myPicturePath", "anonymous"},
                                           {"opponentPicturePath", "anonymous"}}));
            }),
        onMapShowing<fendle::RatePanel>("ratePanel",
                                        [] { openCentred(OpenPanelEvent::RATE_PANEL, nullptr); }),
        onMapShowing<fendle::LikePanel>(
            "likePanel", [] { openCentred(OpenPanelEvent::LIKE_PANEL, nullptr); }, WEB),
        onMapShowing<fendle::WelcomePanel>(
            "welcomePanel", [] { openCentred(OpenPanelEvent::WELCOME_PANEL, nullptr); }, MOBILE),
        onMapShowing<fendle::ConnectingPanel>(
            "connectingPanel", [] { openCentred(OpenPanelEvent::CONNECTING_PANEL, nullptr); },
            MOBILE),
        onMapShowing<fendle::ConnectingPanel>(
            "connectingPanel-failed",
            [] {
                openCentred(OpenPanelEvent::CONNECTING_PANEL, nullptr);
                Context::dispatcher()->dispatch(fendle::UserEvent::USER_LOGIN_FAILED);
            },
            MOBILE),
        onMapShowing<fendle::PermissionsPanel>(
            "permissionsPanel",
            [] { openCentred(OpenPanelEvent::PERMISSIONS_PANEL, Value("publish_actions")); }),

        // The map's dormant extras, shown with their switches on.
        onMapShowing<fendle::UnlockPanel>(
            "unlockPanel",
            [] {
                constexpr int LOCKED_FROM = 3;
                constexpr int MISSING_VALUE = 25;
                fendle::LockVO lock;
                lock.lockNo = 1;
                lock.levelNo = LOCKED_FROM;
                lock.value = Context::userModel().value() + MISSING_VALUE;
                lock.map = 1;
                openCentred(OpenPanelEvent::UNLOCK_PANEL, lock.toObject());
            }),
        onMapShowing<fendle::DailyBonusPanel>(
            "dailyBonusPanel",
            [] {
                openCentred(OpenPanelEvent::DAILY_BONUS_PANEL,
                            Value::object({{"shownAutomatically", false}}));
            }),
        onMapShowing<fendle::SettingsPanel>(
            "settingsPanel", [] { Context::popUpManager().createPanel<fendle::SettingsPanel>(); }),
        {"mapScreen-locksAndChests", EVERY_LAYOUT, Game::Alone,
         [](Showroom& room, std::shared_ptr<void>& held) {
             held = std::make_shared<MapExtrasOn>();
             return showMapExtras(room);
         }},
        // The reels turn for a while after the server's answer; this is the middle of a spin.
        {"dailyBonusPanel-spinning", EVERY_LAYOUT, Game::Alone,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onMap(room)) {
                 return false;
             }
             openCentred(OpenPanelEvent::DAILY_BONUS_PANEL,
                         Value::object({{"shownAutomatically", false}}));
             if (!shows<fendle::DailyBonusPanel>(room)) {
                 return false;
             }
             fendle::Slots& slots = *room.find<fendle::DailyBonusPanel>()->slots();
             room.tap(*slots.spinButton());
             const bool spinning = room.runUntil([&slots] {
                 // Every reel shows its running effect, as its sound plays.
                 return std::all_of(slots.reels().begin(), slots.reels().end(),
                                    [](const auto& reel) { return reel->spinVoice() != 0; });
             });
             constexpr double INTO_THE_SPIN = 0.5;
             room.run(INTO_THE_SPIN);
             return spinning;
         }},

        // The card of the level under the pointer, on the web.
        {"levelToolTip", WEB, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onMap(room)) {
                 return false;
             }
             auto* screen = room.find<fendle::MapScreen>();
             fendle::MapLevel* level = screen != nullptr && screen->map() != nullptr
                                           ? screen->map()->levelButton(FINISHED_LEVEL)
                                           : nullptr;
             if (level == nullptr || level->level() == nullptr) {
                 return false;
             }
             const engine::Rectangle bounds = level->level()->getBounds(nullptr);
             room.host().hover({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
             room.run(1);
             return room.find<fendle::LevelToolTip>() != nullptr;
         }},

        // The promotions and the story.
        {"storyScreen", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             room.closePopUps();
             const bool open = room.openScreen(GameApp::STORY_SCREEN);
             room.run(2);
             return open;
         }},
        {"promoScreen", MOBILE, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             room.closePopUps();
             const bool open = room.openScreen(GameApp::PROMO_SCREEN);
             // The banners' pictures come from the server a moment after the screen.
             constexpr double PICTURES_ARRIVE = 8;
             room.run(PICTURES_ARRIVE);
             return open;
         }},
        onMapShowing<fendle::CrossPromotionPanel>(
            "crossPromotionPanel",
            [] { openPanel(OpenPanelEvent::CROSS_PROMOTION_PANEL, nullptr); }, WEB),

        // Choices and the system's own words.
        {"localesPanel", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onMap(room)) {
                 return false;
             }
             openPanel(OpenPanelEvent::LOCALES_PANEL, nullptr);
             return shows<fendle::LocalesPanel>(room);
         }},
        {"awardCoinAlert", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onMap(room)) {
                 return false;
             }
             constexpr int AWARD = 50;
             openAlert(OpenAlertEvent::AWARD_COIN_ALERT, Value(AWARD));
             return shows<fendle::AwardCoinAlert>(room);
         }},
        {"offlineAlert", MOBILE, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onMap(room)) {
                 return false;
             }
             openAlert(OpenAlertEvent::OFFLINE_ALERT);
             return shows<fendle::OfflineAlert>(room);
         }},
        {"serverErrorAlert", EVERY_LAYOUT, Game::Regular,
         [](Showroom& room, std::shared_ptr<void>&) {
             if (!onMap(room)) {
                 return false;
             }
             openAlert(OpenAlertEvent::SERVER_ERROR_ALERT,
                       Value::object({{"type", fendle::ServerErrorAlert::SIMPLE_ERROR},
                                      {"error", "alert_serverError_offline"}}));
             return shows<fendle::ServerErrorAlert>(room);
         }},
        {"serverErrorAlert-fatal", EVERY_LAYOUT, Game::Alone,
         [](Showroom& room, std::shared_ptr<void>&) {
             openAlert(OpenAlertEvent::SERVER_ERROR_ALERT,
                       Value::object({{"type", fendle::ServerErrorAlert::FATAL_ERROR},
                                      {"error", "alert_serverError_gameData"}}));
             return shows<fendle::ServerErrorAlert>(room);
         }},
        {"updateAppAlert", MOBILE, Game::Alone,
         [](Showroom& room, std::shared_ptr<void>&) {
             openAlert(OpenAlertEvent::UPDATE_APP_ALERT);
             return shows<fendle::UpdateAppAlert>(room);
         }},
    };
}

} // namespace

const std::vector<GalleryEntry>& galleryEntries() {
    static const std::vector<GalleryEntry> entries = makeEntries();
    return entries;
}

} // namespace playtest

#include <memory>

#include "core/managers/AssetsManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/ui/ToolTip.h"
#include "engine/data/Value.h"
#include "engine/scene/ClipView.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelResult.h"
#include "fendle/model/UserModel.h"
#include "fendle/model/vos/LockVO.h"
#include "fendle/view/alerts/ConfirmBuyAlert.h"
#include "fendle/view/alerts/InLevelAlert.h"
#include "fendle/view/alerts/LevelGoalAlert.h"
#include "fendle/view/alerts/ServerErrorAlert.h"
#include "fendle/view/alerts/ShopAlerts.h"
#include "fendle/view/alerts/SystemAlerts.h"
#include "fendle/view/components/LevelToolTip.h"
#include "fendle/view/components/Map.h"
#include "fendle/view/components/MapLevel.h"
#include "fendle/view/components/OfferBomb.h"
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
        room.runUntil([&room] { return room.currentScreen() == GameApp::MAP_SCREEN; }, 30);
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
             fendle::SetupMap::SHOW_LEVEL_INTRO = false;
             if (room.find<fendle::TutorialPanel>() == nullptr) {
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
             openCentred(OpenPanelEvent::GIFTS_PANEL, nullptr);
             room.run(OPENING);
             auto* gifts = room.find<fendle::GiftsPanel>();
             if (gifts == nullptr || gifts->receivedTab() == nullptr) {
                 return false;
             }
             gifts->receivedTab()->action()(Value());
             room.run(1);
             return true;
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
             room.run(2);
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

/*
 * Writes the build's choices into static members of framework, model and view classes, nearly all
 * of them picked by whether the build is mobile. `assignKnobs` reads that flag once and passes it
 * through the framework, manager, game and map groups in turn; the manager group only takes effect
 * for managers already in the context's container. `fillAtlases` is a separate step that builds
 * the atlas table and the locale list. Since the targets are statics, they outlive the setup map,
 * so its destructor takes back the pointers set here.
 */
#include <string>
#include <vector>

#include "core/managers/LayersManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/managers/SoundsManager.h"
#include "core/managers/StorageManager.h"
#include "core/service/RemoteService.h"
#include "core/service/ServerQueue.h"
#include "core/ui/Button.h"
#include "core/ui/CustomCursor.h"
#include "core/ui/LinearProgress.h"
#include "core/ui/Panel.h"
#include "core/ui/ToolTip.h"
#include "core/ui/TouchSheet.h"
#include "core/ui/TweenedTextField.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/LogUtil.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/LoadController.h"
#include "fendle/controller/SoundsMap.h"
#include "fendle/model/DailyBonusModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/bars/CashBar.h"
#include "fendle/view/bars/CoinsBar.h"
#include "fendle/view/bars/ExperienceBar.h"
#include "fendle/view/bars/LivesBar.h"
#include "fendle/view/bars/SettingsBar.h"
#include "fendle/view/bars/TotalScoreBar.h"
#include "fendle/view/components/Map.h"
#include "fendle/view/game/Frame.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/panels/AddCurrencyPanel.h"
#include "fendle/view/panels/AddLivesPanel.h"
#include "fendle/view/panels/BoostersSelector.h"
#include "fendle/view/panels/LocalesPanel.h"
#include "fendle/view/panels/SettingsPanel.h"
#include "fendle/view/screens/GameScreen.h"
#include "fendle/view/screens/MapScreen.h"
#include "fendle/view/screens/PromotionScreen.h"

namespace fendle {

namespace {

constexpr int WEB_RETRIES = 3;
constexpr int MOBILE_RETRIES = 0;
// One value feeds both the text-field tween and the progress-bar tween, so a change here keeps the
// two durations equal.
constexpr double COUNTING_SECONDS = 0.7;
constexpr double BACKDROP_ALPHA = 0.55;
constexpr double TOOL_TIP_PADDING = 10;
constexpr double BUTTON_LABEL_SIZE = 14;
constexpr double MUSIC_VOLUME = 0.5;
constexpr double THROW_INERTIA_SECONDS = 0.45;
constexpr double MIN_DRAG_DISTANCE = 3;
constexpr double MIN_THROW_DISTANCE = 5;
// Equal to `STAGE_WIDTH_WEB` by `STAGE_HEIGHT_WEB` in `SetupMap`, but written out again, so a
// change to one does not reach the other.
constexpr engine::Point WEB_LAYOUT_SIZE{760, 650};
constexpr engine::Point MOBILE_LAYOUT_SIZE{1024, 768};
constexpr int MAP_SECTIONS = 10;
constexpr engine::Point MOBILE_SLOT_SIZE{90, 90};
constexpr engine::Point WEB_SLOT_SIZE{70, 70};

// Keeps the order of the names and any duplicates; an empty vector gives an empty list value, not
// a null one.
engine::Value names(const std::vector<std::string>& list) {
    engine::Value made = engine::Value::list();
    for (const std::string& name : list) {
        made.push(name);
    }
    return made;
}

// Both ends are included and numbers are not padded: ("storyScreen", 1, 4) gives "storyScreen1" to
// "storyScreen4". When `first` is above `last` the result is empty.
std::vector<std::string> numbered(std::string_view stem, int first, int last) {
    std::vector<std::string> made;
    for (int number = first; number <= last; ++number) {
        made.push_back(std::string(stem) + std::to_string(number));
    }
    return made;
}

std::vector<std::string> gameAtlasNames(bool mobile) {
    // The mobile build carries no "game2" and no "game8".
    std::vector<std::string> made =
        mobile ? std::vector<std::string>{"game", "game1", "game7"}
               : std::vector<std::string>{"game", "game1", "game2", "game7", "game8"};
    // Adds "game9" to "game23", 15 names, making 18 on mobile and 20 on the web. The numbers 3 to
    // 6 belong to neither build, so one range could not replace the lists above. The strings can
    // be moved out because the vector looped over is a temporary that dies with the loop.
    for (std::string& name : numbered("game", 9, 23)) {
        made.push_back(std::move(name));
    }
    return made;
}

void assignFrameworkKnobs(bool mobile) {
    core::LogUtil::ENABLE_CHROME_CONSOLE_LOGGING = !mobile;
    core::StorageManager::UNIDENTIFIED_ACCOUNT = std::string(Context::UNIDENTIFIED_ACCOUNT);
    core::RemoteService::GLOBAL_ERROR_DISPATCHER = Context::dispatcher();
    // The context is asked on each call, so a player who registers after start-up is seen without
    // setting this again.
    core::RemoteService::GUEST_GETTER = [] { return Context::getIsRegisteredGuest(); };
    // The web gets a limit of 3 and mobile a limit of 0.
    core::ServerQueue::MAX_RETRY_NO = mobile ? MOBILE_RETRIES : WEB_RETRIES;
    core::TweenedTextField::FIXED_TWEEN_DURATION = COUNTING_SECONDS;
    core::LinearProgress::TWEEN_DURATION = COUNTING_SECONDS;
    core::PopUpManager::BACKGROUND_SCREEN_COLOR = 0x000000;
    core::PopUpManager::BACKGROUND_SCREEN_ALPHA = BACKDROP_ALPHA;
    core::PopUpManager::PANEL_OPEN_SOUND = "openPanel";
    core::PopUpManager::PANEL_CLOSE_SOUND = "closePanel";
    core::Panel::PANEL_HEADER = true;
    BoostersSelector::AUTO_SELECT_BOOSTERS = true;
    // A purchase keeps the shops' close buttons off until its outcome comes.
    AddCurrencyPanel::PAYMENT_TIMEOUT = 0;
    AddLivesPanel::PAYMENT_TIMEOUT = 0;
    core::LayoutManager::DEFAULT_LAYOUT_SIZE = mobile ? MOBILE_LAYOUT_SIZE : WEB_LAYOUT_SIZE;
    // Only four fields are set; the rest keep what a fresh `TextStyle` holds. The finished style
    // then replaces the button default as a whole.
    core::TextStyle buttonStyle;
    buttonStyle.font = "Merge Pro";
    buttonStyle.size = BUTTON_LABEL_SIZE;
    buttonStyle.color = 0;
    buttonStyle.bold = false;
    core::Button::DEFAULT_STYLE = buttonStyle;
    core::ToolTip::DEFAULT_PADDING = TOOL_TIP_PADDING;
    core::AlignUtil::ROUND_COORDINATES = true;
    core::TouchSheet::ROUND_COORDINATES = true;
    core::TouchSheet::THROW_INERTIA_DELAY = THROW_INERTIA_SECONDS;
    core::TouchSheet::MIN_DRAG_DISTANCE = MIN_DRAG_DISTANCE;
    core::TouchSheet::MIN_THROW_DISTANCE = MIN_THROW_DISTANCE;
}

/// The knobs that point at a manager, for those that are there.
void assignManagerKnobs() {
    // Each manager is looked up on its own, and a missing one leaves its statics as they were,
    // without an error. This therefore has to run after the managers are registered.
    Context::Container& container = Context::container();
    if (auto* sounds = container.get<core::SoundsManager>()) {
        core::PopUpManager::SOUNDS_MANAGER = sounds;
        core::Button::DEFAULT_SOUNDS_MANAGER = sounds;
    }
    if (auto* layers = container.get<core::LayersManager>()) {
        auto* top = layers->getLayer(core::LayersManager::TOP_LAYER);
        // The tool tips and the cursors share the top layer. Both get weak handles, which do not
        // keep the layer alive, and the destructor does not reset them.
        core::ToolTip::DEFAULT_PARENT = engine::Weak<engine::DisplayObjectContainer>(top);
        core::CustomCursor::CURSORS_LAYER = engine::Weak<engine::DisplayObjectContainer>(top);
    }
    if (auto* screens = container.get<core::ScreensManager>()) {
        screens->setMode(core::ScreensManager::DISPLAY_LIST_MODE);
    }
}

void assignGameKnobs(bool mobile) {
    // The web keeps what it loaded; a device frees each screen's art when it is hidden.
    LoadController::LOADING_POLICY =
        std::string(mobile ? LoadController::LOAD_AND_UNLOAD : LoadController::LAZY_LOADING);
    SoundsMap::MUSIC_VOLUME = MUSIC_VOLUME;
    // A level's atlases are found where the build keeps its pictures.
    LevelsModel::PREPARE_ATLASES = [](const std::vector<std::string>& names) {
        // The setup map is looked up when a level asks for atlases, not captured now, so the
        // function may only be called once the context can return one. Format and suffix stay at
        // their empty defaults.
        return Context::setupMap().prepareAtlases(names);
    };
    TutorialsModel::TUTORIALS_ENABLED = true;
    Gem::GEM_SLOT_SIZE = mobile ? MOBILE_SLOT_SIZE : WEB_SLOT_SIZE;
    Frame::DRAW_MARGINS = true;
    // These rewards and prices, with the daily bonus ones below, are all in coins. The cash bars
    // are switched off on both the map and the level screen, so an amount set to cash here would
    // have no enabled bar to show it.
    UserModel::LOCKS_CURRENCY = UserModel::COINS_CURRENCY;
    UserModel::STARS_CURRECY = UserModel::COINS_CURRENCY;
    UserModel::ACTIVE_TIME_CURRENCY = UserModel::COINS_CURRENCY;
    UserModel::RATE_GAME_CURRENCY = UserModel::COINS_CURRENCY;
    DailyBonusModel::PRIZES_CURRENCY = UserModel::COINS_CURRENCY;
    DailyBonusModel::SPIN_COST_CURRENCY = UserModel::COINS_CURRENCY;
    // Only a device can tell the player, away from the game, that the lives are full again.
    LivesModel::ENABLE_LOCAL_NOTIFICATIONS = mobile;
}

// Gives every bar class a factory with the same return type, so that they can be stored side by
// side in `MapScreen::BARS`. No bar is built until its factory is called.
template <class Bar>
engine::Ref<engine::DisplayObject> makeBar() {
    return engine::make<Bar>();
}

/// The account's bars: coins and lives on the map everywhere and in a level on the web only.
void assignStatusBarKnobs(bool mobile) {
    GameScreen::ENABLE_COINS = !mobile;
    GameScreen::ENABLE_LIVES = !mobile;
    GameScreen::ENABLE_CASH = false;
    GameScreen::ENABLE_EXPERIENCE = false;
    GameScreen::ENABLE_TOTAL_SCORE = false;
    // Factories are given even for the cash, experience and total score bars, whose map switches
    // are off, so turning one on needs no change here. Designated initializers must follow the
    // order in which the fields are declared.
    MapScreen::BARS = {.coins = makeBar<CoinsBar>,
                       .cash = makeBar<CashBar>,
                       .lives = makeBar<LivesBar>,
                       .experience = makeBar<ExperienceBar>,
                       .totalScore = makeBar<TotalScoreBar>,
                       .settings = makeBar<SettingsBar>};
}

void assignMapKnobs(bool mobile) {
    Map::ENABLE_CLOUDS = true;
    Map::ENABLE_ANIMATIONS = true;
    MapScreen::ENABLE_COINS = true;
    MapScreen::ENABLE_CASH = false;
    MapScreen::ENABLE_EXPERIENCE = false;
    MapScreen::ENABLE_TOTAL_SCORE = false;
    MapScreen::ENABLE_GIFTS = true;
    MapScreen::ENABLE_STORY = true;
    MapScreen::ENABLE_MORE_GAMES = mobile;
    MapScreen::ENABLE_DAILY_BONUS = false;
    SettingsPanel::ENABLE_HELP = false;
    // The settings bar has its own full-screen switch, set further down to the same value; change
    // both together to keep the panel and the bar alike.
    SettingsPanel::ENABLE_FULL_SCREEN = !mobile;
    PromotionScreen::ENABLE_CROSS_PROMOTION = true;
    SettingsBar::ENABLE_LOCALES = true;
    SettingsBar::ENABLE_FULL_SCREEN = !mobile;
    assignStatusBarKnobs(mobile);
}

} // namespace

void SetupMap::assignKnobs() {
    const bool mobile = Context::isMobile();
    assignFrameworkKnobs(mobile);
    assignManagerKnobs();
    assignGameKnobs(mobile);
    assignMapKnobs(mobile);
    // Takes `PLATFORM` as it stands at this moment, so it must be filled in before `assignKnobs`
    // runs; until something writes it, it reads "OtherOS".
    UserModel::PLATFORM = PLATFORM;
}

// The managers go after the setup map while these statics live on, so each pointer is cleared here
// before its target disappears. Any new knob that holds a pointer to a manager needs the same
// treatment.
SetupMap::~SetupMap() {
    core::PopUpManager::SOUNDS_MANAGER = nullptr;
    core::Button::DEFAULT_SOUNDS_MANAGER = nullptr;
    core::RemoteService::GLOBAL_ERROR_DISPATCHER = nullptr;
}

void SetupMap::fillAtlases() {
    const bool mobile = Context::isMobile();
    // The flag is read only here: changing `OPTIMIZE_LOADING_TIME` later leaves the format as it
    // is until this runs again. With its default of true the format is "atf".
    DEFAULT_ATLASES_FORMAT = OPTIMIZE_LOADING_TIME ? "atf" : "png";
    // The whole table is replaced, not merged. Its keys are the group names that the `SetupMap`
    // getters pass to `atlasesOf`, such as "mapAnim", so a renamed key must be renamed there too.
    // "maps" is a list even though it holds one map, with three atlases and 10 sections.
    ATLASES = engine::Value::object({
        {"startup", names({"startup"})},
        // Only the web's map shows the level card with its board thumbnails. The art of the
        // level-end clips stays loaded with these, since a clip keeps the pictures it found.
        {"common",
         mobile ? names({"common", "panels", "alerts", "friends", "bonus", "clips"})
                : names({"common", "panels", "alerts", "friends", "bonus", "clips", "thumbnail"})},
        {"mapAnim", names({"mapAnim"})},
        {"game", names(gameAtlasNames(mobile))},
        {"gameAnim", names({"gameAnim"})},
        {"story", names({"story"})},
        {"storyPages", names(numbered("storyScreen", 1, 4))},
        {"maps", engine::Value::list({engine::Value::object({
                     {"atlases", names({"map1", "map2", "map3"})},
                     {"orientation", MAP_VERTICAL_DOWNWARDS},
                     {"sections", MAP_SECTIONS},
                 })})},
    });
    SUPPORTED_LOCALES = {"en", "es", "de", "fr", "nl", "it", "pt", "tr", "el", "sv", "nb"};
    // Must follow the line above, or the panel would be given the list as it was before this call.
    LocalesPanel::SUPPORTED_LOCALES = SUPPORTED_LOCALES;
}

} // namespace fendle

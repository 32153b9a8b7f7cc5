/*
 * Gathers the game's settings and derives file paths and map facts from them.
 * `settingsFromEnvironment` feeds `loadSettings`, which `GameBase` runs before the scene and the
 * context exist; the constructor then tunes the engine and fills in the rest. Once the game data
 * is in, `onGameDataLoaded` spreads its sections over static fields here and in several models.
 * The atlas queries read names from `ATLASES` and turn them into paths through `prepareAtlases`,
 * whose root follows the mobile or web environment.
 */
#include "fendle/config/SetupMap.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/events/ScreenEvent.h"
#include "core/managers/AnimationsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/TextStyle.h"
#include "core/ui/ToolTip.h"
#include "core/utils/DisplayUtil.h"
#include "engine/base/Numbers.h"
#include "engine/host/Host.h"
#include "engine/scene/Stage.h"
#include "engine/time/Clock.h"
#include "fendle/Context.h"
#include "fendle/controller/SoundsMap.h"
#include "fendle/model/DailyBonusModel.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/service/MobileCallsMap.h"

namespace fendle {

namespace {

// Joined to the end of `graphicsRoot()`, which ends in a slash, so this has none in front but
// needs its own at the end.
constexpr std::string_view NATIVE_FOLDER = "native/";
// Both data paths lack an extension, because `dataFile` picks it.
constexpr std::string_view DATA_FILE = "/assets/mobileData";
constexpr std::string_view WEB_DATA_FILE = "/assets/webData";
constexpr double DIAGONAL_PRECISION = 100;

// Ties a key of the `Settings` map and an environment variable to the static string they fill. A
// new setting needs just one more row in the table below, as both the reading and the storing loop
// over it.
struct SettingName {
    std::string_view name;
    std::string_view variable;
    std::string* field;
};

const std::vector<SettingName>& settingNames() {
    // The rows hold addresses and do not read the strings, so the table does not depend on the
    // order in which those statics are initialised.
    static const std::vector<SettingName> names = {
        {"secretKey", "VOVUZAZUZ_SECRET_KEY", &SetupMap::SECRET_KEY},
        {"debugHash", "VOVUZAZUZ_DEBUG_HASH", &SetupMap::DEBUG_HASH},
        {"playReport", "VOVUZAZUZ_PLAY_REPORT", &SetupMap::PLAY_REPORT},
        {"facebookAppId", "VOVUZAZUZ_FACEBOOK_APP_ID", &SetupMap::FACEBOOK_APP_ID},
        {"facebookPageId", "VOVUZAZUZ_FACEBOOK_PAGE_ID", &SetupMap::FACEBOOK_PAGE_ID},
        {"appleAppId", "VOVUZAZUZ_APPLE_APP_ID", &SetupMap::APPLE_APP_ID},
        {"gamesSettingsUrl", "VOVUZAZUZ_GAMES_SETTINGS_URL", &CallsMap::GAMES_SETTINGS_URL},
        {"lifeGiftObjectId", "VOVUZAZUZ_LIFE_GIFT_OBJECT_ID", &MobileCallsMap::LIFE_GIFT_OBJECT_ID},
        {"testUserId", "VOVUZAZUZ_TEST_USER_ID", &DebugData::USER_ID},
        {"testAccessToken", "VOVUZAZUZ_TEST_ACCESS_TOKEN", &DebugData::ACCESS_TOKEN},
    };
    return names;
}

std::string withSuffix(std::string_view text, std::string_view suffix) {
    std::string joined(text);
    joined += suffix;
    return joined;
}

} // namespace

// A setting absent from the map leaves its field as it was, while an empty value overwrites it.
// Keys that the table does not know are ignored.
void SetupMap::loadSettings(const Settings& settings) {
    for (const SettingName& setting : settingNames()) {
        if (const auto found = settings.find(setting.name); found != settings.end()) {
            *setting.field = found->second;
        }
    }
}

SetupMap::Settings SetupMap::settingsFromEnvironment() {
    Settings settings;
    for (const SettingName& setting : settingNames()) {
        // `getenv` needs a terminated string, which a view does not promise, hence the copy. An
        // unset variable gives null and is left out; one set to nothing is kept as an empty value.
        if (const char* value = std::getenv(std::string(setting.variable).c_str())) {
            settings.emplace(std::string(setting.name), value);
        }
    }
    return settings;
}

// Asks the context for its root and container, so the context must exist first;
// `GameApp::createContext` keeps that order.
SetupMap::SetupMap() {
    if (engine::Clock::exists()) {
        engine::Clock::current().setFrameRate(FPS);
    }
    listenForRestoredTextures();
    // The container is asked first because a context made from a smaller creation map may have no
    // assets manager.
    if (!Context::isMobile() && Context::container().has<core::AssetsManager>()) {
        Context::assetsManager().setParallelLoads(WEB_PARALLEL_LOADS);
    }
    readPlatform();
    assignKnobs();
    fillAtlases();
}

void SetupMap::readPlatform() {
    // These flags follow the host's own system in both builds, unlike the platform name, which
    // `GameBase` fixes to Facebook's on the web.
    const std::string_view system = core::DisplayUtil::getPlatform(true);
    MOBILE_SIMULATOR_TESTING = system == core::DisplayUtil::OTHER_SYSTEM;
    SKIP_MAC_SENDING = system == core::DisplayUtil::IOS_SYSTEM;
}

void SetupMap::listenForRestoredTextures() {
    engine::Stage* stage = Context::root().stage();
    // A root that is not on a stage has nothing to listen to.
    if (stage == nullptr) {
        return;
    }
    // The stage, not this map, owns the wait: the map lives as long as the context.
    stage->addEventListener(engine::StageEvent::GRAPHICS_RESTORED, engine::Owner::forever(), [] {
        // The listener can outlast the context, so it captures nothing and looks up the current
        // one each time it runs.
        if (!Context::hasInstance()) {
            return;
        }
        // Undoes the hiding done by `GameBase::resize`, and the event after it is the one that
        // `onResizeMobile` holds back on an Android host.
        Context::root().setVisible(true);
        Context::root().dispatch(core::ScreenEvent::RESIZE);
        if (Context::container().has<core::AssetsManager>()) {
            Context::assetsManager().texturesRestored();
        }
    });
}

void SetupMap::onCommonAtlasLoaded() {
    core::AnimationsManager& animations = Context::animationsManager();
    animations.addTextureAtlases(commonAtlases());
    const std::vector<core::AtlasEntry> game = gameAtlases();
    // The game's atlases are added here only if they are loaded already; the common ones do not
    // wait for them.
    if (Context::assetsManager().hasAtlases(game)) {
        animations.addTextureAtlases(game);
    }
}

void SetupMap::onGameDataLoaded(const engine::Value& gameData) {
    core::ToolTip::DEFAULT_STYLE = core::LayoutManager::askStyle(engine::Value("ToolTip.txtTip"));
    const auto grid = core::LayoutManager::askRectangle(engine::Value("ToolTip.support.grid"));
    // The tooltip's texture needs both the grid from the layout and an assets manager; if either
    // is missing, the default stays unchanged.
    if (grid && Context::container().has<core::AssetsManager>()) {
        core::ToolTip::DEFAULT_SCALE9_TEXTURE =
            core::ToolTip::Scale9{Context::assetsManager().getTexture("toolTip"), *grid};
    }
    // Copies a section into its field if the data has it; a missing section leaves the earlier
    // value in force.
    const auto keep = [&gameData](std::string_view section, engine::Value& field) {
        if (const engine::Value* found = gameData.find(section)) {
            field = *found;
        }
    };
    keep("BACKGROUNDS", BACKGROUNDS);
    keep("EXPERIENCE_LEVELS", UserModel::EXPERIENCE_LEVELS);
    keep("SCORING", GameModel::SCORING);
    keep("LIVES_PACKAGES", LIVES_PACKAGES);
    if (const engine::Value* dailyBonus = gameData.find("DAILY_BONUS")) {
        DailyBonusModel::loadSettings(*dailyBonus);
    }
    keep("SOUNDS", SoundsMap::SOUNDS_CATALOG);
    // The page can answer only once the data has named what it may be asked.
    if (!Context::isMobile() && Context::hasCallsMap()) {
        Context::callsMap().registerCallbacks();
        Context::callsMap().isUserFan();
    }
}

std::vector<core::AtlasEntry> SetupMap::atlasesOf(std::string_view group) const {
    std::vector<std::string> names;
    for (const engine::Value& name : ATLASES[group].items()) {
        names.push_back(name.asText());
    }
    return prepareAtlases(names);
}

std::vector<core::AtlasEntry> SetupMap::storyAtlases() const {
    std::vector<std::string> names;
    for (const engine::Value& name : ATLASES["story"].items()) {
        names.push_back(name.asText());
    }
    return prepareAtlases(names, STORY_ATLAS_FORMAT);
}

std::vector<core::AtlasEntry> SetupMap::mapAtlases() const {
    std::vector<core::AtlasEntry> all;
    for (int map = 0; map < noOfMaps(); ++map) {
        // `getMapAtlases` returns a fresh vector, so its entries can be moved out instead of
        // copied.
        for (core::AtlasEntry& entry : getMapAtlases(map)) {
            all.push_back(std::move(entry));
        }
    }
    return all;
}

// Maps are counted from 0 here, so valid numbers run up to `noOfMaps()` - 1.
std::vector<core::AtlasEntry> SetupMap::getMapAtlases(int map) const {
    std::vector<std::string> names;
    for (const engine::Value& name :
         ATLASES["maps"][static_cast<std::size_t>(map)]["atlases"].items()) {
        names.push_back(name.asText());
    }
    return prepareAtlases(names, MAP_BACKGROUNDS_FORMAT);
}

int SetupMap::getMapSections(int map) const {
    return ATLASES["maps"][static_cast<std::size_t>(map)]["sections"].asInt();
}

std::string SetupMap::getMapOrientation(int map) const {
    return ATLASES["maps"][static_cast<std::size_t>(map)]["orientation"].asText();
}

int SetupMap::noOfMaps() const {
    return static_cast<int>(ATLASES["maps"].size());
}

// Builds one entry per name, in the same order. On the web, "gems" with suffix "_b" and format
// "png" gives the entry "gems_b" with "/assets/graphics/web/gems_b.png" and
// "/assets/graphics/web/gems_b.xml". The suffix thus becomes part of the entry's own name, and an
// empty format means the default one.
std::vector<core::AtlasEntry> SetupMap::prepareAtlases(const std::vector<std::string>& names,
                                                       std::string_view format,
                                                       std::string_view suffix) const {
    const std::string root = graphicsRoot();
    const std::string extension(format.empty() ? std::string_view(DEFAULT_ATLASES_FORMAT) : format);
    std::vector<core::AtlasEntry> entries;
    for (const std::string& name : names) {
        const std::string named = withSuffix(name, suffix);
        std::string texture = root;
        texture.append(named).append(".").append(extension);
        std::string xml = root;
        xml.append(named).append(".xml");
        entries.push_back({named, std::move(texture), std::move(xml)});
    }
    return entries;
}

std::string SetupMap::getStartBackground() const {
    return graphicsRoot() + START_TEXTURE_NAME + "." + START_TEXTURE_FORMAT;
}

std::string SetupMap::getGameBackground(int background) const {
    return graphicsRoot() + "background-" + std::to_string(background) + "." +
           GAME_BACKGROUNDS_FORMAT;
}

std::vector<std::string> SetupMap::gameBackgrounds() const {
    std::vector<std::string> paths;
    // Backgrounds are numbered from 1 and the last is included, which matches the numbers that
    // `backgroundOfLevel` returns.
    for (int background = 1; background <= GAME_BACKGROUNDS_NO; ++background) {
        paths.push_back(getGameBackground(background));
    }
    return paths;
}

// `BACKGROUNDS` lists the last level of each background, and the first bound not below the level
// wins, so the bounds must ascend. With bounds 20, 40 and 60, level 20 gives 1 and level 21 gives
// 2. A level past the last bound, or an empty list, gives 1.
int SetupMap::backgroundOfLevel(int level) {
    const std::vector<engine::Value>& bounds = BACKGROUNDS.items();
    for (std::size_t index = 0; index < bounds.size(); ++index) {
        if (level <= bounds[index].asInt()) {
            return static_cast<int>(index) + 1;
        }
    }
    return 1;
}

std::vector<std::string> SetupMap::storyPages() const {
    std::vector<std::string> pages;
    for (const engine::Value& page : ATLASES["storyPages"].items()) {
        pages.push_back(page.asText());
    }
    return pages;
}

std::string SetupMap::getStoryPage(std::string_view page) const {
    return graphicsRoot() + std::string(page) + ".jpg";
}

// The clip's name doubles as its file name, so renaming one means renaming the other.
std::vector<core::VectorClipEntry> SetupMap::nativeAnimations() const {
    std::vector<core::VectorClipEntry> clips;
    for (const char* name : {"LevelComplete", "LevelFailed", "GrandFinale"}) {
        clips.push_back({name, graphicsRoot() + std::string(NATIVE_FOLDER) + name + ".json"});
    }
    return clips;
}

core::VectorClipEntry SetupMap::tutorialAnimation() const {
    return {"HowToPlay", graphicsRoot() + std::string(NATIVE_FOLDER) + "HowToPlay.json"};
}

core::VectorClipEntry SetupMap::levelIntroAnimation() const {
    return {"LevelIntro", graphicsRoot() + std::string(NATIVE_FOLDER) + "LevelIntro.json"};
}

std::string SetupMap::dataFile() {
    const std::string_view base = Context::isMobile() ? DATA_FILE : WEB_DATA_FILE;
    // On mobile this gives "/assets/mobileData.bin" with the optimised loading and
    // "/assets/mobileData.json" without it.
    return std::string(base) + (OPTIMIZE_LOADING_TIME ? ".bin" : ".json");
}

std::string SetupMap::graphicsRoot() {
    return std::string("/assets/graphics/") + (Context::isMobile() ? "mobile" : "web") + "/";
}

// Turns both sides into inches, takes the hypotenuse and rounds it to two decimals. For 1536 by
// 2048 pixels at 264 dots per inch that is 2560 / 264 = 9.697, hence 9.7.
double SetupMap::screenDiagonal(double widthPixels, double heightPixels, double dotsPerInch) {
    const double inches = std::hypot(widthPixels / dotsPerInch, heightPixels / dotsPerInch);
    return engine::roundHalfUp(inches * DIAGONAL_PRECISION) / DIAGONAL_PRECISION;
}

// Without a host or a context there is no screen to measure, and the answer is no. The comparison
// is strict and uses the rounded diagonal, so a screen that rounds to exactly the limit is not
// small.
bool SetupMap::isScreenSmall() {
    if (!engine::Host::exists() || !Context::hasInstance()) {
        return false;
    }
    const engine::Point screen = Context::stage().drawableSize();
    const double dotsPerInch = engine::Host::current().device().density();
    return screenDiagonal(screen.x, screen.y, dotsPerInch) < SMALL_SCREEN_INCHES;
}

} // namespace fendle

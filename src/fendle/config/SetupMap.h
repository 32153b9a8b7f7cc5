#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/managers/AssetsManager.h"
#include "engine/data/Value.h"

namespace fendle {

/// The build's configuration: the fixed settings, the values that the loading chain fills in at
/// run time, the switches it sets on classes of every part of the game, and every asset path.
///
/// One instance exists, made by the start-up right after every manager and model; its
/// constructor applies the build's settings and registers the calls map, so that the loading
/// chain always starts with them in force. The two builds differ only by `Context::isMobile()`
/// and the platform string. Secrets, ids and the simulator's test login have no value in the
/// code: `loadSettings` takes them from the program's configuration.
class SetupMap {
public:
    static inline std::string VERSION = "v1.0";
    static inline std::string GAME_NAME = "vovuzazuz";
    static inline std::string STORAGE_NAME = "com.vorbex.VovuzAzuzSO";

    /// Settings supplied with the build's configuration (see `Settings`); empty until then.
    static inline std::string SECRET_KEY;
    static inline std::string DEBUG_HASH;
    /// Where the game tells what it shows, for a script that plays it; empty keeps it quiet.
    static inline std::string PLAY_REPORT;
    static inline bool USE_DEBUG_HASH = false;
    static inline std::string FACEBOOK_APP_ID;
    static inline std::string FACEBOOK_PAGE_ID;
    static inline std::string FACEBOOK_PERMISSIONS =
        "public_profile, basic_info, email, user_friends";
    static inline std::string APPLE_APP_ID;

    static inline int STAGE_WIDTH_MOBILE_PORTRAIT = 768;
    static inline int STAGE_HEIGHT_MOBILE_LANDSCAPE = 768;
    static inline int STAGE_WIDTH_WEB = 760;
    static inline int STAGE_HEIGHT_WEB = 650;
    static inline int FPS = 30;
    static inline std::string DEFAULT_LOCALE = "en";
    /// Seconds in the background after which the mobile program quits.
    static inline int MAX_APP_SUSPENDED_TIME = 600;
    static inline bool IS_PRODUCTION = true;
    static inline bool SHOW_FPS = false;
    static inline bool OPTIMIZE_LOADING_TIME = true;
    static inline bool SEND_STATS = true;
    static inline bool AUTO_WIN_EVERY_LEVEL = false;
    static inline bool LOG_ERRORS_REMOTELY = false;
    static inline bool SHOW_LEVEL_INTRO = true;
    static inline std::string configFile = "/assets/config.json";
    static inline std::string DEFAULT_ATLASES_FORMAT = "atf";
    static inline std::string MAP_BACKGROUNDS_FORMAT = "jpg";
    /// The story's pages are opaque pictures too.
    static inline std::string STORY_ATLAS_FORMAT = "jpg";
    static inline std::string GAME_BACKGROUNDS_FORMAT = "jpg";
    static inline int GAME_BACKGROUNDS_NO = 10;
    static inline std::string START_TEXTURE_NAME = "startBackground";
    static inline std::string START_TEXTURE_FORMAT = "jpg";
    /// The texture-atlas table, by group: "startup", "common", "mapAnim", "game", "gameAnim",
    /// "story", "storyPages" (names of single pictures) and "maps" (a list of maps, each
    /// {atlases, orientation, sections}).
    static inline engine::Value ATLASES;

    /// Run-time values, written by the start-up and the loading chain.
    static inline std::string PLATFORM = "OtherOS";
    static inline bool MOBILE_SIMULATOR_TESTING = false;
    static inline bool SKIP_MAC_SENDING = false;
    static inline std::string API_PATH;
    static inline bool FIRST_RUN = false;
    static inline bool SELECT_ALL_FRIENDS = false;
    /// {iOS, Android}; null on the web when neither is given.
    static inline engine::Value MOBILE_STORE_URLS;
    static inline bool RESET_CACHE = false;
    static inline std::string MIN_REQUIRED_VERSION;
    static inline std::string CONTACT_US_MAIL;
    static inline std::string FACEBOOK_APP_URL;
    static inline std::string VIRAL_IMAGE_URL;
    static inline bool IS_BUYER = false;
    static inline bool DEAL_ALLOWED = false;
    static inline bool SHOW_DEAL_POPUP = false;

    /// The languages offered, in the order shown.
    static inline std::vector<std::string> SUPPORTED_LOCALES;

    /// The game data's tuning tables that are kept here: the last level of each game
    /// background, and the lives packages as they came.
    static inline engine::Value BACKGROUNDS;
    static inline engine::Value LIVES_PACKAGES;

    /// The map orientation of the one map.
    static constexpr std::string_view MAP_VERTICAL_DOWNWARDS = "vertical_downwards";
    /// Below this diagonal in inches a screen counts as small.
    static constexpr double SMALL_SCREEN_INCHES = 5;
    static constexpr int WEB_PARALLEL_LOADS = 6;

    /// The settings that come from outside the code, by name: "secretKey", "debugHash",
    /// "facebookAppId", "facebookPageId", "appleAppId", "gamesSettingsUrl", "lifeGiftObjectId",
    /// "testUserId", "testAccessToken", "playReport".
    using Settings = std::map<std::string, std::string, std::less<>>;
    /// Takes the settings that are given; the others keep their values.
    static void loadSettings(const Settings& settings);
    /// The settings from the environment: VOVUZAZUZ_SECRET_KEY, VOVUZAZUZ_DEBUG_HASH, ...
    static Settings settingsFromEnvironment();

    /// Applies the build's settings; run once by the start-up, after every manager and model.
    SetupMap();
    /// Takes back the settings that point at the context's managers, which go after it.
    ~SetupMap();
    SetupMap(const SetupMap&) = delete;
    SetupMap& operator=(const SetupMap&) = delete;

    /// The common atlases have loaded: they, and the game atlases when loaded too, go to the
    /// skeletal animations.
    void onCommonAtlasLoaded();
    /// The game data has been read and its other sections handed out.
    void onGameDataLoaded(const engine::Value& gameData);

    std::vector<core::AtlasEntry> startupAtlases() const { return atlasesOf("startup"); }
    std::vector<core::AtlasEntry> commonAtlases() const { return atlasesOf("common"); }
    std::vector<core::AtlasEntry> mapAnimAtlases() const { return atlasesOf("mapAnim"); }
    std::vector<core::AtlasEntry> gameAtlases() const { return atlasesOf("game"); }
    std::vector<core::AtlasEntry> gameAnimAtlases() const { return atlasesOf("gameAnim"); }
    std::vector<core::AtlasEntry> storyAtlases() const;
    /// The atlases of every map, in map order.
    std::vector<core::AtlasEntry> mapAtlases() const;
    std::vector<core::AtlasEntry> getMapAtlases(int map) const;
    int getMapSections(int map) const;
    std::string getMapOrientation(int map) const;
    int noOfMaps() const;

    /// One entry per name, with the suffix after the name and in both paths.
    std::vector<core::AtlasEntry> prepareAtlases(const std::vector<std::string>& names,
                                                 std::string_view format = {},
                                                 std::string_view suffix = {}) const;

    std::string getStartBackground() const;
    /// Background from 1.
    std::string getGameBackground(int background) const;
    std::vector<std::string> gameBackgrounds() const;
    /// The game background of a level: the first whose last level is at least the level, else 1.
    static int backgroundOfLevel(int level);
    std::vector<std::string> storyPages() const;
    std::string getStoryPage(std::string_view page) const;
    /// The level-end clips: "LevelComplete", "LevelFailed" and "GrandFinale".
    std::vector<core::VectorClipEntry> nativeAnimations() const;
    core::VectorClipEntry tutorialAnimation() const;
    core::VectorClipEntry levelIntroAnimation() const;
    static std::string dataFile();

    /// Whether the host's screen is smaller than `SMALL_SCREEN_INCHES` across.
    static bool isScreenSmall();
    /// The diagonal in inches, to two decimals.
    static double screenDiagonal(double widthPixels, double heightPixels, double dotsPerInch);

    /// "/assets/graphics/mobile/" or "/assets/graphics/web/".
    static std::string graphicsRoot();

private:
    std::vector<core::AtlasEntry> atlasesOf(std::string_view group) const;
    static void readPlatform();
    static void assignKnobs();
    static void fillAtlases();
    void listenForRestoredTextures();
};

/// The test login of the desktop simulator: a player's Facebook id and access token, given with
/// the simulator's configuration and never built in.
struct DebugData {
    DebugData() = delete;

    static inline std::string USER_ID;
    static inline std::string ACCESS_TOKEN;
};

} // namespace fendle

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/managers/AssetsManager.h"
#include "engine/base/Actor.h"
#include "engine/base/Result.h"
#include "engine/data/Value.h"
#include "engine/time/Timer.h"

namespace core {
class RemoteService;
}

namespace fendle {

class GameApp;
struct InitAnswer;
struct LaunchParameters;
class StartScreen;

/// Takes the game from an empty scene to a playable state: the start art and the start screen,
/// the common and, by the loading policy, the map art, the game data handed section by section
/// to its readers, the player's data from the server, and at last the map, the first level or
/// the start screen's buttons. It is the whole chain of the web build and the base of the mobile
/// one (`MobileLoadController`).
///
/// What it promises:
/// - Each section of the game data reaches its reader in one fixed order, and only game data
///   that decodes whole reaches them; data that does not, or a page that does not say where
///   the game's files and servers are, ends in the fatal "alert_serverError_gameData".
/// - Only the answer of the init call (or its fault) gives the player control; the Facebook data
///   and the promotion list fill their models whenever they come.
/// - Control is never taken from a level under way, and a map that is shown is only told to
///   clear its clouds.
class LoadController : public engine::Actor {
public:
    static constexpr std::string_view ONE_TIME_LOADING = "oneTimeLoading";
    static constexpr std::string_view LAZY_LOADING = "lazyLoading";
    static constexpr std::string_view LOAD_AND_UNLOAD = "loadAndUnload";
    /// What the start loads, and what screens load and release later.
    static inline std::string LOADING_POLICY = std::string(ONE_TIME_LOADING);

    static constexpr std::string_view GAME_DATA_ERROR = "alert_serverError_gameData";
    /// The web page gave no access token, so the player cannot be signed in.
    static constexpr std::string_view SIGN_IN_ERROR = "alert_serverError_signIn";
    static constexpr std::string_view INIT_SERVICE = "InitService";
    static constexpr std::string_view INIT_METHOD = "initGame";
    static constexpr std::string_view ONLINE_PING_KEY = "ONLINE_USER_PING";
    static constexpr std::string_view ONLINE_STATS_TYPE = "log_online_users";

    static constexpr std::string_view LOADING_START_STEP = "loadingStart";
    static constexpr std::string_view LOADING_HALF_STEP = "loadingHalf";
    static constexpr std::string_view INIT_SERVICE_START_STEP = "initServiceStart";
    static constexpr std::string_view INIT_SERVICE_COMPLETE_STEP = "initServiceComplete";
    static constexpr std::string_view LOADING_COMPLETE_STEP = "loadingComplete";

    /// The largest game-data revision drawn while the cache is being reset.
    static constexpr int RESET_CACHE_REVISIONS = 999;
    /// The share of the art past which the funnel hears that loading is half done.
    static constexpr double HALF_WAY = 0.5;

    LoadController();
    ~LoadController() override;

    /// Starts the chain; run once, when the build's settings are in force.
    virtual void initLoadingChain();
    /// Loads the map art that is missing, then the sounds; for a first run's first level.
    void loadAssetsInBackground();
    /// Records and sends the online-user statistic; the first call with true repeats it.
    void pingOnlineUser(bool initial = false);
    /// Reads the player's Facebook friends and gifts, while connected to Facebook.
    void loadFBData();
    /// Loads the lives cross-promotion list once.
    virtual void loadCrossPromotion();

    /// Records a statistic, which goes out with the next send.
    static void addStatsEvent(std::string_view type, const engine::Value& data);
    /// Empties the friends lists, for a player signed out of Facebook.
    static void clearFriends();

    bool FBDataLoaded() const { return _FBDataLoaded; }
    bool gameDataLoaded() const { return _gameDataLoaded; }
    void clearFBData() { _FBDataLoaded = false; }

protected:
    virtual void loadStartAssets();
    virtual void onAssetsLoadingComplete();
    virtual void loadGameData();
    /// Hands a decoded copy of the game data to its readers, then asks for the player's data.
    /// Fails, and goes no further, when a reader refuses its section.
    engine::Status onGameData(const engine::Value& gameData);
    /// Hands a decoded copy of the game data to its readers.
    engine::Status readGameData(const engine::Value& gameData);
    virtual void initUser();
    void loadUserData();
    virtual void onUserData(const engine::Value& answer);
    virtual void onUserDataDisk();
    void giveControls();

    /// The fatal alert that ends a start which cannot go on.
    void onError();
    /// The game data from a load, decoded in the form of the build's file.
    static engine::Result<engine::Value> decodeGameData(const engine::Loaded& file);
    static core::DataFormat gameDataFormat();
    /// Records the funnel step; the calls map posts each step at most once a run.
    static void funnel(std::string_view step);
    /// Tells the program that the start is under way, which takes the preloader away.
    static void announceStart();
    /// The root as the game's own; null under a plain root.
    static GameApp* gameApp();
    /// The start screen, once the screens exist.
    static StartScreen* startScreen();
    static void updateProgress(double ratio);
    /// The readers of the game data's sections, each given its section, in order.
    static engine::Status distributeGameData(const engine::Value& gameData);
    /// The readers of the init call's answer, each given its part.
    static void distributeUserData(const engine::Value& answer);

    /// Loads a JSON list into the place given, when it comes and reads.
    /// Fetches a promotion document and hands what reads as JSON to `keep`.
    void loadList(const std::string& address, void (*keep)(const engine::Value&));

    // The calls map's part of the chain.
    static void applyLaunchEndpoints(const LaunchParameters& page);
    static void applyInitEndpoints(const InitAnswer& answer);
    static void initAWSStats();
    static void sendStatsEvents();
    static void askGrantedPermissions();
    static void registerFacebookFriends(const engine::Value& friends);
    void requestFBData();
    void onFBData(const std::string& answer);

private:
    void loadLaunchParameters();
    void onStartAssetsLoaded();
    void loadAllAssets();
    void onAllAssetsProgress(double ratio);
    void onGameDataFile(const core::AssetLoad& load);
    void addMapAnimations();
    static int randomRevision();

    bool _FBDataLoaded = false;
    bool _gameDataLoaded = false;
    bool _halfReported = false;
    bool _hasAddresses = true;
    engine::Scheduled _pingTimer;
    std::unique_ptr<core::RemoteService> _initService;
};

} // namespace fendle

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/service/RemoteService.h"
#include "core/service/ServerCall.h"
#include "engine/base/Actor.h"
#include "engine/base/Callback.h"
#include "engine/data/Value.h"
#include "engine/time/Timer.h"
#include "fendle/model/vos/ChestVO.h"
#include "fendle/model/vos/UserVO.h"

namespace fendle {

/// The player's account: the record of progress and balances, the credentials and the language.
///
/// It answers the progress questions of the whole game (the next level, the best score and stars
/// of a level), saves each level result and pays the prize for new stars, spends and credits the
/// coins and the cash, and runs the active-play coin award. Every change of the record is
/// announced as "userData"; every change that the server must learn of is queued as a call of
/// "UserService"; on mobile the record is also written to the active account's local record, so
/// that the game can start without the network. Amounts credited through `alterCoins`,
/// `alterCash` and `alterCurrency` are the server's own grants: they are announced and, on
/// mobile, written, but never queued, so that an offline start still has what was bought.
///
/// Before the first load the queries answer 0, false or null, and `hasRated` answers true.
class UserModel : public engine::Actor {
public:
    static constexpr std::string_view COINS_CURRENCY = "coins";
    static constexpr std::string_view CASH_CURRENCY = "cash";

    /// The currencies of unlock value, of the prize for new stars, of the active-play award, of
    /// the rating bonus and of the guest merge; the build sets each.
    static inline std::string LOCKS_CURRENCY = "coins";
    static inline std::string STARS_CURRECY = "coins";
    static inline std::string ACTIVE_TIME_CURRENCY = "coins";
    static inline std::string RATE_GAME_CURRENCY = "coins";
    static inline std::string MERGE_GUEST_CURRENCY = "coins";

    /// The game data's experience table, set when the game data is read; kept for the
    /// experience bar, since the record brings its own level.
    static inline engine::Value EXPERIENCE_LEVELS = nullptr;
    /// The platform string under which ratings are kept and sent; the build sets it at start.
    static inline std::string PLATFORM = "OtherOS";
    /// The desktop simulator's test mode, in which a token is remembered for the next run.
    static inline bool REMEMBER_TOKEN = false;

    /// The record of a player of whom nothing is known yet.
    static const UserVO ACCOUNT_DEFAULT_DATA;

    /// Keys of the game data's tuning section that this model reads.
    static constexpr std::string_view STARS_PRIZE_KEY = "STARS_PRIZE";
    static constexpr std::string_view CURRENCY_VALUE_KEY = "CURRENCY_VALUE";
    static constexpr std::string_view RATE_PANEL_BONUS_KEY = "RATE_PANEL_BONUS";
    static constexpr std::string_view ACTIVE_TIME_AWARD_KEY = "ACTIVE_TIME_AWARD";
    static constexpr std::string_view ACTIVE_TIME_DURATION_KEY = "ACTIVE_TIME_DURATION";
    static constexpr std::string_view ACTIVE_TIME_IDLE_KEY = "ACTIVE_TIME_IDLE";
    static constexpr std::string_view AWARD_COIN_ALERT_LEVEL_KEY = "AWARD_COIN_ALERT_LEVEL";

    static constexpr std::string_view SERVICE_NAME = "UserService";
    static constexpr std::string_view AWARD_METHOD = "awardActiveTimeBonus";
    /// Keys of the active account's local record.
    static constexpr std::string_view USER_DATA_KEY = "userData";
    static constexpr std::string_view LOCALE_KEY = "locale";

    /// The meter's tick, in seconds.
    static constexpr double ACTIVE_TIME_TICK = 1;

    /// Nothing happens until the first load.
    UserModel();
    ~UserModel() override;
    UserModel(const UserModel&) = delete;
    UserModel& operator=(const UserModel&) = delete;

    // Loading.

    /// Builds the record from the object, the default record when there is none, writes it on
    /// mobile and announces it; then, with the award on, (re)starts the active-play meter.
    void loadUserData(const engine::Value& data);

    // Progress.

    /// The highest level with stars; 0 when none.
    int maxCompletedLevel() const;
    /// The level after `maxCompletedLevel` while the catalogue allows it, else that one.
    int nextLevel() const;
    int currentLevel() const { return _currentLevel; }
    void setCurrentLevel(int level) { _currentLevel = level; }
    bool hasFinishedLevel(int level) const;
    int getBestScore(int level) const;
    int getLevelStars(int level) const;
    /// The stars that the count adds over those stored for the level.
    int getStarsWon(int level, int stars) const;
    int getTotalStars() const;
    int getOverallScore() const;
    bool hasOpenedChest(int chestNo) const;
    /// Whether the player has rated the game on this platform.
    bool hasRated() const;

    // The record.

    /// Null until the first load.
    const UserVO* user() const { return _user ? &*_user : nullptr; }
    std::string username() const;
    std::string photoPath() const;
    std::string userPhotoURL() const { return photoPath(); }
    int points() const;
    int xpLevel() const;
    int coins() const;
    int cash() const;
    int value() const;

    // The account.

    /// The id under which calls, requests and the local store work; not the record's own.
    const std::string& userId() const { return _userId; }
    const std::string& password() const { return _password; }
    /// Empty while signed out.
    const std::string& token() const { return _token; }
    const std::string& locale() const { return _locale; }

    // Changes of the record.

    /// Saves the result of `currentLevel`: failed attempts, best score, stars and the prize for
    /// new stars. Always announced and queued, also for a score of 0.
    void saveUserScore(int score, int stars);
    /// False, with no change, when the balance is short; an amount of 0 succeeds with none.
    bool removeCoins(int amount);
    bool removeCash(int amount);
    /// Credits the amount, which may be negative; announced and written, never queued.
    void alterCoins(int delta);
    void alterCash(int delta);
    /// Credits the currency that the name names; any other name changes nothing.
    void alterCurrency(int delta, std::string_view currency);
    /// Pays the chest once; nothing for a chest opened before or unknown to the catalogue.
    std::optional<ChestVO> openChest(int chestNo);
    /// Buys unlock value with `LOCKS_CURRENCY`; false, with no change, when the balance is short.
    bool buyValue(int amount);
    /// Records the rating on this platform and pays the bonus, once a platform.
    bool rateGame();

    // The active-play award.

    using AnswerHandler = engine::Callback<const engine::Value&>;
    /// Asks the server for the award; its answer pays it when it is one.
    void awardActiveTimeBonus(const AnswerHandler& result = nullptr,
                              const AnswerHandler& fault = nullptr);
    /// Empties the meter and lets it run where it may.
    void restartCoinsTimer();
    void stopActiveTimer();
    /// Whole seconds to the next award.
    int activeTimeLeft() const;
    bool activeTimeRunning() const;

    // Credentials and language.

    void setFacebookId(const std::string& id);
    void setPassword(const std::string& password);
    void setToken(const std::string& token);
    void setLocale(const std::string& locale);

    // Sign-in on mobile.

    /// Registers the reactions to the login service, and takes a token it already holds.
    void startSocialLogin();
    /// The sign-in that the player asked for.
    void loginUser();
    /// Asks the login service for the player's own profile, whose answer signs the player in
    /// as a login that the service reported would; when the network returns to a device that
    /// holds a login the game does not know of.
    void requestOwnProfile();
    void logoutUser();
    void requestPublishPermissions(const std::string& permission);
    /// Set from a sign-in or sign-out that the player asked for until it is complete.
    bool isExplicitLogin() const { return _explicitLogin; }

private:
    /// The active-play meter: how full it is, how full it was at the last touch, and its tick.
    struct ActiveMeter {
        explicit ActiveMeter(const engine::Owner* owner) : timer(owner) {}
        double progress = 0;
        double lastActivity = 0;
        engine::Timer timer;
    };

    // Sign-in steps.
    void doLogin(const std::string& facebookId, const std::string& token);
    void onMergeCompleted(const std::string& answer);
    void onLoginFailure();
    void runLogoutSteps();

    void payStarsPrize(int newStars);
    /// The balance that the currency names, or null.
    int* balanceOf(std::string_view currency);
    bool spend(std::string_view currency, int amount, const core::QueuedCall& call);
    /// Announces the record and writes it on mobile.
    void publish();
    void announce();
    void writeRecord();
    void enqueue(const core::QueuedCall& call, engine::Value params);

    /// Makes the meter and its touch listener once, and restarts it.
    void startMeter();
    void onMeterTick();
    void onTouch();
    void resumeMeter();
    /// Off the start screen and online.
    bool mayMeterRun() const;
    /// On the web, or on the map.
    bool showsMeter() const;
    void onAwardAnswer(const engine::Value& answer);
    core::RemoteService& service();

    std::string _userId;
    std::string _password;
    std::string _token;
    std::string _locale;
    int _currentLevel = 0;
    std::optional<UserVO> _user;
    std::optional<ActiveMeter> _meter;
    std::unique_ptr<core::RemoteService> _service;
    bool _explicitLogin = false;
    /// The reactions to the login service are registered once a run.
    bool _watchingLogin = false;
};

} // namespace fendle

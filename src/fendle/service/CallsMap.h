#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Actor.h"
#include "engine/base/Callback.h"
#include "engine/data/Value.h"

namespace fendle {

/// The game's door to everything outside the remoting gateway: the game server's plain
/// endpoints (social data, consumed requests, the language, the share posts), the hosting
/// page's scripts on the web (invitations, gifts, addresses, the like, the permissions), and the
/// statistics with their stream copy and the funnel of a new player's first steps.
///
/// What it promises:
/// - Every request is a fire-and-forget form post under `API_PATH` of `SetupMap`, except
///   `getFBData`, whose answer goes to its caller; a failure is logged and never retried.
/// - At most one share waits for the publish permission, the latest asked for; it is posted
///   as soon as the permission is held, and dropped when the player is not connected.
/// - Statistics are kept in the active account's local record the moment they are reported,
///   and a send takes them out before it posts, so that nothing is sent twice. The stream's
///   credentials are held for the run only, never stored.
/// - Each funnel step is posted at most once a run.
/// - Without a page, the page's functions are not called and its callbacks never come.
class CallsMap : public engine::Actor {
public:
    static constexpr std::string_view PUBLISH_PERMISSION = "publish_actions";
    /// The most ids handed to one invitation or gift request.
    static constexpr std::size_t MAX_FRIENDS = 50;
    /// The player likes the game's page.
    static inline bool hasLiked = false;
    /// Where players manage the games they have let in; the web rating opens it. A setting.
    static inline std::string GAMES_SETTINGS_URL =
        "https://www.facebook.com/settings?tab=applications";

    static constexpr std::string_view APP_STATS_CATEGORY = "appStats";
    static constexpr std::string_view USER_STATS_CATEGORY = "userStats";
    /// The endpoints of the statistics, unset until the loading chain reads them; an unset one
    /// switches its part off.
    static inline std::string STATS_ENDPOINT;
    static inline std::string AWS_INIT_ENDPOINT;
    static inline std::string AWS_RELAY_ENDPOINT;
    static inline bool IS_BROWSER_AWS_COMPAT = false;
    static inline std::string FUNNEL_ENDPOINT;
    static inline std::string CROSS_PROMO_STATS_ENDPOINT;
    /// Of the level being played: a booster was paid for, and the moves left when the goal was
    /// met. The level end reports both.
    static inline bool isBuyer = false;
    static inline int movesLeftAtEnding = 0;

    /// Keys of the active account's local record.
    static constexpr std::string_view PUBLISH_PERMISSION_KEY = "hasPublishPermission";
    static constexpr std::string_view STATS_KEY = "stats";
    static constexpr std::string_view AWS_STATS_KEY = "awsStats";
    static constexpr std::string_view AWS_AUTH_KEY = "awsAuth";

    using TextHandler = engine::Callback<const std::string&>;
    using FaultHandler = engine::Callback<>;

    CallsMap() = default;
    ~CallsMap() override = default;
    CallsMap(const CallsMap&) = delete;
    CallsMap& operator=(const CallsMap&) = delete;

    /// Web only: lets the page call back "permissionsCallback", "likeCallback" and
    /// "awsStatsCallback".
    void registerCallbacks();

    // Endpoints.

    /// The player's friends and pending requests, as the server's JSON text.
    void getFBData(TextHandler result);
    void deleteApprequests(const std::vector<std::string>& requestIds);
    void changeLocale(const std::string& locale);

    // Share posts, while connected.

    void shareLevelComplete(int level, int score, int stars);
    void sharePassFriend(const std::string& friendId, int level);
    void shareUnlockBooster(const std::string& booster);
    void shareUnlockZone(int zone);
    void shareBeatABoss(int level);
    void shareWinBonus(int amount);
    /// Posts at once, and only with the permission held; it never waits.
    void shareHighscore(const std::string& userId, int score);
    /// Posts the waiting share when the permission is held.
    void executePendingOGCalls();
    /// The active account's stored answer when it has one, else this run's.
    bool hasPublishPermission() const;
    void setHasPublishPermission(bool granted);

    // The hosting page.

    void getGrantedPermissions();
    void requestMissingPermissions(const std::string& permission);
    /// The page's answer: the granted permissions, as one text.
    void permissionsCallback(const std::string& permissions);
    /// Without a list the player chooses whom to invite.
    virtual void inviteFriends(std::optional<std::vector<std::string>> userIds = std::nullopt);
    virtual void sendGifts(const std::string& gift, std::vector<std::string> userIds);
    void gotoURL(const std::string& address, bool flag);
    void isUserFan();
    void likeCallback(bool likes);
    virtual void likeMe();
    virtual void rateGame();

    // Statistics.

    /// Completes the data in place and keeps the record for the next send; a copy goes to the
    /// stream under its stream type.
    void addStatsEvent(const std::string& type, engine::Value data,
                       std::string_view category = APP_STATS_CATEGORY);
    /// Without a list, sends what is kept.
    void sendStatsEvents(const engine::Value& list = engine::Value());
    void addAWSStatsEvent(const std::string& type, engine::Value data);
    void sendAWSStatsEvents(const engine::Value& list = engine::Value());
    /// Web only: asks for this run's stream credentials.
    void initAWSStats();
    void awsStatsCallback(const std::string&) {}
    void funnel(const std::string& step);

    /// "one_star", "two_stars", "three_stars", or "" for any other count.
    static std::string starsAchieved(int stars);
    /// The type under which a record goes to the stream; empty for one that does not.
    static std::string streamTypeOf(std::string_view type);
    /// Whether stream credentials are held.
    bool hasStreamCredentials() const { return !_streamCredentials.isUndefined(); }

protected:
    /// "aws" on Amazon devices, else the platform string in lower case.
    static std::string platformKey();
    /// The access token, or "null" while there is none.
    static std::string tokenText();
    static std::string apiAddress(std::string_view path);
    /// A form post whose answer is only logged.
    void post(const std::string& address, const engine::Value& fields);
    /// Calls the page's function when there is a page; arguments go as JSON texts.
    static void callPage(const std::string& function, const std::vector<engine::Value>& arguments);
    /// The first `MAX_FRIENDS` ids.
    static std::vector<std::string> capped(std::vector<std::string> userIds);

private:
    struct PendingShare {
        std::string endpoint;
        engine::Value data;
    };

    void queueShare(std::string_view action, engine::Value fields);
    /// Adds the four fields that every stored record carries.
    void stamp(engine::Value& data) const;
    bool sendsStatistics() const;
    bool keepsStream() const;
    void postToStream(const std::string& records);

    std::vector<PendingShare> _pendingShares;
    bool _hasPublishPermission = false;
    engine::Value _streamCredentials;
    std::set<std::string, std::less<>> _postedSteps;
};

} // namespace fendle

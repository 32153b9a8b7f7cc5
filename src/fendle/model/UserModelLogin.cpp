#include <cstdint>
#include <optional>

#include "core/managers/StorageManager.h"
#include "core/service/ServerQueue.h"
#include "core/utils/StringUtil.h"
#include "engine/data/Json.h"
#include "engine/host/Host.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/ModelCalls.h"
#include "fendle/model/SignInServices.h"
#include "fendle/model/UserModel.h"

// The player's sign-in with the device's login service on mobile, the merge of a guest's
// progress into the account it signs in to, and the sign-out.
//
// A sign-in is one attempt from the profile request to its completion or failure. Its answers
// are dropped once it has ended, so that a late answer of an attempt that timed out or failed
// changes nothing. A guest whose merge was refused, or never asked, is made the active account
// again: nothing of the guest's progress is left behind an account that has not received it.
// Once the merge is asked, though, the server may have made it and removed the guest, so a
// merge whose answer is lost is asked again, and one whose outcome stays unknown is kept in the
// store and asked again at the next sign-in to that account; the guest is not revived then.

namespace fendle {

namespace {

/// The merge answer's status when the guest's progress is now the account's.
constexpr int MERGED = 700;
constexpr std::string_view MERGE_STATISTICS = "mobile_merge";
/// The simulator's sign-in answers after this many seconds, as a real one would.
constexpr double SIMULATED_LOGIN_DELAY = 1;
/// Seconds between the checks that the guest's queued calls have reached the server.
constexpr double GUEST_CALLS_RETRY = 1;
constexpr int MAX_GUEST_CALLS_TRIES = 10;
/// Seconds between the askings of a merge whose answer was lost, and how often it is asked.
constexpr double MERGE_RETRY = 2;
constexpr int MAX_MERGE_TRIES = 3;

enum class MergeOutcome { Merged, Refused, Unknown };

/// The sign-in under way. There is one user model a run; its attempt is kept here, beside the
/// steps that use it.
struct Attempt {
    /// Grows when an attempt starts and when it ends; the answers of another number are stale.
    std::uint64_t number = 0;
    bool isRunning = false;
    /// The guest account that a merge replaced, to be made active again if the merge surely
    /// did not happen.
    std::optional<std::string> guest;
    /// The merge has been asked: from then on only its answers end the attempt.
    bool isMerging = false;
    engine::Scheduled timeout;
};

Attempt& attempt() {
    static Attempt current;
    return current;
}

std::uint64_t beginAttempt() {
    Attempt& running = attempt();
    running.isRunning = true;
    running.isMerging = false;
    running.guest.reset();
    return ++running.number;
}

void endAttempt() {
    Attempt& running = attempt();
    ++running.number;
    running.isRunning = false;
    running.isMerging = false;
    running.guest.reset();
    running.timeout.cancel();
}

bool isCurrent(std::uint64_t number) {
    return attempt().number == number;
}

SignInServices* services() {
    return Context::container().get<SignInServices>();
}

bool isSimulator() {
    return SetupMap::MOBILE_SIMULATOR_TESTING;
}

std::vector<std::string> permissionsOf(std::string_view list) {
    std::vector<std::string> permissions;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        std::string permission = core::StringUtil::trim(list.substr(start, comma - start));
        if (!permission.empty()) {
            permissions.push_back(std::move(permission));
        }
        start = comma + 1;
    }
    return permissions;
}

/// The own profile's id: the answer may be one profile or a list of them, the first being the
/// player's.
std::string profileIdOf(const std::string& answer) {
    const auto read = engine::Json::read(answer);
    if (!read) {
        return {};
    }
    const engine::Value& profiles = (*read)["data"].isList() ? (*read)["data"] : *read;
    const engine::Value& first = profiles.isList() ? profiles[0] : profiles;
    return first["id"].asText();
}

bool isMergedAnswer(const std::string& answer) {
    const auto read = engine::Json::read(answer);
    return read && (*read)["mergeStatus"].asNumber() == MERGED;
}

std::string mergedAnswer() {
    return "{\"mergeStatus\":" + std::to_string(MERGED) + "}";
}

/// The guest whose merge into the account was asked by an earlier sign-in that never heard its
/// outcome.
std::optional<std::string> pendingMergeInto(const std::string& account) {
    const engine::Value pending = Context::storageManager().pendingMerge();
    if (!pending.isObject() || pending["account"].asText() != account ||
        pending["guest"].asText().empty()) {
        return std::nullopt;
    }
    return pending["guest"].asText();
}

void keepPendingMerge(const std::string& guestId, const std::string& account) {
    Context::storageManager().setPendingMerge(
        engine::Value::object({{"guest", guestId}, {"account", account}}));
}

/// Asks the server to merge the guest into the active account. An answer that is lost is asked
/// again: the server answers a merge that it has already made as made.
void askMerge(const engine::Owner* owner, std::uint64_t number, const std::string& guestId,
              const engine::Callback<MergeOutcome>& done, int tries = 1) {
    SignInServices* merging = services();
    if (merging == nullptr) {
        return done(MergeOutcome::Refused);
    }
    merging->mergeGuestToFb(
        guestId,
        {owner, [owner, number, guestId, done, tries](const engine::Result<std::string>& answer) {
             if (!isCurrent(number)) {
                 return;
             }
             if (answer) {
                 return done(isMergedAnswer(*answer) ? MergeOutcome::Merged
                                                     : MergeOutcome::Refused);
             }
             if (answer.failure().kind == engine::Failure::Kind::Unsupported) {
                 return done(MergeOutcome::Refused); // it never left the device
             }
             if (tries >= MAX_MERGE_TRIES) {
                 return done(MergeOutcome::Unknown);
             }
             engine::Clock::current().after(
                 MERGE_RETRY, {owner, [owner, number, guestId, done, tries] {
                                   if (isCurrent(number)) {
                                       askMerge(owner, number, guestId, done, tries + 1);
                                   }
                               }});
         }});
}

using SignIn = engine::Callback<const std::string&, const std::string&>;

/// The reaction to a sign-in of the service: the simulator signs in with its test login; a
/// device reads the own profile first.
void onLoggedIn(const engine::Owner* owner, const SignIn& signIn, const engine::Callback<>& fail) {
    if (attempt().isRunning) {
        return;
    }
    const std::uint64_t number = beginAttempt();
    if (isSimulator()) {
        return signIn(DebugData::USER_ID, DebugData::ACCESS_TOKEN);
    }
    engine::Social& social = engine::Host::current().social();
    social.requestProfile(
        {owner, [signIn, fail, number](const engine::Result<std::string>& profile) {
             if (!isCurrent(number)) {
                 return;
             }
             const std::string id = profile ? profileIdOf(*profile) : "";
             if (id.empty()) {
                 return fail();
             }
             signIn(id, engine::Host::current().social().accessToken());
         }});
}

/// Sends what the guest has queued and waits until the server has it, so that the merge takes
/// the guest's whole progress; fails when it cannot get there.
void sendGuestCalls(const engine::Owner* owner, std::uint64_t number,
                    const engine::Callback<>& sent, const engine::Callback<>& fail, int tries = 0) {
    core::ServerQueue& queue = Context::serverQueue();
    if (!queue.hasCallsInQueue()) {
        return sent();
    }
    if (tries >= MAX_GUEST_CALLS_TRIES) {
        return fail();
    }
    queue.executeCalls({owner, [owner, number, sent, fail, tries](const engine::Value&) {
                            if (!isCurrent(number)) {
                                return;
                            }
                            if (!Context::serverQueue().hasCallsInQueue()) {
                                return sent();
                            }
                            engine::Clock::current().after(
                                GUEST_CALLS_RETRY, {owner, [owner, number, sent, fail, tries] {
                                                        if (isCurrent(number)) {
                                                            sendGuestCalls(owner, number, sent,
                                                                           fail, tries + 1);
                                                        }
                                                    }});
                        }});
}

} // namespace

void UserModel::startSocialLogin() {
    attempt().timeout.cancel();
    attempt() = Attempt();
    engine::Social& social = engine::Host::current().social();
    if (social.isSupported()) {
        social.start(SetupMap::FACEBOOK_APP_ID);
        if (social.isSignedIn()) {
            setToken(social.accessToken());
        }
        if (!_watchingLogin) {
            _watchingLogin = true;
            social.watchSignedIn({this, [this](bool signedIn) {
                                      if (!signedIn) {
                                          return runLogoutSteps();
                                      }
                                      requestOwnProfile();
                                  }});
        }
        // A login that the device kept from an earlier run is no change that the service
        // reports, and the start of a signed-in player waits for it: it goes on from the
        // player's own profile, as after a fresh login.
        if (social.isSignedIn() && !Context::isUnidentified() && !Context::isRegisteredGuest()) {
            requestOwnProfile();
        }
        return;
    }
    if (isSimulator() && !_userId.empty() && _userId != Context::UNIDENTIFIED_ACCOUNT) {
        const auto token =
            Context::storageManager().secret(_userId, core::StorageManager::Secret::Token);
        if (token) {
            setToken(*token);
        }
    }
}

void UserModel::requestOwnProfile() {
    onLoggedIn(
        this,
        {this, [this](const std::string& id, const std::string& token) { doLogin(id, token); }},
        {this, [this] { onLoginFailure(); }});
}

void UserModel::loginUser() {
    Context::dispatcher()->dispatch(OpenPanelEvent::CONNECTING_PANEL);
    _explicitLogin = true;
    Attempt& running = attempt();
    running.timeout.cancel();
    running.timeout = after(SignInServices::LOGIN_TIMEOUT, [this] {
        if (!attempt().isMerging) {
            onLoginFailure();
        }
    });
    const auto reactToLogin = [this] {
        onLoggedIn(
            this,
            {this, [this](const std::string& id, const std::string& token) { doLogin(id, token); }},
            {this, [this] { onLoginFailure(); }});
    };
    engine::Social& social = engine::Host::current().social();
    if (isSimulator()) {
        after(SIMULATED_LOGIN_DELAY, reactToLogin);
    } else if (!social.isSupported()) {
        // Nothing would ever answer: the player hears at once that the sign-in failed.
        after(0, [this] { onLoginFailure(); });
    } else if (social.isSignedIn()) {
        reactToLogin();
    } else {
        social.signIn(permissionsOf(SetupMap::FACEBOOK_PERMISSIONS),
                      {this, [this, reactToLogin](const engine::Status& signedIn) {
                           if (signedIn) {
                               reactToLogin();
                           } else {
                               onLoginFailure();
                           }
                       }});
    }
}

void UserModel::logoutUser() {
    _explicitLogin = true;
    engine::Social& social = engine::Host::current().social();
    if (isSimulator()) {
        runLogoutSteps();
    } else if (social.isSupported()) {
        social.signOut();
    }
}

void UserModel::requestPublishPermissions(const std::string& permission) {
    engine::Social& social = engine::Host::current().social();
    if (!social.isSupported() || !social.isSignedIn()) {
        return;
    }
    social.requestPublishPermission(permission,
                                    {this, [](const engine::Status& granted) {
                                         SignInServices* publish = services();
                                         if (publish == nullptr) {
                                             return;
                                         }
                                         publish->setHasPublishPermission(granted.isOk());
                                         if (granted) {
                                             publish->executePendingOGCalls();
                                         }
                                     }});
}

void UserModel::doLogin(const std::string& facebookId, const std::string& token) {
    if (facebookId.empty() || token.empty()) {
        // A login without an account to sign in to, such as a simulator with no test login.
        return onLoginFailure();
    }
    std::string guestId = _userId;
    // Asked before the account changes, since the guest test reads the active record.
    bool merge = Context::isRegisteredGuest() && maxCompletedLevel() > 0;
    const std::optional<std::string> pending = pendingMergeInto(facebookId);
    if (!merge && pending) {
        guestId = *pending;
        merge = true;
    }
    if (isSimulator() || !merge) {
        setFacebookId(facebookId);
        setToken(token);
        return onMergeCompleted(mergedAnswer());
    }
    const std::uint64_t number = attempt().number;
    const auto mergeNow = [this, facebookId, token, guestId, number,
                           isRetry = pending.has_value()] {
        if (services() == nullptr) {
            return onLoginFailure();
        }
        setFacebookId(facebookId);
        setToken(token);
        // A guest that an earlier merge may already have removed is never revived.
        if (!isRetry) {
            attempt().guest = guestId;
        }
        // From here the merge's own answers decide; the server may be making it.
        attempt().isMerging = true;
        attempt().timeout.cancel();
        if (auto* calls = Context::container().get<ModelCalls>()) {
            calls->addStatsEvent(std::string(MERGE_STATISTICS),
                                 engine::Value::object({{"guestId", guestId}}));
            calls->sendStatsEvents();
        }
        askMerge(this, number, guestId, {this, [this, facebookId, guestId](MergeOutcome outcome) {
                                             if (outcome == MergeOutcome::Merged) {
                                                 Context::storageManager().setPendingMerge(nullptr);
                                                 return onMergeCompleted(mergedAnswer());
                                             }
                                             if (outcome == MergeOutcome::Unknown) {
                                                 attempt().guest.reset();
                                                 keepPendingMerge(guestId, facebookId);
                                             }
                                             onLoginFailure();
                                         }});
    };
    sendGuestCalls(this, number, {this, mergeNow}, {this, [this] { onLoginFailure(); }});
}

void UserModel::onMergeCompleted(const std::string& answer) {
    if (!isMergedAnswer(answer)) {
        return onLoginFailure();
    }
    endAttempt();
    _explicitLogin = false;
    Context::dispatcher()->dispatch(UserEvent::USER_LOGIN);
    if (SignInServices* init = services()) {
        init->loadInitEndpoint();
    }
}

void UserModel::onLoginFailure() {
    if (const auto guest = attempt().guest) {
        setFacebookId(*guest);
    }
    endAttempt();
    Context::dispatcher()->dispatch(UserEvent::USER_LOGIN_FAILED);
    runLogoutSteps();
}

void UserModel::runLogoutSteps() {
    setToken("");
    if (isSimulator()) {
        Context::storageManager().setSecret(_userId, core::StorageManager::Secret::Token, "");
    }
    Context::friendsModel().registerFacebookFriends(nullptr);
    Context::helpersModel().registerMessages(nullptr);
    SignInServices* signIn = services();
    if (signIn != nullptr) {
        signIn->clearFBData();
    }
    if (_explicitLogin) {
        Context::dispatcher()->dispatch(UserEvent::USER_LOGOUT);
    } else if (!Context::isRegisteredGuest() && signIn != nullptr) {
        signIn->loadInitEndpoint();
    }
    _explicitLogin = false;
}

} // namespace fendle

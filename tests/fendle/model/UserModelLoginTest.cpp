/*
 * Tests how UserModel signs a player in and out through a social service, and how a guest's
 * progress is merged into the account. ScriptedSocial and RecordingSignIn keep the sign-in,
 * profile and merge callbacks they are handed, so a test decides when and how each step is
 * answered. Events, server batches, merge requests and account loads are appended to one shared
 * list, order, which lets a test check their sequence across objects. A typical test prepares a
 * guest, offers the service, signs in, answers, and moves time on with host.run.
 */
#include <gmock/gmock.h>

#include "ModelsFixture.h"
#include "core/managers/LangManager.h"
#include "engine/data/Amf0.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/SignInServices.h"
#include "fendle/model/UserModel.h"

namespace fendle {
namespace {

using engine::Value;
using testing::ElementsAre;

constexpr std::string_view GATEWAY = "http://gateway.test/amf";

/// A login service whose answers the test gives, one at a time.
struct ScriptedSocial : engine::Social {
    bool isSupported() const override { return true; }
    void start(const std::string& applicationId) override { startedWith = applicationId; }
    bool isSignedIn() const override { return signedIn; }
    std::string accessToken() const override { return signedIn ? "token-fb" : ""; }
    // Kept because signOut and answerSignIn(true) call it, as do some tests. It must be registered
    // before any of them runs, which is why tests start the social login first.
    void watchSignedIn(engine::Callback<bool> changed) override { watcher = std::move(changed); }
    void signIn(const std::vector<std::string>& asked,
                engine::Callback<const engine::Status&> done) override {
        permissions = asked;
        requests.emplace_back("signIn");
        pendingSignIn = std::move(done);
    }
    void signOut() override {
        requests.emplace_back("signOut");
        // The state drops before the watcher runs, so whoever is told already finds no session and
        // no access token. The watcher is called inside signOut itself, not at a later tick.
        signedIn = false;
        watcher(false);
    }
    void requestPublishPermission(const std::string&,
                                  engine::Callback<const engine::Status&> done) override {
        // Grants at once: a default Status counts as success, so the publish permission test needs
        // no answer step.
        done(engine::Status());
    }
    void requestProfile(engine::Callback<const engine::Result<std::string>&> done) override {
        requests.emplace_back("profile");
        pendingProfile = std::move(done);
    }
    void showAppRequest(const engine::AppRequestDialog&) override {}
    void showPage(const std::string&) override {}

    /// Signs in, and reports it also as a change of state, as a service may.
    void answerSignIn(bool signsIn) {
        // Set before the callback, because accessToken() gives "token-fb" only while signedIn is
        // true and the model may read it as soon as it hears of the success.
        signedIn = signsIn;
        pendingSignIn(signsIn ? engine::Status()
                              : engine::Status({.kind = engine::Failure::Kind::Refused}));
        if (signsIn) {
            watcher(true);
        }
    }
    // The callback is called but not cleared, so a test can also deliver an answer after the model
    // has given up waiting.
    void answerProfile(const std::string& answer) { pendingProfile(answer); }

    std::string startedWith;
    bool signedIn = false;
    std::vector<std::string> permissions;
    std::vector<std::string> requests;
    engine::Callback<bool> watcher;
    engine::Callback<const engine::Status&> pendingSignIn;
    engine::Callback<const engine::Result<std::string>&> pendingProfile;
};

struct RecordingSignIn : SignInServices {
    explicit RecordingSignIn(std::vector<std::string>& order) : order(order) {}
    void mergeGuestToFb(const std::string& guestId,
                        engine::Callback<const engine::Result<std::string>&> done) override {
        order.push_back("merge " + guestId);
        pendingMerge = std::move(done);
    }
    // The id is read at the moment of the call. An entry "init fb1" therefore also proves that the
    // account had been switched before its data was asked for.
    void loadInitEndpoint() override { order.push_back("init " + Context::userModel().userId()); }
    void clearFBData() override { order.emplace_back("clearFBData"); }
    void setHasPublishPermission(bool granted) override { permission = granted; }
    void executePendingOGCalls() override { order.emplace_back("posts"); }

    // A reference to the fixture's list, so entries made here interleave with the events and
    // batches recorded there. The list must outlive this object's use.
    std::vector<std::string>& order;
    engine::Callback<const engine::Result<std::string>&> pendingMerge;
    bool permission = false;
};

struct UserModelLoginTest : ModelsFixture {
    UserModelLoginTest() {
        Context::registerEnvironment(Context::MOBILE_ENVIRONMENT);
        core::RemoteService::SERVICES_GATEWAY = std::string(GATEWAY);
        SetupMap::FACEBOOK_APP_ID = "app";
        // One string with a comma and a space between the names; the service is expected to
        // receive it as two separate names without the space.
        SetupMap::FACEBOOK_PERMISSIONS = "public_profile, user_friends";
        start([this](Context::Container& container) {
            container.add<core::LangManager>(std::make_shared<core::LangManager>());
            container.add<ModelCalls>(calls);
            container.add<SignInServices>(signIn);
            container.add<UserModel>(std::make_shared<UserModel>());
            container.add<FriendsModel>(std::make_shared<FriendsModel>());
            container.add<HelpersModel>(std::make_shared<HelpersModel>());
            container.add<LivesModel>(std::make_shared<LivesModel>());
            container.add<LevelsModel>(std::make_shared<LevelsModel>());
        });
        // Stands in for the game server. It adds one "batch" per HTTP request, however many calls
        // the request carries, and answers the first call with true on its response address.
        host.scriptedHttp().route(std::string(GATEWAY), [this](const engine::HttpRequest& asked) {
            const auto packet = engine::Amf0::readPacket(asked.body);
            const engine::RemotingMessage& call = packet->messages.at(0);
            order.push_back("batch");
            engine::RemotingPacket answer;
            answer.messages.push_back({call.responseUri + "/onResult", "null", true});
            return engine::HttpResponse{.status = 200, .body = *engine::Amf0::writePacket(answer)};
        });
        for (auto type :
             {UserEvent::USER_LOGIN, UserEvent::USER_LOGIN_FAILED, UserEvent::USER_LOGOUT}) {
            // The type is captured by value because the loop variable is gone by the time an event
            // arrives.
            root->addEventListener(type, engine::Owner::forever(),
                                   [this, type] { order.emplace_back(type.name); });
        }
        root->addEventListener(OpenPanelEvent::CONNECTING_PANEL, engine::Owner::forever(),
                               [this] { order.emplace_back("connectingPanel"); });
    }
    // These settings are static and outlive the fixture. Left set, the simulator flag or a test
    // login would change how the next test signs in.
    ~UserModelLoginTest() override {
        SetupMap::MOBILE_SIMULATOR_TESTING = false;
        SetupMap::FACEBOOK_APP_ID.clear();
        DebugData::USER_ID.clear();
        DebugData::ACCESS_TOKEN.clear();
    }

    UserModel& user() { return Context::userModel(); }
    /// A guest account that has finished the levels with stars, active on the device.
    void playAsGuest(const std::string& stars) {
        // The id comes first: it makes guest1 the active account, and the record loaded next then
        // belongs to it. The stars decide later whether there is progress to merge: "[0]" has
        // none, "[3]" has some.
        user().setFacebookId("guest1");
        user().loadUserData(
            json(R"({"userId": "guest1", "username": "Guest_7", "levelStars": )" + stars + "}"));
    }
    void withService() {
        // The service has to be in place before startSocialLogin looks for it. A test that wants a
        // session from an earlier run sets social.signedIn before calling this.
        host.socialService = &social;
        user().startSocialLogin();
    }
    void signInAs(const std::string& facebookId) {
        // Runs the whole path to a known account: ask, accept, profile. The answer built for "fb1"
        // is {"data": [{"id": "fb1"}]}. What follows depends on the guest: a merge, a wait for
        // queued calls, or the login itself.
        user().loginUser();
        social.answerSignIn(true);
        social.answerProfile(R"({"data": [{"id": ")" + facebookId + R"("}]})");
    }

    ScriptedSocial social;
    std::vector<std::string> order;
    std::shared_ptr<RecordingCalls> calls = std::make_shared<RecordingCalls>();
    // Declared after order, which it is constructed from.
    std::shared_ptr<RecordingSignIn> signIn = std::make_shared<RecordingSignIn>(order);
};

TEST_F(UserModelLoginTest, WithoutALoginServiceTheSignInFailsAtOnce) {
    user().setToken("old");
    user().loginUser();
    EXPECT_THAT(order, ElementsAre("connectingPanel"));
    // The panel is announced inside loginUser, but the failure comes only once time moves on, so a
    // listener sees the two apart.
    host.run(0.1);
    EXPECT_THAT(order,
                ElementsAre("connectingPanel", "userLoginFailed", "clearFBData", "userLogout"));
    // The failure also drops a token left from before, so no later call can carry it.
    EXPECT_EQ(user().token(), "");
    EXPECT_FALSE(user().isExplicitLogin());
}

TEST_F(UserModelLoginTest, AGuestWithoutProgressSignsInWithoutAMerge) {
    playAsGuest("[0]");
    withService();
    EXPECT_EQ(social.startedWith, "app");
    signInAs("fb1");
    EXPECT_THAT(social.permissions, ElementsAre("public_profile", "user_friends"));
    // The service reports this sign-in twice, through the callback and through the watcher. The
    // second report must not start a second profile request.
    EXPECT_THAT(social.requests, ElementsAre("signIn", "profile")) << "one profile request";
    EXPECT_THAT(order, ElementsAre("connectingPanel", "userLogin", "init fb1"));
    EXPECT_EQ(user().token(), "token-fb");
    EXPECT_EQ(storage->activeUser(), "fb1");
    // No merge statistic is sent either, since a guest with 0 stars has nothing to merge.
    EXPECT_TRUE(calls->stats.empty());
    EXPECT_FALSE(user().isExplicitLogin());
}

TEST_F(UserModelLoginTest, SignedInToTheServiceAlreadyGoesStraightToTheProfile) {
    // Set before the service is offered, so the start finds an open session: the token is there
    // before loginUser, and no "signIn" is asked.
    social.signedIn = true;
    withService();
    EXPECT_EQ(user().token(), "token-fb");
    user().loginUser();
    EXPECT_THAT(social.requests, ElementsAre("profile"));
    // An answer that is not JSON ends like a refusal, with the same four steps in the same order.
    social.answerProfile("not a profile");
    EXPECT_THAT(order,
                ElementsAre("connectingPanel", "userLoginFailed", "clearFBData", "userLogout"));
}

TEST_F(UserModelLoginTest, AStartWithALoginKeptOnTheDeviceSignsInFromTheProfile) {
    // The kept id is what makes the start ask for the profile by itself. No connecting panel
    // appears, as the player did not ask for this login.
    user().setFacebookId("fb1");
    social.signedIn = true;
    withService();
    EXPECT_THAT(social.requests, ElementsAre("profile"));
    social.answerProfile(R"({"data": [{"id": "fb1"}]})");
    EXPECT_THAT(order, ElementsAre("userLogin", "init fb1"));
    EXPECT_FALSE(user().isExplicitLogin());
}

TEST_F(UserModelLoginTest, AGuestsCallsReachTheServerBeforeItsProgressIsMerged) {
    playAsGuest("[3, 3, 2]");
    // Lets the queue send. The test for calls that cannot be sent leaves this alone, and its call
    // stays queued.
    sendingDisabled = false;
    Context::serverQueue().enqueueCall(core::QueuedCalls::SAVE_USER_DATA, Value::list({3, 900, 2}));
    withService();
    signInAs("fb1");
    EXPECT_THAT(order, ElementsAre("connectingPanel")) << "the merge waits for the guest's calls";
    // Long enough for the queue to send its batch. The order matters: the merge has to find the
    // guest's latest result on the server, so "batch" must stand before "merge guest1".
    host.run(1.5);
    EXPECT_THAT(order, ElementsAre("connectingPanel", "batch", "merge guest1"));
    EXPECT_FALSE(Context::serverQueue().hasCallsInQueue());
    EXPECT_THAT(calls->stats, ElementsAre(R"(mobile_merge{"guestId":"guest1"})"));
    EXPECT_EQ(calls->statsSent, 1);
    // The new account is already active on the device while the merge is still unanswered; a
    // failed merge has to undo this.
    EXPECT_EQ(storage->activeUser(), "fb1");

    // In these tests 700 is the status that completes the merge. The login is announced first and
    // the account's data is asked for after it.
    signIn->pendingMerge(std::string(R"({"mergeStatus": 700})"));
    EXPECT_EQ(order.back(), "init fb1");
    EXPECT_EQ(order[order.size() - 2], "userLogin");
}

TEST_F(UserModelLoginTest, AGuestWhoseCallsCannotBeSentKeepsItsAccount) {
    playAsGuest("[3]");
    Context::serverQueue().enqueueCall(core::QueuedCalls::SAVE_USER_DATA, Value::list({1, 90, 3}));
    withService();
    signInAs("fb1");
    // The queued call never leaves, so the time limit ends the sign-in before a merge is asked.
    // The guest stays active and keeps its unsent call, so its progress is not lost.
    host.run(SignInServices::LOGIN_TIMEOUT);
    EXPECT_THAT(order,
                ElementsAre("connectingPanel", "userLoginFailed", "clearFBData", "userLogout"));
    EXPECT_EQ(storage->activeUser(), "guest1");
    EXPECT_TRUE(Context::serverQueue().hasCallsInQueue());
}

TEST_F(UserModelLoginTest, AFailedMergeMakesTheGuestActiveAgain) {
    playAsGuest("[3, 3, 2]");
    withService();
    signInAs("fb1");
    // Asserted rather than expected, because the next line calls a callback that exists only if
    // the merge was asked.
    ASSERT_EQ(order.back(), "merge guest1");
    signIn->pendingMerge(std::string(R"({"mergeStatus": 500})"));
    EXPECT_THAT(order, ElementsAre("connectingPanel", "merge guest1", "userLoginFailed",
                                   "clearFBData", "userLogout"));
    // By now fb1 had become active, so the model, the store and the registered guest state must
    // all be turned back together.
    EXPECT_EQ(user().userId(), "guest1");
    EXPECT_EQ(storage->activeUser(), "guest1");
    EXPECT_TRUE(Context::isRegisteredGuest());
    EXPECT_EQ(user().token(), "");
}

TEST_F(UserModelLoginTest, AMergeWhoseAnswerIsLostIsAskedAgainAndNeverRevivesTheGuest) {
    using Kind = engine::Failure::Kind;
    // One way for the merge to end: the answers given in turn, the account active afterwards, and
    // whether the store still holds the merge as undecided.
    struct Case {
        const char* what;
        std::vector<engine::Result<std::string>> answers;
        std::string activeAfter;
        bool pendingAfter;
    };
    const auto lost = [] {
        return engine::Result<std::string>(
            engine::Failure{.kind = Kind::Network, .message = "lost"});
    };
    const engine::Result<std::string> merged{std::string(R"({"mergeStatus": 700})")};
    const engine::Result<std::string> refused{std::string(R"({"mergeStatus": 404})")};
    const engine::Result<std::string> notSent{
        engine::Failure{.kind = Kind::Unsupported, .message = ""}};
    // A lost answer leaves open whether the server merged, so it is asked again, up to three times
    // in one sign-in. A plain refusal or a request that never left settles it and brings the guest
    // back. After three losses fb1 stays active and the merge is kept as pending.
    const Case cases[] = {
        {"lost, then merged", {lost(), merged}, "fb1", false},
        {"lost, then refused", {lost(), refused}, "guest1", false},
        {"lost each time", {lost(), lost(), lost()}, "fb1", true},
        {"never sent", {notSent}, "guest1", false},
    };
    for (const Case& each : cases) {
        // The cases share one fixture, so the list and the pending merge of the case before are
        // cleared first.
        order.clear();
        storage->setPendingMerge(nullptr);
        playAsGuest("[3, 3, 2]");
        withService();
        signInAs("fb1");
        // The sign-in's time limit no longer applies once the merge is asked, nor that of a
        // sign-in asked again meanwhile.
        host.run(SignInServices::LOGIN_TIMEOUT + 1);
        user().loginUser();
        host.run(SignInServices::LOGIN_TIMEOUT + 1);
        // A failure by time limit would have put "userLogout" last. The panel entry comes from the
        // second loginUser and is removed so that "merge guest1" is last again.
        ASSERT_EQ(order.back(), "connectingPanel") << each.what;
        order.pop_back();
        for (const engine::Result<std::string>& answer : each.answers) {
            ASSERT_EQ(order.back(), "merge guest1") << each.what;
            // Taken off so that the check in the next round can pass only if the merge was asked
            // anew.
            order.pop_back();
            // Moved out before the call, since answering may lead to a new request that stores its
            // own callback in the same field.
            auto answered = std::move(signIn->pendingMerge);
            answered(answer);
            // Gives the model time to ask again after a lost answer.
            host.run(3);
        }
        EXPECT_EQ(user().userId(), each.activeAfter) << each.what;
        EXPECT_EQ(storage->activeUser(), each.activeAfter) << each.what;
        // Only the merged case ends with loading fb1. The pending case also stays on fb1 but ends
        // signed out.
        EXPECT_EQ(order.back(),
                  each.activeAfter == "fb1" && !each.pendingAfter ? "init fb1" : "userLogout")
            << each.what;
        const engine::Value pending = storage->pendingMerge();
        EXPECT_EQ(pending.isObject(), each.pendingAfter) << each.what;
        if (each.pendingAfter) {
            EXPECT_EQ(pending["guest"].asText(), "guest1");
            // The next sign-in to the account asks for the merge again, and a refusal then
            // keeps it in doubt rather than reviving the guest.
            signInAs("fb1");
            ASSERT_EQ(order.back(), "merge guest1");
            signIn->pendingMerge(refused);
            EXPECT_EQ(user().userId(), "fb1");
            EXPECT_TRUE(storage->pendingMerge().isObject());
            signInAs("fb1");
            signIn->pendingMerge(merged);
            EXPECT_EQ(order.back(), "init fb1");
            EXPECT_FALSE(storage->pendingMerge().isObject());
        }
    }
}

TEST_F(UserModelLoginTest, ASignInWithoutAnAnswerFailsInTimeAndItsLateAnswerChangesNothing) {
    playAsGuest("[0]");
    withService();
    user().loginUser();
    social.answerSignIn(true);
    // The limit spans the whole sign-in: the service has accepted, and the profile is what is
    // missing. One second before the limit nothing has failed; the next run ends one second past
    // it.
    host.run(SignInServices::LOGIN_TIMEOUT - 1);
    EXPECT_THAT(order, ElementsAre("connectingPanel"));
    host.run(2);
    EXPECT_THAT(order,
                ElementsAre("connectingPanel", "userLoginFailed", "clearFBData", "userLogout"));
    // Reaches the callback of the sign-in that was given up. Four entries and guest1 still active
    // show that it is ignored.
    social.answerProfile(R"({"id": "fb1"})");
    EXPECT_EQ(order.size(), 4u);
    EXPECT_EQ(user().userId(), "guest1");
}

TEST_F(UserModelLoginTest, ACancelledSignInFailsAndSignsOut) {
    withService();
    user().setToken("old");
    user().loginUser();
    // A refusal does not call the watcher, so this failure comes from the sign-in callback alone.
    social.answerSignIn(false);
    EXPECT_THAT(order,
                ElementsAre("connectingPanel", "userLoginFailed", "clearFBData", "userLogout"));
    EXPECT_EQ(user().token(), "");
}

TEST_F(UserModelLoginTest, ASignOutThatNobodyAskedForReadsTheAccountAgainUnlessItIsAGuest) {
    user().setFacebookId("fb1");
    user().loadUserData(json(R"({"username": "Ann"})"));
    withService();
    // The service reports a lost session although logoutUser was not called. The Facebook data is
    // cleared and fb1 is loaded again, without a userLogout event.
    social.watcher(false);
    EXPECT_THAT(order, ElementsAre("clearFBData", "init fb1"));

    order.clear();
    playAsGuest("[1]");
    social.watcher(false);
    EXPECT_THAT(order, ElementsAre("clearFBData"));

    order.clear();
    // The scripted signOut calls the watcher during this call, yet the data is cleared once and
    // userLogout follows: a requested sign-out is not handled a second time as an unexpected one.
    user().logoutUser();
    EXPECT_THAT(social.requests, ElementsAre("signOut"));
    EXPECT_THAT(order, ElementsAre("clearFBData", "userLogout"));
}

TEST_F(UserModelLoginTest, TheSimulatorSignsInWithItsTestLoginAndNeverMerges) {
    SetupMap::MOBILE_SIMULATOR_TESTING = true;
    DebugData::USER_ID = "test-user";
    DebugData::ACCESS_TOKEN = "test-token";
    playAsGuest("[3, 3]");
    // No service is offered here; the simulator flag alone selects the test login.
    user().startSocialLogin();
    user().loginUser();
    // The simulated answer arrives between 0.9 and 1.1 seconds. The guest has stars on two levels,
    // and still no "merge guest1" appears.
    host.run(0.9);
    EXPECT_THAT(order, ElementsAre("connectingPanel"));
    host.run(0.2);
    EXPECT_THAT(order, ElementsAre("connectingPanel", "userLogin", "init test-user"));
    EXPECT_EQ(user().token(), "test-token");
}

TEST_F(UserModelLoginTest, TheSimulatorWithoutATestLoginFailsToSignIn) {
    SetupMap::MOBILE_SIMULATOR_TESTING = true;
    playAsGuest("[3, 3]");
    user().startSocialLogin();
    user().loginUser();
    // The same delay passes before the failure, after which the guest is still the registered,
    // active player.
    host.run(1.1);
    EXPECT_THAT(order,
                ElementsAre("connectingPanel", "userLoginFailed", "clearFBData", "userLogout"));
    EXPECT_EQ(user().userId(), "guest1");
    EXPECT_TRUE(Context::isRegisteredGuest());
}

TEST_F(UserModelLoginTest, AGrantedPublishPermissionSendsTheWaitingPosts) {
    withService();
    // The scripted service would grant this at once, so a false permission shows that the model
    // did not accept a grant without a session.
    user().requestPublishPermissions("publish_actions");
    EXPECT_FALSE(signIn->permission) << "not signed in to the service";
    social.signedIn = true;
    user().requestPublishPermissions("publish_actions");
    EXPECT_TRUE(signIn->permission);
    // A single "posts" entry: the first request released nothing.
    EXPECT_THAT(order, ElementsAre("posts"));
}

} // namespace
} // namespace fendle

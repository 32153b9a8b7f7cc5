/*
 * Checks when the daily bonus or the deal opens by itself, what the bonuses amount to and what a
 * spin costs. The fixture starts the models with a known player who has 100 coins, and records the
 * panels that the model asks for on the root. Spins go through a scripted gateway, so a test sets
 * the answer first, calls `spinSlots` and then runs the host for the reply to arrive. Much of the
 * setup is static state shared by the whole process, which the fixture sets before the models
 * start and puts back at the end.
 */
#include <gmock/gmock.h>

#include "ModelsFixture.h"
#include "core/managers/LangManager.h"
#include "core/managers/PopUpManager.h"
#include "engine/data/Amf0.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/DailyBonusModel.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/model/ViewLinks.h"

namespace fendle {
namespace {

using engine::Value;
using testing::ElementsAre;

constexpr std::string_view GATEWAY = "http://gateway.test/amf";

struct DailyBonusModelTest : ModelsFixture {
    // The statics are set before `start`, so the models meet these values from their first moment.
    // The spin costs 15 coins here, and both deal switches are on so that a refused daily bonus
    // has something to fall back on.
    DailyBonusModelTest() {
        core::RemoteService::SERVICES_GATEWAY = std::string(GATEWAY);
        DailyBonusModel::SPIN_COST = 15;
        DailyBonusModel::SPIN_COST_CURRENCY = "coins";
        SetupMap::DEAL_ALLOWED = true;
        SetupMap::SHOW_DEAL_POPUP = true;
        // The model asks this hook whether the deal has been shown, and the deal listener below
        // sets the flag. Together they stand for the view, and without that feedback a second try
        // could open the deal again.
        ViewLinks::wasDealShownAutomatically = [this] { return dealShown; };
        start([this](Context::Container& container) {
            container.add<core::LangManager>(std::make_shared<core::LangManager>());
            container.add<core::PopUpManager>(std::make_shared<core::PopUpManager>(root.get()));
            container.add<UserModel>(std::make_shared<UserModel>());
            container.add<LevelsModel>(std::make_shared<LevelsModel>());
            container.add<FriendsModel>(std::make_shared<FriendsModel>());
            container.add<TutorialsModel>(std::make_shared<TutorialsModel>());
            container.add<DailyBonusModel>(std::make_shared<DailyBonusModel>());
        });
        // A known player id is needed for the daily bonus to open by itself; one test replaces it
        // with the unidentified account to see the deal come instead.
        Context::userModel().setFacebookId("player");
        Context::userModel().loadUserData(json(R"({"coins": 100})"));
        root->addEventListener(OpenPanelEvent::DAILY_BONUS_PANEL, engine::Owner::forever(),
                               [this] { opened.emplace_back("dailyBonusPanel"); });
        root->addEventListener(OpenPanelEvent::DEALS_PANEL, engine::Owner::forever(),
                               [this](const OpenPanelEvent& event) {
                                   // Checked inside the listener, so that every deal opened in
                                   // these tests has to be marked as opened by itself.
                                   EXPECT_TRUE(event.initObj["shownAutomatically"].asBool());
                                   opened.emplace_back("dealsPanel");
                                   dealShown = true;
                               });
    }
    // Later tests in the same process would otherwise inherit these statics. The deal hook
    // captures `this`, so it has to be replaced before the fixture is gone.
    ~DailyBonusModelTest() override {
        DailyBonusModel::loadSettings(Value::object());
        DailyBonusModel::SPIN_COST_CURRENCY = "cash";
        SetupMap::DEAL_ALLOWED = false;
        SetupMap::SHOW_DEAL_POPUP = false;
        ViewLinks::isDailyBonusEnabled = [] { return false; };
        ViewLinks::wasDealShownAutomatically = [] { return false; };
    }

    DailyBonusModel& bonus() { return Context::dailyBonusModel(); }

    /// The gateway answers every spin with the prize, and keeps whether each was paid.
    void answerSpinsWith(const std::string& prize) {
        // The route decodes the AMF packet, takes the first argument of its first message as the
        // paid flag, and addresses the reply to that message's `responseUri` with "/onResult",
        // which is how a remoting client matches a result to its call.
        host.scriptedHttp().route(std::string(GATEWAY), [this,
                                                         prize](const engine::HttpRequest& asked) {
            const auto packet = engine::Amf0::readPacket(asked.body);
            const engine::RemotingMessage& call = packet->messages.at(0);
            paidSpins.push_back(call.body[0].asBool());
            engine::RemotingPacket answer;
            answer.messages.push_back({call.responseUri + "/onResult", "null", prize});
            return engine::HttpResponse{.status = 200, .body = *engine::Amf0::writePacket(answer)};
        });
    }

    std::vector<std::string> opened;
    // One entry for each spin that reached the gateway, true where the player paid.
    std::vector<bool> paidSpins;
    bool dealShown = false;
};

// The free spin would qualify, but the feature is off, so the first try opens the deal. The second
// opens nothing, because the listener has marked the deal as shown.
TEST_F(DailyBonusModelTest, WithTheDailyBonusOffOpensOnlyTheDealAndOnlyOnce) {
    bonus().loadDailyBonus(json(R"({"freeSpin": true, "returnDays": 2})"));
    bonus().tryDailyBonus();
    bonus().tryDailyBonus();
    EXPECT_THAT(opened, ElementsAre("dealsPanel"));
}

// The first try opens the daily bonus and sets `shownAutomatically`; the second finds that set and
// moves on to the deal, though the free spin is still unused.
TEST_F(DailyBonusModelTest, OpensTheDailyBonusByItselfOnceARun) {
    ViewLinks::isDailyBonusEnabled = [] { return true; };
    bonus().loadDailyBonus(json(R"({"freeSpin": true, "returnDays": 2})"));
    bonus().tryDailyBonus();
    EXPECT_TRUE(bonus().shownAutomatically());
    bonus().tryDailyBonus();
    EXPECT_THAT(opened, ElementsAre("dailyBonusPanel", "dealsPanel"));
}

TEST_F(DailyBonusModelTest, WithoutAFreeSpinOrForAnUnknownPlayerOffersTheDealInstead) {
    ViewLinks::isDailyBonusEnabled = [] { return true; };
    // Null data still counts as loaded, with no free spin, so the model does not go on waiting for
    // an answer.
    bonus().loadDailyBonus(Value());
    EXPECT_TRUE(bonus().loaded());
    EXPECT_FALSE(bonus().freeSpin());
    bonus().tryDailyBonus();
    EXPECT_THAT(opened, ElementsAre("dealsPanel"));

    // Both records are cleared to let the deal open again. This time the free spin is there, and
    // only the unidentified account keeps the daily bonus shut.
    opened.clear();
    dealShown = false;
    bonus().loadDailyBonus(json(R"({"freeSpin": true})"));
    Context::userModel().setFacebookId(std::string(Context::UNIDENTIFIED_ACCOUNT));
    bonus().tryDailyBonus();
    EXPECT_THAT(opened, ElementsAre("dealsPanel"));
}

// `returnDays` counts from 1 into the table of five: day 3 pays the third entry, 30, while 0 and 6
// fall outside it and pay nothing.
TEST_F(DailyBonusModelTest, BonusesFollowTheTablesAndTheFriends) {
    DailyBonusModel::loadSettings(json(R"({"payTable": [{"prize": 5, "combination": [1, 1, 1]}],
        "returnDays": [10, 20, 30, 40, 50], "friendBonus": 10, "maxFriendsBonus": 50,
        "spinCost": 15})"));
    bonus().loadDailyBonus(json(R"({"freeSpin": false, "returnDays": 3})"));
    EXPECT_EQ(bonus().returnBonus(), 30);
    bonus().loadDailyBonus(json(R"({"returnDays": 0})"));
    EXPECT_EQ(bonus().returnBonus(), 0);
    bonus().loadDailyBonus(json(R"({"returnDays": 6})"));
    EXPECT_EQ(bonus().returnBonus(), 0);

    // Each friend is worth 10, so two give 20. The second load adds five to those two, and the 70
    // that seven would earn is held at the maximum of 50.
    Context::friendsModel().loadGameFriends(json(R"([{"userId": "1"}, {"userId": "2"}])"));
    EXPECT_EQ(bonus().friendsBonus(), 20);
    Context::friendsModel().loadGameFriends(json(
        R"([{"userId": "3"}, {"userId": "4"}, {"userId": "5"}, {"userId": "6"}, {"userId": "7"}])"));
    EXPECT_EQ(bonus().friendsBonus(), 50);
}

// The first spin uses up the free one and leaves the 100 coins alone. The second is sent as paid
// and takes 15, leaving 85. The gateway's text "25" reaches the handler as it is and is read as a
// number by `spinBonus`.
TEST_F(DailyBonusModelTest, TheFreeSpinCostsNothingAndAPaidOneCostsTheSpin) {
    bonus().loadDailyBonus(json(R"({"freeSpin": true})"));
    answerSpinsWith("25");
    std::vector<std::string> answers;
    const auto heard = [&](const Value& answer) { answers.push_back(answer.asText()); };
    const engine::Owner* owner = engine::Owner::forever();
    bonus().spinSlots({owner, heard});
    // The answer arrives only while the host runs, so the expectations have to come after this.
    host.run(0.1);
    EXPECT_EQ(bonus().spinBonus(), 25);
    EXPECT_FALSE(bonus().freeSpin());
    EXPECT_EQ(Context::userModel().coins(), 100);

    bonus().spinSlots({owner, heard});
    host.run(0.1);
    EXPECT_THAT(paidSpins, ElementsAre(false, true));
    EXPECT_THAT(answers, ElementsAre("25", "25"));
    EXPECT_EQ(Context::userModel().coins(), 85);
}

// The request itself fails, so no answer arrives. The free spin must survive that, or the player
// would lose it without a prize.
TEST_F(DailyBonusModelTest, AFailedSpinReachesOnlyTheFaultHandlerAndChangesNothing) {
    bonus().loadDailyBonus(json(R"({"freeSpin": true})"));
    host.scriptedHttp().setFaults({.failing = true});
    int results = 0;
    int faults = 0;
    const engine::Owner* owner = engine::Owner::forever();
    bonus().spinSlots({owner, [&] { ++results; }}, {owner, [&] { ++faults; }});
    host.run(0.1);
    EXPECT_EQ(results, 0);
    EXPECT_EQ(faults, 1);
    EXPECT_TRUE(bonus().freeSpin());
}

} // namespace
} // namespace fendle

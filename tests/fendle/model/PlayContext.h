/*
 * Assembles the game's models around a headless host, so that tests can drive real model code and
 * read its reports from plain lists. The constructor opens the store, hands a container of models
 * to a Context and then registers the tuning. The accessors find the models through Context's
 * static getters, so a test calls them while the object is alive. The environment, the tuning and
 * two model settings are static as well, which is why the destructor has to put some of them back.
 * The store and the recorder are shared with the container, so a test inspects the same objects
 * that the models write to.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/SoundsManager.h"
#include "core/managers/StorageManager.h"
#include "core/service/ServerQueue.h"
#include "core/service/StoreAccounts.h"
#include "engine/base/Object.h"
#include "engine/data/Json.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "fendle/Context.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/ModelCalls.h"
#include "fendle/model/UserModel.h"
#include "hosts/headless/HeadlessHost.h"

namespace fendle {

/// Keeps what the models report, and answers as a player who likes nothing yet.
class ReportedCalls : public ModelCalls {
public:
    struct Record {
        std::string type;
        engine::Value data;
    };

    // Records stay in the order of the calls; statTypes() and statOf() both rely on that.
    void addStatsEvent(const std::string& type, engine::Value data) override {
        stats.push_back({type, std::move(data)});
    }
    // Only counts. The kept records are not emptied, so a test can still read them after a send.
    void sendStatsEvents() override { ++sends; }
    void funnel(const std::string& step) override { funnelSteps.push_back(step); }
    bool isBuyer() const override { return buyer; }
    void setIsBuyer(bool isBuyer) override { buyer = isBuyer; }
    int movesLeftAtEnding() const override { return movesAtEnding; }
    void setMovesLeftAtEnding(int moves) override { movesAtEnding = moves; }
    bool hasLiked() const override { return liked; }
    // Kept as one text to compare easily: user "ann" with 1200 points becomes "ann:1200".
    void shareHighscore(const std::string& userId, int score) override {
        shared.push_back(userId + ":" + std::to_string(score));
    }
    void deleteApprequests(const std::vector<std::string>& requestIds) override {
        deleted.insert(deleted.end(), requestIds.begin(), requestIds.end());
    }
    // One entry for each friend: the gift "life" for "a" and "b" is kept as "life>a" and "life>b".
    // An empty list of friends leaves no trace.
    void sendGifts(const std::string& gift, const std::vector<std::string>& friendIds) override {
        for (const std::string& id : friendIds) {
            gifts.push_back(gift + ">" + id);
        }
    }

    /// The types of the records kept, in order.
    std::vector<std::string> statTypes() const {
        std::vector<std::string> types;
        for (const Record& record : stats) {
            types.push_back(record.type);
        }
        return types;
    }
    /// The data of the last record of the type; undefined when there is none.
    engine::Value statOf(std::string_view type) const {
        // Goes backwards, so the latest record wins when a type was reported more than once.
        for (auto record = stats.rbegin(); record != stats.rend(); ++record) {
            if (record->type == type) {
                return record->data;
            }
        }
        return {};
    }

    std::vector<Record> stats;
    int sends = 0;
    std::vector<std::string> funnelSteps;
    bool buyer = false;
    int movesAtEnding = 0;
    // Has no setter in the interface part above, so a test writes the field itself to play a
    // player who has liked.
    bool liked = false;
    std::vector<std::string> shared;
    std::vector<std::string> deleted;
    std::vector<std::string> gifts;
};

/// The models of play in a context of their own on a headless host: the account, the catalogue,
/// lives, boosters, friends and the game, with the store in memory, a queue that sends nothing
/// and recorded reports.
class PlayContext {
public:
    static constexpr std::string_view CONFIG = R"({
        "STARS_PRIZE": [10, 25, 50], "FREE_LIFE_TIME": 600, "MAX_LIVES_SLOTS": 8,
        "MAX_GIFT_AMOUNT": 3, "RATE_PANEL_LEVELS": [4], "LIKE_PANEL_LEVELS": 5,
        "INVITE_FRIENDS_LEVELS": [6], "ZONE_UNLOCK_LEVELS": [3, 8], "SEND_LIFE_COOLDOWN": 24})";

    /// `more` registers what a test needs beyond the models.
    explicit PlayContext(bool mobile = false, const Context::InstanceMap& more = {}) {
        // Set before the context and the models are made, so that the mobile environment is
        // already in place for whatever they read while being built.
        if (mobile) {
            Context::registerEnvironment(Context::MOBILE_ENVIRONMENT);
        }
        store->open();
        // The callback holds `more` by reference, and the default argument is a temporary, so it
        // may run only while this constructor does.
        _context = std::make_unique<Context>(*root, [this, &more](Context::Container& container) {
            container.add<core::AssetsManager>(std::make_shared<core::AssetsManager>());
            container.add<core::StorageManager>(store);
            container.add<core::SoundsManager>(std::make_shared<core::SoundsManager>());
            container.add<core::LangManager>(std::make_shared<core::LangManager>());
            container.add<core::ServerQueue>(std::make_shared<core::ServerQueue>(_accounts));
            container.add<ModelCalls>(calls);
            container.add<UserModel>(std::make_shared<UserModel>());
            container.add<FriendsModel>(std::make_shared<FriendsModel>());
            container.add<HelpersModel>(std::make_shared<HelpersModel>());
            container.add<LivesModel>(std::make_shared<LivesModel>());
            container.add<LevelsModel>(std::make_shared<LevelsModel>());
            container.add<GameModel>(std::make_shared<GameModel>());
            // The default is empty and must not be called. A given one runs last, after the models
            // have been added.
            if (more) {
                more(container);
            }
        });
        setConfig(CONFIG);
    }
    ~PlayContext() {
        // The context goes first, while the host, the root, the store and the accounts that it was
        // built on still exist.
        _context.reset();
        // These values are static and outlive the object; left as they are, they would leak into
        // the next test.
        Context::registerEnvironment("");
        GameModel::SCORING = nullptr;
        HelpersModel::COOLDOWNS.clear();
    }
    PlayContext(const PlayContext&) = delete;
    PlayContext& operator=(const PlayContext&) = delete;

    static engine::Value json(std::string_view text) {
        // Text that does not parse becomes an undefined value instead of an error, so a slip in a
        // test's JSON shows up later as missing data.
        auto value = engine::Json::read(text);
        return value ? *value : engine::Value();
    }
    void setConfig(std::string_view text) { Context::registerConfig(json(text)); }

    UserModel& user() { return Context::userModel(); }
    LevelsModel& levels() { return Context::levelsModel(); }
    LivesModel& lives() { return Context::livesModel(); }
    HelpersModel& helpers() { return Context::helpersModel(); }
    GameModel& game() { return Context::gameModel(); }

    /// The queued calls as "method(arguments)", in order.
    std::vector<std::string> queued() {
        std::vector<std::string> names;
        for (const engine::Value& call : Context::serverQueue().calls().items()) {
            // The brackets come from the JSON of the parameters: a call of
            // "ProfileService.awardTrophy" with the list [4] reads
            // "ProfileService.awardTrophy[4]".
            names.push_back(call["method"].asText() + *engine::Json::write(call["params"]));
        }
        return names;
    }
    /// The active account's local record.
    engine::Value record() { return store->getUserData(); }

    hosts::HeadlessHost host;
    engine::Ref<engine::Sprite> root = engine::make<engine::Sprite>();
    std::shared_ptr<core::StorageManager> store = std::make_shared<core::StorageManager>("");
    std::shared_ptr<ReportedCalls> calls = std::make_shared<ReportedCalls>();

private:
    // Built from *store, so it must stay declared below `store`: members are made from top to
    // bottom and destroyed the other way round.
    core::StoreAccounts _accounts{*store, [] { return true; }};
    std::unique_ptr<Context> _context;
};

} // namespace fendle

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/managers/LangManager.h"
#include "core/managers/StorageManager.h"
#include "core/service/ServerQueue.h"
#include "core/service/StoreAccounts.h"
#include "engine/base/Object.h"
#include "engine/data/Json.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "fendle/Context.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"
#include "hosts/headless/HeadlessHost.h"

namespace fendle {

/// The account and the catalogue in a context of their own, on a headless host, with the store
/// in memory and a queue that sends nothing, so that a test reads what was queued.
class ModelContext {
public:
    /// The tuning that the models read, as a first zone of levels has it.
    static constexpr std::string_view CONFIG = R"({
        "STARS_PRIZE": [10, 25, 50], "CURRENCY_VALUE": 2, "RATE_PANEL_BONUS": 30,
        "ACTIVE_TIME_AWARD": 0, "ACTIVE_TIME_DURATION": 60, "ACTIVE_TIME_IDLE": 10,
        "AWARD_COIN_ALERT_LEVEL": 5})";

    explicit ModelContext(bool mobile = false) {
        if (mobile) {
            Context::registerEnvironment(Context::MOBILE_ENVIRONMENT);
        }
        store->open();
        _context = std::make_unique<Context>(*root, [this](Context::Container& container) {
            container.add<core::LangManager>(std::make_shared<core::LangManager>());
            container.add<core::StorageManager>(store);
            container.add<core::ServerQueue>(std::make_shared<core::ServerQueue>(_accounts));
            container.add<UserModel>(std::make_shared<UserModel>());
            container.add<LevelsModel>(std::make_shared<LevelsModel>());
        });
        setConfig(CONFIG);
    }
    ~ModelContext() {
        _context.reset();
        Context::registerEnvironment("");
    }

    static engine::Value json(std::string_view text) {
        auto value = engine::Json::read(text);
        return value ? *value : engine::Value();
    }
    void setConfig(std::string_view text) { Context::registerConfig(json(text)); }

    UserModel& user() { return Context::userModel(); }
    LevelsModel& levels() { return Context::levelsModel(); }

    /// The queued calls as "method(arguments)", in order.
    std::vector<std::string> queued() {
        std::vector<std::string> calls;
        for (const engine::Value& call : Context::serverQueue().calls().items()) {
            calls.push_back(call["method"].asText() + *engine::Json::write(call["params"]));
        }
        return calls;
    }

    hosts::HeadlessHost host;
    engine::Ref<engine::Sprite> root = engine::make<engine::Sprite>();
    std::shared_ptr<core::StorageManager> store = std::make_shared<core::StorageManager>("");
    /// Whether the queue may send; it may not, unless a test says so.
    bool sendingDisabled = true;

private:
    core::StoreAccounts _accounts{*store, [this] { return sendingDisabled; }};
    std::unique_ptr<Context> _context;
};

} // namespace fendle

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/managers/StorageManager.h"
#include "core/service/ServerQueue.h"
#include "core/service/StoreAccounts.h"
#include "engine/base/Object.h"
#include "engine/data/Json.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "fendle/Context.h"
#include "fendle/model/ModelCalls.h"
#include "hosts/headless/HeadlessHost.h"

namespace fendle {

/// The endpoints as the models see them, keeping what they are asked.
struct RecordingCalls : ModelCalls {
    void addStatsEvent(const std::string& type, engine::Value data) override {
        stats.push_back(type + *engine::Json::write(data));
    }
    void sendStatsEvents() override { ++statsSent; }
    void funnel(const std::string& step) override { funnels.push_back(step); }
    bool isBuyer() const override { return false; }
    void setIsBuyer(bool) override {}
    int movesLeftAtEnding() const override { return 0; }
    void setMovesLeftAtEnding(int) override {}
    bool hasLiked() const override { return false; }
    void shareHighscore(const std::string&, int) override {}
    void deleteApprequests(const std::vector<std::string>&) override {}
    void sendGifts(const std::string& gift, const std::vector<std::string>& friendIds) override {
        std::string sent = gift + ":";
        for (const std::string& id : friendIds) {
            sent += " " + id;
        }
        gifts.push_back(sent);
    }

    std::vector<std::string> stats;
    int statsSent = 0;
    std::vector<std::string> funnels;
    std::vector<std::string> gifts;
};

/// The headless host, with a login service that a test may put in place of the absent one.
struct TestHost : hosts::HeadlessHost {
    engine::Social& social() override {
        return socialService != nullptr ? *socialService : HeadlessHost::social();
    }
    engine::Social* socialService = nullptr;
};

/// A small game for the tests of one model: a headless host, a root, a store in memory, a call
/// queue that keeps what it is given, and a context with whatever else the test registers.
struct ModelsFixture : testing::Test {
    ~ModelsFixture() override { stop(); }

    /// Makes the context; `more` registers what the model under test reaches.
    void start(const Context::InstanceMap& more = {}) {
        storage->open();
        context = std::make_unique<Context>(*root, [&](Context::Container& container) {
            container.add<core::StorageManager>(storage);
            container.add<core::ServerQueue>(queue);
            if (more) {
                more(container);
            }
        });
    }
    static engine::Value json(std::string_view text) {
        auto value = engine::Json::read(text);
        EXPECT_TRUE(value) << text;
        return value ? *value : engine::Value();
    }

    void stop() {
        context.reset();
        Context::registerEnvironment("");
    }

    /// Each queued call as "Service.method".
    std::vector<std::string> queuedCalls() const {
        std::vector<std::string> names;
        for (const engine::Value& call : queue->calls().items()) {
            names.push_back(call["service"].asText() + "." + call["method"].asText());
        }
        return names;
    }
    engine::Value queuedParams(std::size_t index) const { return queue->calls()[index]["params"]; }

    TestHost host;
    engine::Tweener tweener;
    engine::Ref<engine::Sprite> root = engine::make<engine::Sprite>();
    std::shared_ptr<core::StorageManager> storage = std::make_shared<core::StorageManager>("");
    /// Nothing is sent unless a test says so: the calls stay in the queue for it to read.
    bool sendingDisabled = true;
    core::StoreAccounts accounts{*storage, [this] { return sendingDisabled; }};
    std::shared_ptr<core::ServerQueue> queue = std::make_shared<core::ServerQueue>(accounts);
    std::unique_ptr<Context> context;
};

} // namespace fendle

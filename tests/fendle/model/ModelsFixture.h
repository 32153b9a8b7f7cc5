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
#include "engine/scene/DisplayObjectContainer.h"
#include "fendle/Context.h"
#include "hosts/headless/HeadlessHost.h"

namespace fendle {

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

    hosts::HeadlessHost host;
    engine::Ref<engine::Sprite> root = engine::make<engine::Sprite>();
    std::shared_ptr<core::StorageManager> storage = std::make_shared<core::StorageManager>("");
    // Nothing is sent: the calls stay in the queue for the test to read.
    core::StoreAccounts accounts{*storage, [] { return true; }};
    std::shared_ptr<core::ServerQueue> queue = std::make_shared<core::ServerQueue>(accounts);
    std::unique_ptr<Context> context;
};

} // namespace fendle

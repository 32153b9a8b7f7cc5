#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/managers/LangManager.h"
#include "core/managers/LayersManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/managers/StorageManager.h"
#include "core/service/ServerQueue.h"
#include "core/service/StoreAccounts.h"
#include "core/ui/Panel.h"
#include "fendle/ShellContext.h"
#include "fendle/controller/EventsMap.h"
#include "fendle/model/UserModel.h"

namespace fendle {

/// A pop-up that the router can open, for any id.
class RoutedPanel : public core::Panel {};

/// What the context's instances rest on, made before the context.
struct RouterParts {
    std::shared_ptr<core::StorageManager> store = std::make_shared<core::StorageManager>("");
    core::StoreAccounts accounts{*store, [] { return true; }};
};

/// The screens and pop-ups of a build with the router listening, and a player in the store.
class RouterContext : private RouterParts, public ShellContext {
public:
    explicit RouterContext(bool mobile)
        : ShellContext(mobile, [this](Context::Container& container) { map(container); }) {}

    core::ScreensManager& screens() { return Context::screensManager(); }
    core::PopUpManager& popUps() { return Context::popUpManager(); }

private:
    void map(Context::Container& container) {
        store->open();
        container.add<core::LangManager>(std::make_shared<core::LangManager>());
        container.add<core::StorageManager>(store);
        container.add<core::ServerQueue>(std::make_shared<core::ServerQueue>(accounts));
        container.add<UserModel>(std::make_shared<UserModel>());
        auto& layers =
            container.add<core::LayersManager>(std::make_shared<core::LayersManager>(root.get()));
        container.add<core::ScreensManager>(
            std::make_shared<core::ScreensManager>(&layers, core::LayersManager::SCREENS_LAYER));
        container.add<core::PopUpManager>(std::make_shared<core::PopUpManager>(
            &layers, core::LayersManager::PANELS_LAYER, Context::isMobile()));
        container.add<EventsMap>(std::make_shared<EventsMap>(Context::dispatcher()));
    }
};

} // namespace fendle

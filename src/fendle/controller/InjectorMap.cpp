/*
 * Builds the object graph of the game at start. The constructor runs the core step before the
 * models, so a model finds the managers, the queue and the calls already registered. Instances go
 * into the container, and the framework's static pointers are set to those same instances, so they
 * hold only as long as the instances live. Mobile and web differ in the store, the loading chain
 * and the calls map, each chosen here by `Context::isMobile`.
 */
#include "fendle/controller/InjectorMap.h"

#include <memory>
#include <string>

#include "core/Framework.h"
#include "core/managers/AnimationsManager.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayersManager.h"
#include "core/managers/LogManager.h"
#include "core/managers/MobileStorageManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/managers/SoundsManager.h"
#include "core/managers/StorageManager.h"
#include "core/service/ServerQueue.h"
#include "core/service/StoreAccounts.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/EventsMap.h"
#include "fendle/controller/LoadController.h"
#include "fendle/controller/MobileLoadController.h"
#include "fendle/controller/ServiceLinks.h"
#include "fendle/controller/SoundsMap.h"
#include "fendle/model/DailyBonusModel.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/ProductsModel.h"
#include "fendle/model/ProfileModel.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/service/MobileCallsMap.h"

namespace fendle {

namespace {

/// Textures are drawn at the scale they were made for, without mipmaps.
constexpr double TEXTURE_SCALE = 1;

// Both branches end as a pointer to the base type, so the rest of the game reaches either store
// under `core::StorageManager`.
std::shared_ptr<core::StorageManager> makeStorage() {
    std::shared_ptr<core::StorageManager> storage =
        Context::isMobile() ? std::make_shared<core::MobileStorageManager>(SetupMap::STORAGE_NAME)
                            : std::make_shared<core::StorageManager>(SetupMap::STORAGE_NAME);
    return storage;
}

} // namespace

InjectorMap::InjectorMap(Context::Container& container) : _container(container) {
    mapCore();
    mapVOs();
    mapModel();
    mapGUI();
}

void InjectorMap::mapCore() {
    using core::Framework;
    // The stage is set before any manager is made, so that it is there for code that reaches it
    // through the framework.
    Framework::stage = Context::root().stage();
    Framework::assetsManager =
        &_container.add<core::AssetsManager>(std::make_shared<core::AssetsManager>(TEXTURE_SCALE));
    Framework::layersManager = &_container.add<core::LayersManager>(
        std::make_shared<core::LayersManager>(&Context::root()));
    // Takes the layers manager through the context's accessor, so that one must have been
    // registered just before; the pop-up manager below needs it too.
    Framework::screensManager =
        &_container.add<core::ScreensManager>(std::make_shared<core::ScreensManager>(
            &Context::layersManager(), core::LayersManager::SCREENS_LAYER));
    Framework::popUpManager =
        &_container.add<core::PopUpManager>(std::make_shared<core::PopUpManager>(
            &Context::layersManager(), core::LayersManager::PANELS_LAYER, Context::isMobile()));
    // Must come before the accounts below, which are made with the store that this line registers.
    _container.add<core::StorageManager>(makeStorage());
    // Needs the assets manager registered at the top of this method.
    Framework::animationsManager = &_container.add<core::AnimationsManager>(
        std::make_shared<core::AnimationsManager>(Context::assetsManager()));
    Framework::soundsManager =
        &_container.add<core::SoundsManager>(std::make_shared<core::SoundsManager>());
    Framework::langManager =
        &_container.add<core::LangManager>(std::make_shared<core::LangManager>());
    _container.add<core::LogManager>(std::make_shared<core::LogManager>());
    _container.add<EventsMap>(std::make_shared<EventsMap>(Context::dispatcher()));
    _container.add<SoundsMap>(std::make_shared<SoundsMap>());
    // The condition is a function and not a value, so it is worked out when the accounts ask:
    // being identified or going online later in the run changes the answer.
    auto& accounts = _container.add<core::StoreAccounts>(std::make_shared<core::StoreAccounts>(
        Context::storageManager(),
        [] { return Context::getIsUnidentified() || !Context::isOnline(); }));
    // Made with the accounts registered just above, so these two lines cannot change places.
    _container.add<core::ServerQueue>(std::make_shared<core::ServerQueue>(accounts));
    if (Context::isMobile()) {
        // One chain is registered under two types. Making a second instance for
        // `MobileLoadController` would split the loading state between two objects, and code that
        // asks for the base type would see another chain than mobile code does.
        auto chain = std::make_shared<MobileLoadController>();
        _container.add<LoadController>(chain);
        _container.add<MobileLoadController>(chain);
    } else {
        _container.add<LoadController>(std::make_shared<LoadController>());
    }
    mapCalls();
}

// Registers the calls map first and then the two adapters through which the models and the sign-in
// reach the services.
void InjectorMap::mapCalls() {
    if (Context::isMobile()) {
        auto calls = std::make_shared<MobileCallsMap>();
        // The plain pointer is taken before the move, since `calls` is null afterwards. It gives
        // the context the mobile type of the same object that it receives as the general calls
        // map.
        MobileCallsMap* mobile = calls.get();
        Context::registerCallsMap(std::move(calls), mobile);
    } else {
        Context::registerCallsMap(std::make_shared<CallsMap>());
    }
    _container.add<ModelCalls>(std::make_shared<CallsMapModelCalls>());
    _container.add<SignInServices>(std::make_shared<ChainSignInServices>());
}

// A new model belongs after those whose accessors its constructor uses; one that is placed too
// early would look up an instance that is not registered yet.
void InjectorMap::mapModel() {
    // In the order in which they may rely on each other.
    _container.add<UserModel>(std::make_shared<UserModel>());
    _container.add<FriendsModel>(std::make_shared<FriendsModel>());
    _container.add<HelpersModel>(std::make_shared<HelpersModel>());
    _container.add<LivesModel>(std::make_shared<LivesModel>());
    _container.add<LevelsModel>(std::make_shared<LevelsModel>());
    _container.add<GameModel>(std::make_shared<GameModel>());
    _container.add<ProfileModel>(std::make_shared<ProfileModel>());
    _container.add<DailyBonusModel>(std::make_shared<DailyBonusModel>());
    _container.add<TutorialsModel>(std::make_shared<TutorialsModel>());
    _container.add<ProductsModel>(std::make_shared<ProductsModel>());
}

} // namespace fendle

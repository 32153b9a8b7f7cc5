/*
 * Keeps the one live Context and the instances registered with it, and wires both into the static
 * fields of core::Framework. The constructor publishes the context and then lets the caller's map
 * fill the container; the destructor unhooks everything before the members are destroyed. Static
 * accessors go through the current instance: those that return references abort when something is
 * missing, while several pointer accessors return null.
 */
#include "fendle/Context.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/Framework.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Stage.h"
#include "fendle/events/BoardEvent.h"

namespace fendle {

// Entries are removed from the back, so an instance is destroyed before those registered ahead of
// it, which it may depend on.
Context::Container::~Container() {
    while (!_entries.empty()) {
        _entries.pop_back();
    }
}

void Context::Container::put(Key key, std::shared_ptr<void> owner, void* instance) {
    auto same = std::find_if(_entries.begin(), _entries.end(),
                             [key](const Entry& entry) { return entry.key == key; });
    // A replacement keeps the old entry's place, and with it the old place in the order of
    // destruction.
    if (same != _entries.end()) {
        same->owner = std::move(owner);
        same->instance = instance;
        return;
    }
    // The owner keeps the object alive, while the instance pointer is what lookups return. They
    // are stored apart because a cast to a base type can change the address.
    _entries.push_back({key, std::move(owner), instance});
}

void* Context::Container::find(Key key) const {
    for (const Entry& entry : _entries) {
        if (entry.key == key) {
            return entry.instance;
        }
    }
    return nullptr;
}

Context::Context(engine::Sprite& root, const InstanceMap& mapInstances) : _root(&root) {
    // Set before the map runs, because the instances it creates may already call the static
    // accessors.
    _instance = this;
    core::Framework::dispatcher = &root;
    // This is a copied value, unlike the two functions below, which are evaluated at each call;
    // registerEnvironment therefore has to refresh it.
    core::Framework::isMobile = isMobile();
    core::Framework::isLandscape = [] { return isLandscape(); };
    core::Framework::isOnline = [] { return isOnline(); };
    if (mapInstances) {
        mapInstances(_container);
    }
}

Context::~Context() {
    // The managers go with the container; the framework must not reach them meanwhile.
    core::Framework::stage = nullptr;
    core::Framework::langManager = nullptr;
    core::Framework::assetsManager = nullptr;
    core::Framework::soundsManager = nullptr;
    core::Framework::animationsManager = nullptr;
    core::Framework::layersManager = nullptr;
    core::Framework::screensManager = nullptr;
    core::Framework::popUpManager = nullptr;
    core::Framework::dispatcher = nullptr;
    core::Framework::isLandscape = [] { return true; };
    core::Framework::isOnline = [] { return true; };
    // The container is emptied only after this body, so an instance's destructor finds no context:
    // dispatcher() gives it null, and container() aborts.
    _instance = nullptr;
}

void Context::registerEnvironment(std::string_view environment) {
    _environment = std::string(environment);
    core::Framework::isMobile = isMobile();
}

void Context::registerCallsMap(std::shared_ptr<CallsMap> callsMap, MobileCallsMap* mobileCallsMap) {
    Context& context = require(_instance);
    context._callsMap = std::move(callsMap);
    // Not owned: the pointer is valid only as long as its object lives elsewhere. Registering
    // without it resets it to null.
    context._mobileCallsMap = mobileCallsMap;
}

void Context::registerConfig(engine::Value config) {
    _instance->_config = std::move(config);
}

void Context::registerSetupMap(std::shared_ptr<SetupMap> setupMap) {
    require(_instance)._setupMap = std::move(setupMap);
}

void Context::registerNativeRoot(GameBase* nativeRoot) {
    _nativeRoot = nativeRoot;
}

GameBase* Context::nativeRoot() {
    return _nativeRoot;
}

Context::Container& Context::container() {
    if (_instance == nullptr) {
        missing();
    }
    return _instance->_container;
}

engine::Sprite& Context::root() {
    return *require(_instance)._root;
}

engine::Stage& Context::stage() {
    // Aborts also when the root is not on a stage, which is why isLandscape checks for one first.
    return require(root().stage());
}

engine::EventDispatcher* Context::dispatcher() {
    return _instance != nullptr ? _instance->_root : nullptr;
}

const engine::Value& Context::config() {
    return require(_instance)._config;
}

SetupMap& Context::setupMap() {
    // The inner check is for the context, the outer one for a setup map that was not registered.
    return require(require(_instance)._setupMap.get());
}

CallsMap& Context::callsMap() {
    return require(require(_instance)._callsMap.get());
}

MobileCallsMap* Context::mobileCallsMap() {
    return _instance != nullptr ? _instance->_mobileCallsMap : nullptr;
}

MobileLoadController* Context::mobileLoadController() {
    // The mobile build registers its load controller under both types.
    return _instance != nullptr ? _instance->_container.get<MobileLoadController>() : nullptr;
}

bool Context::isMobile() {
    // Until an environment is registered the string is empty, which counts as not mobile.
    return _environment == MOBILE_ENVIRONMENT;
}

bool Context::isLandscape() {
    if (!isMobile() || _instance == nullptr || _instance->_root->stage() == nullptr) {
        return true;
    }
    const engine::Stage& shown = stage();
    // A square stage counts as landscape: 800 by 800 gives true.
    return shown.stageWidth() >= shown.stageHeight();
}

const engine::Point* Context::pointerPos() {
    return _instance != nullptr ? _instance->_pointerPos.get() : nullptr;
}

void Context::setPointerPos(engine::Point position) {
    Context& context = require(_instance);
    // Stored before the event goes out, so listeners read the new position. Each call frees the
    // previous point, so a pointer from pointerPos() must not be kept across calls.
    context._pointerPos = std::make_unique<engine::Point>(position);
    context._root->dispatch(BoardEvent::POINTER_MOVED);
}

void Context::missing() {
    std::fputs("The game asked its context for a service that nobody registered.\n", stderr);
    std::abort();
}

} // namespace fendle

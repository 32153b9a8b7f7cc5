/*
 * Swaps the shown screen as names go on and off a stack. `push` and `pop` both go through
 * `makeCurrent`, which sends the old screen off, looks up the new one and shows it. A screen that
 * fades out is not hidden at once: it waits in `_fadingOut` with its alpha until `settleFadeOut`
 * hides it, at the end of the tween or earlier if the screen is wanted again.
 */
#include "core/managers/ScreensManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/events/ScreenEvent.h"
#include "core/managers/LayersManager.h"
#include "engine/base/Console.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"

namespace core {
namespace {

constexpr const char* INVALID_PARENT = "Invalid screens parent";

} // namespace

ScreensManager::ScreensManager(LayersManager* layers, int layer) : _layers(layers), _layer(layer) {
    if (!_layers) {
        throw std::invalid_argument(INVALID_PARENT);
    }
}

ScreensManager::ScreensManager(engine::DisplayObjectContainer* container) : _container(container) {
    if (!_container) {
        throw std::invalid_argument(INVALID_PARENT);
    }
}

ScreensManager::~ScreensManager() = default;

void ScreensManager::registerScreen(std::string name, engine::Ref<Screen> screen) {
    if (!displaysList() && screen) {
        screen->setVisible(false);
    }
    // A known name keeps its place and gets the new screen. A null screen is stored too, but
    // `getScreen` passes over it and goes on to the classes.
    const auto known = std::find_if(_instances.begin(), _instances.end(),
                                    [&](const auto& entry) { return entry.first == name; });
    if (known != _instances.end()) {
        known->second = std::move(screen);
    } else {
        _instances.emplace_back(std::move(name), std::move(screen));
    }
}

void ScreensManager::registerFactory(std::string name, std::function<engine::Ref<Screen>()> make,
                                     std::function<bool(const Screen*)> isInstance) {
    // Screens made on demand are on no parent beforehand, and visibility mode would only switch
    // their visibility without adding them.
    _mode = DISPLAY_LIST_MODE;
    std::erase_if(_classes, [&](const ScreenClass& known) { return known.name == name; });
    _classes.push_back({std::move(name), std::move(make), std::move(isInstance)});
}

engine::Ref<Screen> ScreensManager::getScreen(std::string_view name) const {
    for (const auto& [known, screen] : _instances) {
        if (known == name && screen) {
            return screen;
        }
    }
    // Every call makes another instance, so `makeCurrent` asks once and keeps what it got.
    for (const ScreenClass& known : _classes) {
        if (known.name == name) {
            return known.make();
        }
    }
    return nullptr;
}

void ScreensManager::push(std::string name, const engine::Value& startParameters, bool fading) {
    _stack.push_back(std::move(name));
    makeCurrent(_stack.back(), startParameters, fading);
}

void ScreensManager::pop(bool fading) {
    if (_stack.empty()) {
        engine::Console::log("Trying to pop empty ScreensManager.");
        return;
    }
    _stack.pop_back();
    // A screen registered by class comes back as a new instance, without the state of the one
    // shown before.
    if (!_stack.empty()) {
        makeCurrent(_stack.back(), {}, fading);
    }
}

std::string ScreensManager::currentScreenName() const {
    if (!_current) {
        return {};
    }
    for (const auto& [name, screen] : _instances) {
        if (screen == _current) {
            return name;
        }
    }
    for (const ScreenClass& known : _classes) {
        // A derived screen also matches its base class, so the order of registration decides which
        // name is given.
        if (known.isInstance(_current)) {
            return known.name;
        }
    }
    return {};
}

void ScreensManager::makeCurrent(std::string_view name, const engine::Value& startParameters,
                                 bool fading) {
    // The move leaves no current screen, which is how things stay if the new name is not found.
    if (const engine::Ref<Screen> old = std::move(_current)) {
        if (fading) {
            fadeOut(old);
        } else {
            hideScreen(old);
        }
    }
    const engine::Ref<Screen> screen = getScreen(name);
    if (!screen) {
        engine::Console::log("No such screen '" + std::string(name) + "'");
        return;
    }
    // A registered instance can still be on its way out, even from the fade started just above
    // when the same screen is asked for again. Ending that fade first runs `hide` before `show`;
    // otherwise its end would hide the screen while it is current.
    settleFadeOut(screen);
    _current = screen;
    showScreen(screen, startParameters);
    if (fading) {
        fadeIn(screen);
    }
}

void ScreensManager::showScreen(Screen* screen, const engine::Value& startParameters) {
    if (!displaysList()) {
        screen->setVisible(true);
    } else if (_layers) {
        _layers->addChild(screen, _layer);
    } else {
        _container->addChild(screen);
    }
    screen->show(startParameters);
    // Listeners are told after `show` has run, with the screen already current.
    tellParent(ScreenEvent::ON_SHOW, screen);
}

void ScreensManager::hideScreen(Screen* screen) {
    if (displaysList()) {
        screen->removeFromParent();
    } else {
        screen->setVisible(false);
    }
    screen->hide();
    tellParent(ScreenEvent::ON_HIDE, screen);
}

void ScreensManager::fadeOut(Screen* screen) {
    settleFadeOut(screen);
    auto tween = engine::Tween::to(screen, Screen::SCREEN_FADE_TIME);
    tween->property(&Screen::alpha, &Screen::setAlpha, 0)
        .ease(Screen::SCREEN_FADE_EASING)
        .onComplete(engine::Callback<>{this, [this, screen] { settleFadeOut(screen); }});
    _fadingOut.push_back({screen, screen->alpha(), std::move(tween)});
}

void ScreensManager::fadeIn(Screen* screen) {
    engine::Tween::from(screen, Screen::SCREEN_FADE_TIME)
        ->property(&Screen::alpha, &Screen::setAlpha, 0)
        .ease(Screen::SCREEN_FADE_EASING);
}

void ScreensManager::settleFadeOut(Screen* screen) {
    std::erase_if(_fadingOut, [](const FadingOut& fade) { return !fade.screen; });
    const auto fade = std::find_if(_fadingOut.begin(), _fadingOut.end(),
                                   [&](const FadingOut& known) { return known.screen == screen; });
    if (fade == _fadingOut.end()) {
        return;
    }
    // The copy outlives the erased entry and keeps the tween alive while its own completion runs
    // this method. The entry goes first, so that a call back into the manager from `hide` does not
    // find the fade again.
    const FadingOut ended = *fade;
    _fadingOut.erase(fade);
    ended.tween->kill();
    // A screen recorded at 0.8 and faded to 0 gets 0.8 back, which the next `fadeIn` takes as its
    // goal.
    screen->setAlpha(ended.alpha);
    hideScreen(screen);
}

void ScreensManager::tellParent(const engine::EventType<ScreenEvent>& type, Screen* screen) {
    if (_container) {
        _container->dispatch(type, {.screen = screen});
    }
}

} // namespace core

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ui/Screen.h"
#include "engine/base/Actor.h"

namespace engine {
class Tween;
}

namespace core {

class LayersManager;
struct ScreenEvent;

/// Keeps the game's screens by name and shows one at a time: `push` asks for a screen, `pop`
/// goes back to the one asked for before, either at once or with a short cross-fade.
///
/// In display-list mode only the shown screen is on the parent; in visibility mode every
/// registered screen stays there and only the shown one is visible. Without fading the old
/// screen's `hide` runs before the new one's `show`; with fading both stand on the parent for
/// the fade, the new one above, and the old one is hidden when it has faded out, with its alpha
/// given back, so that it shows whole the next time.
class ScreensManager : public engine::Actor {
public:
    static constexpr std::string_view DISPLAY_LIST_MODE = "displayListMode";
    static constexpr std::string_view VISIBILITY_MODE = "visibilityMode";

    /// Screens go onto a layer of the layers manager. Throws `std::invalid_argument` without one.
    explicit ScreensManager(LayersManager* layers, int layer = 0);
    /// Screens go onto the container, which also hears `ON_SHOW` and `ON_HIDE`.
    explicit ScreensManager(engine::DisplayObjectContainer* container);
    ~ScreensManager() override;

    /// In visibility mode the screen is also made invisible.
    void registerScreen(std::string name, engine::Ref<Screen> screen);
    /// Screens of this class are made on demand and not kept. Switches to display-list mode.
    template <class ScreenClass>
    void registerScreenClass(std::string name) {
        registerFactory(
            std::move(name), [] { return engine::Ref<Screen>(engine::make<ScreenClass>()); },
            [](const Screen* screen) {
                return dynamic_cast<const ScreenClass*>(screen) != nullptr;
            });
    }

    /// The registered instance, else a new one of the registered class, else none.
    engine::Ref<Screen> getScreen(std::string_view name) const;
    /// Whether `getScreen` finds one; for a class that makes an instance.
    bool hasScreen(std::string_view name) const { return getScreen(name) != nullptr; }

    /// Puts the name on the stack and shows that screen. A name that is not registered hides
    /// the current screen, leaves none, and stays on the stack.
    void push(std::string name, const engine::Value& startParameters = {}, bool fading = false);
    /// Drops the top name and shows the screen under it without start parameters; when the last
    /// name goes, the shown screen stays.
    void pop(bool fading = false);

    std::string_view mode() const { return _mode; }
    void setMode(std::string_view mode) { _mode = mode; }
    Screen* currentScreen() const { return _current; }
    /// The name of the current screen's instance, else of the first class it belongs to; empty
    /// when there is no current screen or it has no name.
    std::string currentScreenName() const;
    const std::vector<std::string>& screenStack() const { return _stack; }

private:
    struct ScreenClass {
        std::string name;
        std::function<engine::Ref<Screen>()> make;
        std::function<bool(const Screen*)> isInstance;
    };
    struct FadingOut {
        engine::Weak<Screen> screen;
        double alpha;
        std::shared_ptr<engine::Tween> tween;
    };

    void registerFactory(std::string name, std::function<engine::Ref<Screen>()> make,
                         std::function<bool(const Screen*)> isInstance);
    bool displaysList() const { return _mode == DISPLAY_LIST_MODE; }
    void makeCurrent(std::string_view name, const engine::Value& startParameters, bool fading);
    void showScreen(Screen* screen, const engine::Value& startParameters);
    void hideScreen(Screen* screen);
    void fadeOut(Screen* screen);
    void fadeIn(Screen* screen);
    /// Ends a fade-out under way at once: the screen is hidden and has its alpha back.
    void settleFadeOut(Screen* screen);
    void tellParent(const engine::EventType<ScreenEvent>& type, Screen* screen);

    LayersManager* _layers = nullptr;
    int _layer = 0;
    engine::DisplayObjectContainer* _container = nullptr;
    std::string _mode{VISIBILITY_MODE};
    engine::Ref<Screen> _current;
    std::vector<std::string> _stack;
    std::vector<std::pair<std::string, engine::Ref<Screen>>> _instances;
    std::vector<ScreenClass> _classes;
    std::vector<FadingOut> _fadingOut;
};

} // namespace core

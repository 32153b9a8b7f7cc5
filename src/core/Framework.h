#pragma once

#include <functional>

namespace engine {
class EventDispatcher;
class Stage;
} // namespace engine

namespace core {

class AnimationsManager;
class AssetsManager;
class LangManager;
class LayersManager;
class PopUpManager;
class ScreensManager;
class SoundsManager;

/// The framework's services, as the framework itself reaches them.
///
/// The game makes each manager once at start-up and registers it here, together with the few
/// facts about the running build that framework classes must know; the framework never makes
/// them itself, and knows nothing of the game that does. A member that is not registered is null,
/// and the facts keep their defaults, which is what tests of a single class rely on.
struct Framework {
    Framework() = delete;

    /// The one dispatcher of the application's events: the root of the game's scene.
    static inline engine::EventDispatcher* dispatcher = nullptr;
    static inline engine::Stage* stage = nullptr;

    static inline LangManager* langManager = nullptr;
    static inline AssetsManager* assetsManager = nullptr;
    static inline SoundsManager* soundsManager = nullptr;
    static inline AnimationsManager* animationsManager = nullptr;

    /// The display layers, the screen stack and the pop-ups.
    static inline LayersManager* layersManager = nullptr;
    static inline ScreensManager* screensManager = nullptr;
    static inline PopUpManager* popUpManager = nullptr;

    /// Whether this is the mobile build, which registered its environment before anything ran.
    static inline bool isMobile = false;
    /// Asked afresh at each reading: the device can lose and regain its network at any time.
    static inline std::function<bool()> isOnline = [] { return true; };
    static inline std::function<bool()> isLandscape = [] { return true; };
};

} // namespace core

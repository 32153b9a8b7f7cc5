#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/data/Value.h"

namespace engine {
template <class... Args>
class Callback;
class EventDispatcher;
class Sprite;
class Stage;
} // namespace engine

namespace core {
class AnimationsManager;
class AssetsManager;
class LangManager;
class LayersManager;
class LogManager;
class PopUpManager;
class ScreensManager;
class ServerQueue;
class SoundsManager;
class StorageManager;
} // namespace core

namespace fendle {

class CallsMap;
class DailyBonusModel;
class EventsMap;
class FriendsModel;
class GameApp;
class GameBase;
class GameModel;
class HelpersModel;
class LevelsModel;
class LivesModel;
class LoadController;
class MobileCallsMap;
class MobileLoadController;
class ModelCalls;
class ProductsModel;
class ProfileModel;
class SetupMap;
class SoundsMap;
class TutorialsModel;
class UserModel;

/// The one service locator of the game: every class reaches the managers, the models, the
/// controllers, the dispatcher and the derived state flags here, and nothing is handed from class
/// to class by reference.
///
/// There is one context at a time. Its container holds one shared instance per type, registered
/// in creation order and destroyed in the reverse order; an accessor asks the container at every
/// call. Asking for a type that nobody registered is a programming error and aborts, so a test
/// registers exactly what the class under test reaches.
class Context {
public:
    static constexpr std::string_view WEB_ENVIRONMENT = "webEnvironment";
    static constexpr std::string_view MOBILE_ENVIRONMENT = "mobileEnvironment";
    static constexpr std::string_view UNIDENTIFIED_ACCOUNT = "unidentified";
    static constexpr std::string_view REGISTERED_GUEST_PREFIX = "guest_";

    /// Maps a type to its one instance. Types need not be complete where they are looked up.
    class Container {
    public:
        Container() = default;
        Container(const Container&) = delete;
        Container& operator=(const Container&) = delete;
        ~Container();

        /// Registers the instance under `Type`, replacing any earlier one, and gives it back.
        template <class Type, class Made>
        Made& add(std::shared_ptr<Made> instance) {
            Made& made = *instance;
            put(keyOf<Type>(), std::static_pointer_cast<void>(std::move(instance)),
                static_cast<Type*>(&made));
            return made;
        }
        template <class Type>
        bool has() const {
            return find(keyOf<Type>()) != nullptr;
        }
        /// The instance registered under `Type`, or null.
        template <class Type>
        Type* get() const {
            return static_cast<Type*>(find(keyOf<Type>()));
        }

    private:
        using Key = const void*;
        template <class Type>
        static Key keyOf() {
            static const char key = 0;
            return &key;
        }
        struct Entry {
            Key key;
            std::shared_ptr<void> owner;
            void* instance;
        };
        void put(Key key, std::shared_ptr<void> owner, void* instance);
        void* find(Key key) const;

        std::vector<Entry> _entries;
    };

    /// Fills the container with every instance, in creation order.
    using InstanceMap = std::function<void(Container&)>;

    /// Becomes the one context, with `root` as the dispatcher of the whole game, and lets the map
    /// create and register the instances; each may already use the accessors of those before it.
    Context(engine::Sprite& root, const InstanceMap& mapInstances);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context();

    /// May be called before any context exists; the mobile build registers its environment first.
    static void registerEnvironment(std::string_view environment);
    /// The mobile build passes its calls map a second time as what it is.
    static void registerCallsMap(std::shared_ptr<CallsMap> callsMap,
                                 MobileCallsMap* mobileCallsMap = nullptr);
    static void registerConfig(engine::Value config);
    static void registerSetupMap(std::shared_ptr<SetupMap> setupMap);
    /// The program that drives the scene; may be called before any context exists.
    static void registerNativeRoot(GameBase* nativeRoot);

    static bool hasInstance() { return _instance != nullptr; }
    /// Whether a calls map has been registered in this run.
    static bool hasCallsMap() { return _instance != nullptr && _instance->_callsMap != nullptr; }
    static Container& container();

    static engine::Sprite& root();
    static engine::Stage& stage();
    /// The program that drives the scene, or null in a test that has none.
    static GameBase* nativeRoot();
    /// The root, or null while no context exists.
    static engine::EventDispatcher* dispatcher();
    /// The game data's CONFIG section; null before the game data has been read.
    static const engine::Value& config();
    static SetupMap& setupMap();
    static CallsMap& callsMap();
    /// Null on the web.
    static MobileCallsMap* mobileCallsMap();

    static core::AssetsManager& assetsManager() { return get<core::AssetsManager>(); }
    static core::LayersManager& layersManager() { return get<core::LayersManager>(); }
    static core::ScreensManager& screensManager() { return get<core::ScreensManager>(); }
    static core::PopUpManager& popUpManager() { return get<core::PopUpManager>(); }
    static core::StorageManager& storageManager() { return get<core::StorageManager>(); }
    static core::AnimationsManager& animationsManager() { return get<core::AnimationsManager>(); }
    static core::SoundsManager& soundsManager() { return get<core::SoundsManager>(); }
    static core::LangManager& langManager() { return get<core::LangManager>(); }
    static core::LogManager& logManager() { return get<core::LogManager>(); }
    static core::ServerQueue& serverQueue() { return get<core::ServerQueue>(); }

    static EventsMap& eventsMap() { return get<EventsMap>(); }
    static SoundsMap& soundsMap() { return get<SoundsMap>(); }
    static LoadController& loadController() { return get<LoadController>(); }
    /// Null on the web.
    static MobileLoadController* mobileLoadController();

    static UserModel& userModel() { return get<UserModel>(); }
    static FriendsModel& friendsModel() { return get<FriendsModel>(); }
    static HelpersModel& helpersModel() { return get<HelpersModel>(); }
    static LivesModel& livesModel() { return get<LivesModel>(); }
    static LevelsModel& levelsModel() { return get<LevelsModel>(); }
    static GameModel& gameModel() { return get<GameModel>(); }
    static ProfileModel& profileModel() { return get<ProfileModel>(); }
    static DailyBonusModel& dailyBonusModel() { return get<DailyBonusModel>(); }
    static TutorialsModel& tutorialsModel() { return get<TutorialsModel>(); }
    static ProductsModel& productsModel() { return get<ProductsModel>(); }
    /// What the models ask of the game's endpoints.
    static ModelCalls& modelCalls() { return get<ModelCalls>(); }

    /// The derived state flags, computed at every reading.
    static bool isMobile();
    static bool isLandscape();
    /// The player has no id from the server yet.
    static bool isUnidentified();
    static bool getIsUnidentified() { return isUnidentified(); }
    /// True on the web, in the desktop simulator and where the device cannot tell.
    static bool isOnline();
    /// On mobile only: the start chose the guest init, or the stored player's name begins with
    /// the guest prefix, whatever its case.
    static bool isRegisteredGuest();
    static bool getIsRegisteredGuest() { return isRegisteredGuest(); }
    /// Online, with a Facebook access token.
    static bool isFBConnected();
    /// The device's full screen is a phone's.
    static bool isPhone();

    /// Whether the program shows in full screen; switching it also closes an open tutorial
    /// step, whether or not the display changes.
    static bool fullscreen();
    static void setFullscreen(bool fullscreen);
    /// Tells the callback of every change of full screen, whoever made it, while its owner lives.
    static void watchFullscreen(engine::Callback<bool> changed);

    /// The page's launch parameters, name to text; an empty object where there are none.
    static engine::Value launchParameters();

    /// Set when the mobile start chooses the guest init call, cleared when it chooses Facebook's.
    static inline bool guestFlag = false;

    /// The last pointer position on the board, in stage coordinates; writing it announces
    /// "pointerMoved".
    static const engine::Point* pointerPos();
    static void setPointerPos(engine::Point position);

private:
    template <class Type>
    static Type& get() {
        return require(container().get<Type>());
    }
    template <class Type>
    static Type& require(Type* instance) {
        if (instance == nullptr) {
            missing();
        }
        return *instance;
    }
    [[noreturn]] static void missing();

    static inline Context* _instance = nullptr;
    static inline std::string _environment;
    static inline GameBase* _nativeRoot = nullptr;

    engine::Sprite* _root;
    Container _container;
    std::shared_ptr<SetupMap> _setupMap;
    std::shared_ptr<CallsMap> _callsMap;
    MobileCallsMap* _mobileCallsMap = nullptr;
    engine::Value _config = nullptr;
    std::unique_ptr<engine::Point> _pointerPos;
};

} // namespace fendle

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/Value.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "fendle/GameBase.h"
#include "hosts/headless/HeadlessHost.h"

namespace server {
class EmbeddedServer;
}

namespace playtest {

/// The three shapes in which the game is seen: the web page, and a device held either way.
enum class Layout { Web, Landscape, Portrait };

std::string_view layoutName(Layout layout);
bool isMobile(Layout layout);
/// The stage's size in points for the layout, as the layout data is drawn for it.
engine::Point layoutSize(Layout layout);

/// The whole game on a headless host, in virtual time, with a game server of its own in the
/// process and the content build's package as its assets: the room in which its screens and
/// pop-ups are shown for a look.
///
/// A regular player comes part-way along the map, with coins, boosters and friends who have
/// played the same levels; the server's answer to the first call brings them, so the game reads
/// them as it reads any player. A new player comes as on a first run.
class Showroom {
public:
    /// The player's progress: levels finished, the next one waiting.
    static constexpr int LEVELS_DONE = 12;
    static constexpr int COINS = 1250;

    struct Options {
        Layout layout = Layout::Web;
        /// The package: the content build's assets folder.
        std::filesystem::path assets;
        /// The web build's own package, drawn for its smaller cells, where it has been built: the
        /// web layout takes every file of it in place of the package's.
        std::filesystem::path webAssets;
        std::string locale = "en";
        /// A first run, with no progress and the tutorials on.
        bool newPlayer = false;
        std::uint64_t seed = 1;
    };

    explicit Showroom(Options options);
    ~Showroom();
    Showroom(const Showroom&) = delete;
    Showroom& operator=(const Showroom&) = delete;

    /// Starts the game and waits until the player can act: the map for a regular player, the
    /// start screen's buttons for a new one on mobile, level 1 for a new one on the web. False,
    /// with the reason in `failure`, when it never came there.
    bool start();
    const std::string& failure() const { return _failure; }
    const Options& options() const { return _options; }

    hosts::HeadlessHost& host();
    fendle::GameBase& game() { return *_game; }
    void run(double seconds);
    bool runUntil(const std::function<bool()>& condition, double seconds = 20);

    /// Asks for a screen as the game's own buttons do, and waits until it shows.
    bool openScreen(std::string_view name, engine::Value initObj = engine::Value::object());
    /// Waits until the screen is on top and the loading clouds have left it.
    bool waitForScreen(std::string_view name, double seconds);
    /// Starts a level from the map as its play button does and waits until its board is open;
    /// the goal alert is let through, and closes itself on the way.
    bool openLevel(int level, engine::Value boosters = engine::Value::list());
    /// Takes every pop-up down and lets their closing end.
    void closePopUps();
    /// The name of the screen on top.
    std::string currentScreen() const;

    /// Draws one frame.
    engine::Bitmap picture();
    /// Writes the frame as PNG; false when it cannot be written.
    static bool writePng(const engine::Bitmap& picture, const std::filesystem::path& path);

    /// Taps the middle of a display object, as a finger or the mouse would.
    void tap(const engine::DisplayObject& object);

    /// The first object of the class in the scene, depth first.
    template <class View>
    static View* find(engine::DisplayObject* object) {
        if (auto* view = dynamic_cast<View*>(object)) {
            return view;
        }
        if (auto* container = dynamic_cast<engine::DisplayObjectContainer*>(object)) {
            for (int index = 0; index < container->numChildren(); ++index) {
                if (View* view = find<View>(container->getChildAt(index))) {
                    return view;
                }
            }
        }
        return nullptr;
    }
    template <class View>
    View* find() {
        return find<View>(_game->root());
    }

private:
    class Host;
    struct Account;

    bool startServer();
    bool signIn();
    void loadPackage();
    void routeServer();
    engine::HttpResponse forward(const engine::HttpRequest& request);
    engine::HttpResponse believable(const engine::HttpRequest& request,
                                    engine::HttpResponse answer) const;
    std::map<std::string, std::string> webPage() const;

    Options _options;
    std::filesystem::path _folder;
    std::unique_ptr<server::EmbeddedServer> _server;
    std::unique_ptr<Account> _player;
    std::unique_ptr<Host> _host;
    std::unique_ptr<fendle::GameBase> _game;
    std::string _failure;
};

} // namespace playtest

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/host/App.h"
#include "engine/host/Host.h"
#include "hosts/common/AbsentServices.h"
#include "hosts/common/MemoryStores.h"
#include "hosts/common/ProfileDevice.h"
#include "hosts/common/SdlImages.h"
#include "hosts/desktop/CommandLine.h"
#include "hosts/desktop/CurlHttp.h"
#include "hosts/desktop/DesktopCredentials.h"
#include "hosts/desktop/DesktopFiles.h"
#include "hosts/desktop/DesktopNotifications.h"
#include "hosts/desktop/DesktopWindow.h"
#include "hosts/desktop/LocalServer.h"
#include "hosts/desktop/OpenAlAudio.h"
#include "hosts/desktop/ServerLink.h"
#include "hosts/desktop/ServerSocial.h"
#include "hosts/desktop/ServerStore.h"

namespace hosts {

/// The host of the mobile build on a desktop: a window, the real clock, files on disk, HTTP,
/// sound, the keyring, and a device that answers as the chosen profile.
///
/// Once it uses a game server, the login service, the request dialogs, the store and the
/// reachability work through that server, and the package's configuration names it. Until then
/// there is no login service and no store. Notifications are the desktop's own.
///
/// The app is active while its window is shown: a minimised or hidden window is an app gone to
/// the background, while a window that has only lost the focus is not.
///
/// The program makes its clock first and the host after it; `open` needs a display.
class DesktopHost : public engine::Host {
public:
    static constexpr int FRAMES_PER_SECOND = 30;

    /// Hands an address to the system's opener; false when it did not take it.
    using Opener = std::function<bool(const std::string&)>;
    /// The system's own opener, which takes the address as one argument, never through a shell.
    static bool openWithSystem(const std::string& address);

    /// The folders come resolved: the data folder exists and takes files.
    DesktopHost(const DesktopOptions& options, std::string assetsFolder,
                const std::string& dataFolder, Opener open = openWithSystem);
    ~DesktopHost() override;

    /// What the command line asked for, such as the game server's address.
    const DesktopOptions& options() const { return _options; }

    static constexpr double REACHABILITY_PERIOD = 5;
    static constexpr double REACHABILITY_TIMEOUT = 3;
    /// The name that a new account takes at its first sign-in.
    static constexpr const char* PLAYER_NAME = "Player";
    /// Settings: the application's rating page, and the address of the social pages, which the
    /// page's id completes. Without them there is no rating prompt and no page opens.
    static constexpr const char* RATING_ADDRESS_VARIABLE = "VOVUZAZUZ_RATING_ADDRESS";
    static constexpr const char* PAGES_ADDRESS_VARIABLE = "VOVUZAZUZ_PAGES_ADDRESS";

    /// Opens the window.
    engine::Status open();
    /// Lets the device services work through the server, and hands the game its configuration.
    void useServer(const LocalServer& server);
    /// Drives the app until the window closes or the frames asked for are drawn. Gives the
    /// program's exit status.
    int run(engine::App& app);

    engine::Files& files() override { return _files; }
    engine::Http& http() override { return _http; }
    engine::Audio& audio() override { return _audio; }
    engine::KeyValueStore& keyValueStore() override { return _store; }
    engine::Credentials& credentials() override { return _credentials; }
    engine::Device& device() override { return _device; }
    engine::Social& social() override;
    engine::Store& store() override;
    engine::Page& page() override { return _page; }
    engine::Images& images() override { return _images; }

private:
    void waitForEvents(engine::App& app, std::int64_t milliseconds);
    void handle(const union SDL_Event& event, engine::App& app);
    void resize(engine::App& app);
    void showDueNotifications();
    void probeReachability();
    void updateActivity(engine::App& app);
    bool drawFrame(engine::App& app);
    std::int64_t elapsed() const;
    /// Where the clock stands: real time, or frames drawn when the clock is steady.
    std::int64_t clockTime() const;

    DesktopOptions _options;
    DesktopWindow _window;
    DesktopFiles _files;
    CurlHttp _http;
    OpenAlAudio _audio;
    MemoryKeyValueStore _store;
    DesktopCredentials _credentials;
    ProfileDevice _device;
    AbsentSocial _social;
    AbsentStore _purchases;
    DesktopNotifications _notifications;
    std::unique_ptr<ServerLink> _link;
    std::unique_ptr<ServerSocial> _serverSocial;
    std::unique_ptr<ServerStore> _serverStore;
    engine::Scope _probes;
    bool _isProbing = false;
    AbsentPage _page;
    SdlImages _images;
    std::uint64_t _startTicks = 0;
    int _framesDrawn = 0;
    int _exitStatus = 0;
    bool _isQuitting = false;
    bool _isVisible = true;
    bool _isActive = true;
};

} // namespace hosts

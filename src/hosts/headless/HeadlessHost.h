#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Random.h"
#include "engine/host/App.h"
#include "engine/host/Host.h"
#include "engine/time/Clock.h"
#include "hosts/common/AbsentServices.h"
#include "hosts/common/MemoryStores.h"
#include "hosts/common/ProfileDevice.h"
#include "hosts/common/SdlImages.h"
#include "hosts/common/SilentAudio.h"
#include "hosts/headless/MemoryFiles.h"
#include "hosts/headless/ScriptedHttp.h"
#include "hosts/headless/ScriptedPage.h"
#include "hosts/headless/ScriptedSocial.h"
#include "hosts/headless/ScriptedStore.h"

namespace hosts {

class OffscreenContext;

/// A host for tests and tools: time passes only when told, input is scripted, files and stores
/// live in memory, and the network and the disk fail on demand.
///
/// It makes its own clock and its own seeded source of chance, so a run repeats exactly from
/// its seed. It draws nothing unless a picture is asked for.
class HeadlessHost : public engine::Host {
public:
    static constexpr int FRAMES_PER_SECOND = 30;

    struct Options {
        std::uint64_t seed = 1;
        DeviceProfile::Kind device = DeviceProfile::Kind::Android;
        engine::Point size{1024, 768};
        /// Milliseconds since 1970 at the start.
        double startDate = 0;
    };

    HeadlessHost();
    explicit HeadlessHost(Options options);
    ~HeadlessHost() override;

    /// Drives the app from now on; it hears its size at once.
    void attach(engine::App& app);

    /// Runs so many seconds of virtual time, frame by frame.
    void run(double seconds);
    /// One frame: the clock moves on by one frame's time, and the frame runs.
    void step();
    /// Steps until the condition holds or the seconds have passed; tells which.
    bool runUntil(const std::function<bool()>& condition, double seconds);

    void touchDown(int finger, engine::Point position);
    void touchMove(int finger, engine::Point position);
    void touchUp(int finger, engine::Point position);
    /// A finger down and up again one frame later.
    void tap(engine::Point position, int finger = 1);
    /// A finger down, moved a little every frame for the seconds given, and up.
    void drag(engine::Point from, engine::Point to, double seconds, int finger = 1);
    void hover(engine::Point position);
    void wheel(engine::Point position, double notches);
    void key(engine::KeyInput::Key key);
    void type(const std::string& text);

    void resize(engine::Point size);
    void activate(bool active);
    /// Offline also makes the device unreachable.
    void setOffline(bool offline);

    /// Draws one frame offscreen and gives what it drew.
    engine::Bitmap picture();

    bool hasQuit() const { return _hasQuit; }
    /// The local notifications that have come due, in the order they came.
    const std::vector<engine::LocalNotification>& shownNotifications() const { return _shown; }
    const engine::Point& size() const { return _size; }

    MemoryFiles& memoryFiles() { return _files; }
    ScriptedHttp& scriptedHttp() { return _http; }
    SilentAudio& silentAudio() { return _audio; }
    MemoryKeyValueStore& memoryStore() { return _store; }
    ProfileDevice& profileDevice() { return _device; }
    ScriptedStore& scriptedStore() { return _purchases; }
    ScriptedPage& scriptedPage() { return _page; }
    ScriptedSocial& scriptedSocial() { return _social; }

    engine::Files& files() override { return _files; }
    engine::Http& http() override { return _http; }
    engine::Audio& audio() override { return _audio; }
    engine::KeyValueStore& keyValueStore() override { return _store; }
    engine::Credentials& credentials() override { return _credentials; }
    engine::Device& device() override { return _device; }
    engine::Social& social() override { return _social; }
    engine::Store& store() override { return _purchases; }
    engine::Page& page() override { return _page; }
    engine::Images& images() override { return _images; }

private:
    void pointer(int id, engine::PointerInput::Phase phase, engine::Point position);

    engine::Clock _clock;
    engine::Random _random;
    engine::Point _size;
    MemoryFiles _files;
    ScriptedHttp _http;
    SilentAudio _audio;
    MemoryKeyValueStore _store;
    MemoryCredentials _credentials;
    ProfileDevice _device;
    ScriptedSocial _social;
    ScriptedStore _purchases;
    ScriptedPage _page;
    SdlImages _images;
    engine::App* _app = nullptr;
    std::unique_ptr<OffscreenContext> _offscreen;
    std::vector<engine::LocalNotification> _shown;
    std::int64_t _frames = 0;
    bool _hasQuit = false;
};

} // namespace hosts

/*
 * Drives an attached app without a display by forwarding scripted input to it and moving a virtual
 * clock one frame at a time. Time passes only through step(), which run(), runUntil(), tap() and
 * drag() call; input, resizing and picture() leave the clock where it is. Input sent before
 * attach() is dropped. A quit asked of the device sets a flag that run() and runUntil() check
 * before each frame, while step() itself does not look at it.
 */
#include "hosts/headless/HeadlessHost.h"

#include <algorithm>
#include <cmath>

#include "hosts/common/Framebuffer.h"
#include "hosts/headless/OffscreenContext.h"

namespace hosts {

using engine::PointerInput;
using Phase = engine::PointerInput::Phase;

namespace {

constexpr double FRAME_MILLISECONDS = 1000.0 / HeadlessHost::FRAMES_PER_SECOND;

int whole(double value) {
    return static_cast<int>(value);
}

} // namespace

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

HeadlessHost::HeadlessHost(Options options)
    : _clock(options.startDate),
      _random(options.seed),
      _size(options.size),
      _device(DeviceProfile::of(options.device), {.open = [](const std::string&) { return true; },
                                                  .quit = [this] { _hasQuit = true; },
                                                  .setFullScreen = {}}) {
    _clock.setFrameRate(FRAMES_PER_SECOND);
    _device.setNetworkInterfaces({{.name = "lo", .hardwareAddress = ""},
                                  {.name = "wlan0", .hardwareAddress = "02:00:5e:10:00:01"}});
}

// Defined here because the header only declares OffscreenContext, and the unique_ptr needs the
// complete type to delete it.
HeadlessHost::~HeadlessHost() = default;

// Keeps a plain pointer without owning the app, so the app must outlive every later call that
// drives it.
void HeadlessHost::attach(engine::App& app) {
    _app = &app;
    // Its pixels are its points, as on the desktop's ordinary screens; the screen's dots per
    // inch are the device's to tell.
    _app->resize(_size, 1);
}

void HeadlessHost::step() {
    ++_frames;
    // Frames fall on whole milliseconds without drifting from thirty a second.
    _clock.advanceTo(static_cast<std::int64_t>(std::llround(_frames * FRAME_MILLISECONDS)));
    _clock.runFrame();
    for (auto& notification : _device.takeDueNotifications()) {
        _shown.push_back(std::move(notification));
    }
}

void HeadlessHost::run(double seconds) {
    // A part of a frame counts as a whole one: 0.05 seconds is 1.5 frames, so two are run.
    const auto frames = static_cast<std::int64_t>(std::ceil(seconds * FRAMES_PER_SECOND));
    for (std::int64_t frame = 0; frame < frames && !_hasQuit; ++frame) {
        step();
    }
}

bool HeadlessHost::runUntil(const std::function<bool()>& condition, double seconds) {
    const auto frames = static_cast<std::int64_t>(std::ceil(seconds * FRAMES_PER_SECOND));
    for (std::int64_t frame = 0; frame < frames && !_hasQuit; ++frame) {
        // Tested before each step, so a condition that already holds costs no frame.
        if (condition()) {
            return true;
        }
        step();
    }
    // The last step, or a quit, may have made the condition true after the loop's latest test.
    return condition();
}

void HeadlessHost::pointer(int id, Phase phase, engine::Point position) {
    if (_app) {
        _app->pointer({.id = id, .phase = phase, .position = position});
    }
}

void HeadlessHost::touchDown(int finger, engine::Point position) {
    pointer(finger, Phase::Began, position);
}

void HeadlessHost::touchMove(int finger, engine::Point position) {
    pointer(finger, Phase::Moved, position);
}

void HeadlessHost::touchUp(int finger, engine::Point position) {
    pointer(finger, Phase::Ended, position);
}

void HeadlessHost::tap(engine::Point position, int finger) {
    touchDown(finger, position);
    // The app gets one frame with the finger down; no frame runs after the release, so the caller
    // steps on to see what follows.
    step();
    touchUp(finger, position);
}

void HeadlessHost::drag(engine::Point from, engine::Point to, double seconds, int finger) {
    touchDown(finger, from);
    // At least one frame, so a drag of zero seconds still moves and the division below is never by
    // zero. Half a second gives 15 frames, with moves at 1/15, 2/15 and so on up to the full
    // distance.
    const int frames = std::max(1, whole(std::ceil(seconds * FRAMES_PER_SECOND)));
    for (int frame = 1; frame <= frames; ++frame) {
        step();
        touchMove(finger, engine::interpolate(from, to, static_cast<double>(frame) / frames));
    }
    touchUp(finger, to);
}

void HeadlessHost::hover(engine::Point position) {
    pointer(0, Phase::Hover, position);
}

void HeadlessHost::wheel(engine::Point position, double notches) {
    if (_app) {
        _app->wheel({.position = position, .notches = notches});
    }
}

void HeadlessHost::key(engine::KeyInput::Key key) {
    if (_app) {
        _app->key({.key = key, .isDown = true});
        _app->key({.key = key, .isDown = false});
    }
}

void HeadlessHost::type(const std::string& text) {
    if (_app) {
        _app->text({.text = text});
    }
}

void HeadlessHost::resize(engine::Point size) {
    _size = size;
    if (_app) {
        // Attaching again is how the app hears its new size. The offscreen context is left alone
        // here, and picture() replaces it once it sees that the sizes differ.
        attach(*_app);
        if (_device.profile().losesGraphics) {
            _app->restoreGraphics();
        }
    }
}

void HeadlessHost::activate(bool active) {
    if (_app) {
        _app->activate(active);
    }
}

void HeadlessHost::setOffline(bool offline) {
    // Changes a copy of the current faults, so a delay or other fault set earlier stays in force.
    auto faults = _http.faults();
    faults.offline = offline;
    _http.setFaults(faults);
    _device.setReachable(!offline);
}

engine::Bitmap HeadlessHost::picture() {
    if (!_offscreen || _offscreen->size() != _size) {
        // The old context is released before the new one is made. The app's graphics belonged to
        // the old one, so they are restored once the new context is current.
        _offscreen.reset();
        _offscreen = std::make_unique<OffscreenContext>(_size);
        _offscreen->makeCurrent();
        if (_app) {
            _app->restoreGraphics();
        }
    }
    _offscreen->makeCurrent();
    if (_app) {
        _app->frame();
    }
    return readFramebuffer(whole(_size.x), whole(_size.y));
}

} // namespace hosts

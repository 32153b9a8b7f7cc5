#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/host/App.h"
#include "tests/scene/TestScene.h"

namespace testscene {

/// What a run of the test scene on the desktop does, counted in frames from the scene's start.
struct DriverScript {
    /// Frames until the first picture.
    int frames = 0;
    std::string picture;
    /// A press, a move and a release from the first point to the second, in window points,
    /// right after the first picture.
    std::optional<std::array<int, 4>> drag;
    /// Frames from the drag until the second picture.
    int framesAfterDrag = 0;
    std::string pictureAfterDrag;
};

/// Drives the test scene on the desktop host as a person at the window would: it passes every
/// call on, and once the scene is ready it counts frames, saves the pictures that the script
/// asks for, and drags with events put into the window system's own queue, so that they take
/// the host's real path. Then it says where the piece stands and closes the window.
class SceneDriver : public engine::App {
public:
    SceneDriver(TestScene& scene, DriverScript script);

    /// Whether every picture was saved.
    bool succeeded() const { return _succeeded; }

    void resize(engine::Point pixels, double density) override;
    void frame() override;
    void pointer(const engine::PointerInput& input) override { _scene.pointer(input); }
    void wheel(const engine::WheelInput& input) override { _scene.wheel(input); }
    void key(const engine::KeyInput& input) override { _scene.key(input); }
    void text(const engine::TextInput& input) override { _scene.text(input); }
    void activate(bool active) override { _scene.activate(active); }
    void restoreGraphics() override { _scene.restoreGraphics(); }

private:
    void save(const std::string& path);
    void drag(const std::array<int, 4>& line) const;
    void finish();

    TestScene& _scene;
    DriverScript _script;
    engine::Point _pixels;
    bool _isReady = false;
    bool _succeeded = true;
    int _frames = 0;
};

} // namespace testscene

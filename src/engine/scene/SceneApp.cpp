/*
 * Passes the host's calls on to the stage and draws the stage through the painter. Keys, text,
 * activation and restored graphics become events dispatched on the stage itself.
 */
#include "engine/scene/SceneApp.h"

#include <cmath>

namespace engine {

SceneApp::SceneApp(std::unique_ptr<GraphicsDevice> device, double stageWidth, double stageHeight)
    : _device(std::move(device)),
      _painter(std::make_unique<Painter>(*_device)),
      _stage(make<Stage>(stageWidth, stageHeight)) {}

SceneApp::~SceneApp() {
    // Runs before any member is destroyed, so the scene is taken down while the glyph pages,
    // painter and device still exist.
    _stage.dispose();
}

void SceneApp::resize(Point pixels, double density) {
    _stage->resize(pixels, density);
}

void SceneApp::frame() {
    const Point pixels = _stage->drawableSize();
    _painter->beginFrame({_stage->stageWidth(), _stage->stageHeight()},
                         static_cast<int>(std::lround(pixels.x)),
                         static_cast<int>(std::lround(pixels.y)), _stage->color());
    _stage->render(*_painter);
    _painter->finishFrame();
}

Bitmap SceneApp::screenshot() {
    frame();
    return _painter->readPixels();
}

void SceneApp::key(const KeyInput& input) {
    _stage->dispatch(KeyboardEvent::KEY, {.key = input});
}

void SceneApp::text(const TextInput& input) {
    _stage->dispatch(KeyboardEvent::TEXT, {.text = input.text});
}

void SceneApp::activate(bool active) {
    _stage->dispatch(StageEvent::ACTIVATE, {.active = active});
}

void SceneApp::restoreGraphics() {
    // The device comes first, so that listeners to the event find it already restored.
    _device->restore();
    _stage->dispatch(StageEvent::GRAPHICS_RESTORED);
}

} // namespace engine

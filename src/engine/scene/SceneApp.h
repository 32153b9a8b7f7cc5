#pragma once

#include <memory>

#include "engine/host/App.h"
#include "engine/render/Painter.h"
#include "engine/scene/GlyphPages.h"
#include "engine/scene/Stage.h"

namespace engine {

/// The program's side of the host: a stage that takes the host's input and is drawn every
/// frame through a device, which is the GPU's or one that draws nothing. Its text fields draw
/// their glyphs from the app's own `GlyphPages`.
class SceneApp : public App {
public:
    SceneApp(std::unique_ptr<GraphicsDevice> device, double stageWidth, double stageHeight);
    ~SceneApp() override;

    Stage& stage() { return *_stage; }
    Painter& painter() { return *_painter; }
    /// The draw calls of the last frame.
    int drawCalls() const { return _painter->drawCalls(); }
    /// Draws a frame and gives back its pixels; transparent on a device that draws nothing.
    Bitmap screenshot();

    void resize(Point pixels, double density) override;
    void frame() override;
    void pointer(const PointerInput& input) override { _stage->pointer(input); }
    void wheel(const WheelInput& input) override { _stage->wheel(input); }
    void key(const KeyInput& input) override;
    void text(const TextInput& input) override;
    void activate(bool active) override;
    void restoreGraphics() override;
    Cursor cursor() override { return _stage->cursor(); }

private:
    std::unique_ptr<GraphicsDevice> _device;
    std::unique_ptr<Painter> _painter;
    /// Gone before the device, so that its pages are released on it.
    GlyphPages _glyphPages;
    Ref<Stage> _stage;
};

} // namespace engine

#pragma once

#include "engine/base/Geometry.h"
#include "engine/host/Input.h"

namespace engine {

/// What a host drives: the program's side of the window.
///
/// A host calls these on the main thread only. Between two calls it advances the clock to the
/// present, so timers run before the input or the frame that follows them.
class App {
public:
    virtual ~App() = default;

    /// The drawable has this size in pixels, and `density` pixels to a logical point. Comes once
    /// before the first frame and again after every change.
    virtual void resize(Point pixels, double density) = 0;

    /// A display frame is due. The GL context is current, and the host presents what was drawn.
    virtual void frame() = 0;

    virtual void pointer(const PointerInput& input) = 0;
    virtual void wheel(const WheelInput& input) = 0;
    virtual void key(const KeyInput& input) = 0;
    virtual void text(const TextInput& input) = 0;

    /// The program came to the front, or went to the back.
    virtual void activate(bool active) = 0;

    /// The pointer that the program wants shown now; the host asks after every frame.
    virtual Cursor cursor() { return Cursor::Arrow; }

    /// The GL context and every object in it are gone; a new one is current. The textures must be
    /// made again from their pictures.
    virtual void restoreGraphics() = 0;
};

} // namespace engine

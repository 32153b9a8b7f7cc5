#pragma once

#include "engine/render/GraphicsDevice.h"

namespace engine {

/// A device that draws nothing: for the headless host and for tests of the scene. A picture
/// read from it is transparent.
class NullDevice : public GraphicsDevice {
public:
    void bind(const RenderTarget& target) override { _target = target; }
    void clear(Color, double) override {}
    void draw(const DrawCall&) override {}
    Bitmap readPixels() override { return Bitmap(_target.pixelWidth, _target.pixelHeight); }
    bool drawsPixels() const override { return false; }

protected:
    void destroy(const Picture::DeviceHandle&) override {}

private:
    RenderTarget _target;
};

} // namespace engine

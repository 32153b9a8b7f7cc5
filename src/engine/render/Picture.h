#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Bitmap.h"

namespace engine {

/// Pixels that the GPU draws from: a decoded picture, or a target that is drawn into.
///
/// A picture keeps a copy of its pixels in memory, as large as what the GPU holds, so that the
/// device can make it again after its context was lost; a target keeps what was last read back
/// from it, and a scratch target keeps nothing. The GPU's copy goes with the last handle.
class Picture {
public:
    /// Device-side names, valid while `generation` is the device's.
    struct DeviceHandle {
        std::uint64_t generation = 0;
        std::uint64_t revision = 0;
        unsigned texture = 0;
        unsigned framebuffer = 0;
    };

    /// `scale` is the number of pixels to a logical unit.
    static std::shared_ptr<Picture> fromBitmap(Bitmap pixels, double scale = 1);
    /// A picture to draw into. A scratch target, used between two draws only, keeps no pixels.
    static std::shared_ptr<Picture> target(int width, int height, double scale, bool scratch);

    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();

    int width() const { return _width; }
    int height() const { return _height; }
    double scale() const { return _scale; }
    bool isTarget() const { return _isTarget; }
    bool isScratch() const { return _isScratch; }

    /// The pixels that the device uploads; empty for a target that was never read back.
    const Bitmap& pixels() const { return _pixels; }

    /// Replaces the pixels, of the same size, and has the device upload them before the next draw.
    void update(Bitmap pixels);
    /// Keeps pixels read back from a target, which already holds them on the GPU.
    void keepReadBack(Bitmap pixels) { _pixels = std::move(pixels); }

    std::uint64_t revision() const { return _revision; }
    DeviceHandle& handle() const { return _handle; }

private:
    Picture(Bitmap pixels, int width, int height, double scale, bool isTarget, bool isScratch);

    Bitmap _pixels;
    int _width;
    int _height;
    double _scale;
    bool _isTarget;
    bool _isScratch;
    std::uint64_t _revision = 1;
    mutable DeviceHandle _handle;
};

} // namespace engine

#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/base/Bitmap.h"
#include "engine/base/Current.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Picture.h"
#include "engine/render/ShaderEffect.h"
#include "engine/render/Vertex.h"

namespace engine {

/// A rectangle of whole pixels of a target, from its top left.
struct PixelRectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRectangle&) const = default;
};

/// What the painter hands the device: quads of four vertices that share every setting.
struct DrawCall {
    const Picture* picture = nullptr; ///< None draws the vertex colours alone.
    BlendMode blend = BlendMode::Normal;
    std::optional<PixelRectangle> scissor;
    const ShaderEffect* effect = nullptr;
    std::span<const Vertex> vertices;
    /// Whether a vertex has a colour other than opaque white; a picture drawn without one is
    /// drawn as it is.
    bool tinted = true;
};

/// What the pixels are drawn into, and how logical units map onto it.
struct RenderTarget {
    Picture* picture = nullptr; ///< None is the screen.
    int pixelWidth = 0;
    int pixelHeight = 0;
    Point logicalSize;
};

/// Carries out draw calls: on the GPU, or nowhere at all. The newest living device is current,
/// and the pictures ask it to release what it made for them.
///
/// Each device and each restore has a generation of its own, and device-side names from another
/// generation are never used or released: after a lost context every picture is made again from
/// its kept pixels when it is next drawn.
class GraphicsDevice : public Current<GraphicsDevice> {
public:
    GraphicsDevice();
    virtual ~GraphicsDevice() = default;

    virtual void bind(const RenderTarget& target) = 0;
    virtual void clear(Color color, double alpha) = 0;
    virtual void draw(const DrawCall& call) = 0;
    /// The pixels of the bound target, rows from the top, premultiplied.
    virtual Bitmap readPixels() = 0;
    /// Whether `readPixels` shows what was drawn.
    virtual bool drawsPixels() const = 0;
    /// Waits until everything drawn so far is done, for measurements.
    virtual void finish() {}

    /// The context and all that was made in it are gone, and a new one is current.
    void restore();
    std::uint64_t generation() const { return _generation; }

    /// Forgets what was made for a picture, as its last handle goes.
    void release(Picture::DeviceHandle& handle);

protected:
    virtual void destroy(const Picture::DeviceHandle& handle) = 0;
    virtual void onRestore() {}

private:
    std::uint64_t _generation;
};

} // namespace engine

#pragma once

#include <memory>
#include <optional>

#include "engine/base/Bitmap.h"
#include "engine/base/Geometry.h"
#include "engine/render/Picture.h"

namespace engine {

/// A region of a picture, in logical units, and optionally the frame of the untrimmed art
/// around it. A copy shares the picture, which lives as long as any texture that shows it: an
/// image stays whole after its atlas is released.
class Texture {
public:
    /// No texture at all.
    Texture() = default;
    /// The whole picture; `scale` is its number of pixels to a logical unit.
    static Texture fromBitmap(Bitmap pixels, double scale = 1);
    static Texture fromPicture(std::shared_ptr<Picture> picture);

    /// A part of this texture. The region is in logical units of this texture's own region,
    /// and the frame, where given, places the region inside the art it was trimmed from: its x
    /// and y are minus the trimmed margin on the left and top.
    Texture region(const Rectangle& region, std::optional<Rectangle> frame = std::nullopt) const;

    explicit operator bool() const { return _picture != nullptr; }

    /// The size of the art, its trimmed margins included.
    double width() const { return _frame ? _frame->width : _region.width; }
    double height() const { return _frame ? _frame->height : _region.height; }
    /// The region of the picture, in logical units.
    const Rectangle& bounds() const { return _region; }
    const std::optional<Rectangle>& frame() const { return _frame; }
    /// Where the region's pixels go within the art's size.
    Rectangle drawnBounds() const;
    /// The region in fractions of the picture's size.
    Rectangle uv() const;

    const std::shared_ptr<Picture>& picture() const { return _picture; }
    double scale() const { return _picture ? _picture->scale() : 1; }

    bool operator==(const Texture& other) const {
        return _picture == other._picture && _region == other._region && _frame == other._frame;
    }

private:
    std::shared_ptr<Picture> _picture;
    Rectangle _region;
    std::optional<Rectangle> _frame;
};

} // namespace engine

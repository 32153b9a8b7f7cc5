#pragma once

#include "engine/host/Images.h"

namespace hosts {

/// Decodes PNG, JPEG and WebP pictures through SDL's image library, and premultiplies them.
class SdlImages : public engine::Images {
public:
    void decode(engine::Bytes encoded,
                engine::Callback<const engine::Result<engine::Bitmap>&> done) override;

    /// The same at once, for hosts and tools that wait anyway.
    static engine::Result<engine::Bitmap> decodeNow(const engine::Bytes& encoded);
};

} // namespace hosts

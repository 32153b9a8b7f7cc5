#pragma once

#include "engine/base/Bitmap.h"
#include "engine/base/Callback.h"
#include "engine/host/Bytes.h"
#include "engine/host/Result.h"

namespace engine {

/// Decodes pictures. The format is told by the content, never by a file's name: PNG, JPEG and
/// WebP (with or without alpha) are read. Colours come premultiplied by alpha.
class Images {
public:
    virtual ~Images() = default;

    /// The answer comes later, never inside this call; `Damaged` when the bytes are no picture.
    virtual void decode(Bytes encoded, Callback<const Result<Bitmap>&> done) = 0;
};

} // namespace engine

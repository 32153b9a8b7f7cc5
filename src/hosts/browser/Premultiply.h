#pragma once

#include "engine/base/Bitmap.h"

namespace hosts {

/// Multiplies each colour of a picture by its alpha, as the renderer wants it. The browser's
/// canvas gives colours divided by alpha.
void premultiply(engine::Bitmap& bitmap);

} // namespace hosts

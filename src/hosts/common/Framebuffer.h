#pragma once

#include <string>

#include "engine/base/Bitmap.h"
#include "engine/host/Result.h"

namespace hosts {

/// What the current GL context has drawn, rows from the top.
engine::Bitmap readFramebuffer(int width, int height);

/// Writes a picture as a PNG file.
engine::Status savePng(const engine::Bitmap& picture, const std::string& path);

} // namespace hosts

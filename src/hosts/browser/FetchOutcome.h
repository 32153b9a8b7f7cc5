#pragma once

#include <string>
#include <string_view>

#include "engine/host/Http.h"

namespace hosts {

/// How a request that the browser has finished ended, before it is judged.
struct FetchOutcome {
    /// As the page's script numbers them.
    enum class Kind { Answered = 0, TimedOut = 1, NetworkFailed = 2 };

    Kind kind = Kind::NetworkFailed;
    int status = 0;
    /// "name: value" lines, as the browser gives them.
    std::string headers;
    engine::Bytes body;

    /// Only a 2xx answer is a response; every other end is a failure of its own kind.
    engine::Result<engine::HttpResponse> response() &&;
    /// As `response`, for a packaged file: "not found" and "gone" are `Missing`.
    engine::Result<engine::Bytes> asset() &&;
};

/// The address of a packaged asset, relative to the page, whose package is the folder "assets"
/// beside it: "/assets/a.png?rev=2" and "./assets/a.png" are both "assets/a.png". Empty for a
/// path that would leave the package.
std::string assetAddress(std::string_view path);

} // namespace hosts

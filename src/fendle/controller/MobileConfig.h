#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/data/Value.h"

namespace fendle {

/// The configuration file packaged with the mobile app: the addresses of the build and the
/// revision of the game data that came with it.
///
/// It reads only as a JSON object that names the API path, since without it no init endpoint
/// can be reached.
struct MobileConfig {
    std::string apiPath;
    std::optional<std::string> facebookPermissions;
    std::optional<std::string> facebookAppURL;
    /// Always an object with "iOS" and "Android".
    engine::Value mobileStoreUrls = engine::Value::object();
    std::optional<std::string> viralImageURL;
    std::optional<std::string> contactUsMail;
    /// The revision of the packaged game data.
    int dataRev = 0;
    std::optional<bool> selectAllFriends;

    static engine::Result<MobileConfig> read(std::string_view text);
};

} // namespace fendle

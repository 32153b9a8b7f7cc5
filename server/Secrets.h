#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace server {

/// The two application secrets that sign the builds' requests, and the key under which the
/// server keeps passwords and tokens only as digests.
///
/// A secret set in the environment (VOVUZAZUZ_MOBILE_SECRET, VOVUZAZUZ_WEB_SECRET) is used as it
/// stands and never written down. Whatever is not set is drawn at the first start and kept in the
/// data folder, in a file that only its owner can read, so that later starts find the same keys.
class Secrets {
public:
    static constexpr const char* MOBILE_VARIABLE = "VOVUZAZUZ_MOBILE_SECRET";
    static constexpr const char* WEB_VARIABLE = "VOVUZAZUZ_WEB_SECRET";
    static constexpr const char* FILE_NAME = "keys.json";

    static engine::Result<Secrets> load(const std::filesystem::path& dataFolder);

    const std::string& mobile() const { return _mobile; }
    const std::string& web() const { return _web; }

    /// The keyed digest (HMAC-SHA-256, hexadecimal) under which a password or token is kept.
    std::string digest(std::string_view text) const;
    /// Whether the text has the digest, compared in constant time.
    bool matches(std::string_view text, std::string_view digest) const;

private:
    std::string _mobile;
    std::string _web;
    std::string _digestKey;
};

/// Compares two texts in a time that does not depend on where they differ.
bool sameText(std::string_view a, std::string_view b);

} // namespace server

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/host/Bytes.h"

namespace core {

/// Bytes as Base64 text (the standard alphabet, with padding), for stores that keep only texts.
class StoreText {
public:
    StoreText() = delete;

    static std::string encode(const engine::Bytes& bytes);
    /// Nothing when the text is not Base64.
    static std::optional<engine::Bytes> decode(std::string_view text);
};

} // namespace core

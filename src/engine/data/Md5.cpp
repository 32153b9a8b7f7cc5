#include "engine/data/Md5.h"

#include <boost/uuid/detail/md5.hpp>
#define FMT_HEADER_ONLY
#include <fmt/format.h>

namespace engine {

std::string Md5::hex(std::string_view text) {
    boost::uuids::detail::md5 hash;
    hash.process_bytes(text.data(), text.size());
    boost::uuids::detail::md5::digest_type words;
    hash.get_digest(words);
    // The digest comes as four words whose digits are in the order of its bytes.
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", words[0], words[1], words[2], words[3]);
}

} // namespace engine

/*
 * Renames by copying: the old entry is removed only after the write succeeded, so a failed write
 * leaves it in place.
 */
#include "engine/host/Files.h"

namespace engine {

Status Files::renameStored(const std::string& from, const std::string& to) {
    auto content = readStored(from);
    if (!content) {
        return content.failure();
    }
    if (auto written = writeStored(to, content.value()); !written) {
        return written;
    }
    return removeStored(from);
}

} // namespace engine

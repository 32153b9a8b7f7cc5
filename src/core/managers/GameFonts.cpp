/*
 * Lists two font files; the bold one carries both names, so either name can reach its cut.
 */
#include "core/managers/GameFonts.h"

#include "engine/text/FontLibrary.h"

namespace core {

std::vector<engine::FontFile> GameFonts::files() {
    return {{FOLDER + "MergePro-Regular.ttf", {FAMILY}, engine::FontLibrary::REGULAR},
            {FOLDER + "MergePro-Bold.ttf", {FAMILY, BOLD_FAMILY}, engine::FontLibrary::BOLD}};
}

} // namespace core

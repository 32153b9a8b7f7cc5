/*
 * Maps alignment names to enum values by exact, case-sensitive comparison, so "Left" is centred
 * like any other unknown name.
 */
#include "engine/text/TextFormat.h"

namespace engine {

HAlign hAlignFrom(std::string_view name) {
    if (name == "left") {
        return HAlign::LEFT;
    }
    return name == "right" ? HAlign::RIGHT : HAlign::CENTER;
}

VAlign vAlignFrom(std::string_view name) {
    if (name == "top") {
        return VAlign::TOP;
    }
    return name == "bottom" ? VAlign::BOTTOM : VAlign::CENTER;
}

} // namespace engine

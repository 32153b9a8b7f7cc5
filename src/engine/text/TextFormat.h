#pragma once

#include <string_view>

namespace engine {

enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, CENTER, BOTTOM };

/// Which sides of a text's box follow the text instead of holding it. A box whose width follows
/// does not wrap.
enum class AutoSize { NONE, HORIZONTAL, VERTICAL, BOTH };

/// The data's names: "left", "center", "right"; anything else is centred.
HAlign hAlignFrom(std::string_view name);
/// The data's names: "top", "center", "bottom"; anything else is centred.
VAlign vAlignFrom(std::string_view name);

/// How a text is set in its box. Sizes and lengths are in the box's units.
struct TextFormat {
    double size = 12;
    HAlign hAlign = HAlign::CENTER;
    VAlign vAlign = VAlign::CENTER;
    /// Added between two lines.
    double leading = 0;
    /// Added between two letters of a line.
    double letterSpacing = 0;
    bool kerning = false;
    /// Lines break at spaces, and inside a word only when the word alone is too long.
    bool wordWrap = true;
    /// Shrinks the size until the text fits the box; never grows it.
    bool autoScale = true;
    AutoSize autoSize = AutoSize::NONE;
};

} // namespace engine

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/vos/GenericVO.h"
#include "engine/base/Geometry.h"
#include "engine/data/Value.h"

namespace engine {
class TextField;
} // namespace engine

namespace core {

/// How a text field looks: its font, size, colour, weight, alignment, glow, shadow and place.
///
/// A style is read from a node of the layout data over a set of defaults, member by declared
/// member, and applied to text fields. A glow or shadow strength of 0 means none. Letter spacing
/// and leading are carried for the data but not applied.
struct TextStyle : GenericVO<TextStyle> {
    std::string font = "Times New Roman";
    double size = 12;
    std::uint32_t color = 0;
    double alpha = 1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string hAlign = "center";
    std::string vAlign = "center";
    bool kerning = false;
    double letterSpacing = 0;
    double leading = 0;
    bool autoScale = true;
    bool border = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// An object with `x` and `y`, added to the place; undefined for none.
    engine::Value offsets;
    std::uint32_t glowColor = 0xFFFFFF;
    double glowAlpha = 1;
    double glowBlur = 3;
    double glowStrength = 0;
    int glowQuality = 1;
    int shadowAngle = 45;
    double shadowDistance = 2;
    std::uint32_t shadowColor = 0;
    double shadowAlpha = 1;
    double shadowBlur = 3;
    double shadowStrength = 0;
    int shadowQuality = 1;

    TextStyle() = default;
    /// The built-in defaults, then the defaults' declared members, then the data's.
    explicit TextStyle(const engine::Value& data, const engine::Value& defaults = {});
    TextStyle(const engine::Value& data, const TextStyle& defaults);

    /// A style of those values. `effects`, when given, supplies the twelve glow and shadow
    /// members by name, and those that it lacks are empty (0); `rect` supplies the place.
    static TextStyle createStyle(const std::string& font, double size, std::uint32_t color,
                                 const engine::Value& effects = {},
                                 const std::string& hAlign = "center", bool bold = false,
                                 std::optional<engine::Rectangle> rect = std::nullopt,
                                 std::optional<engine::Point> offsets = std::nullopt,
                                 double alpha = 1, double letterSpacing = 0, double leading = 0);

    /// Gives the field the style's face, alignment, effects (only when the style has a glow or a
    /// shadow; otherwise the field keeps those it had), place and box.
    static void applyStyle(engine::TextField& textField, const TextStyle& style);
    void applyStyle(engine::TextField& textField) const { applyStyle(textField, *this); }
};

BOOST_DESCRIBE_STRUCT(TextStyle, (),
                      (font, size, color, alpha, bold, italic, underline, hAlign, vAlign, kerning,
                       letterSpacing, leading, autoScale, border, x, y, width, height, offsets,
                       glowColor, glowAlpha, glowBlur, glowStrength, glowQuality, shadowAngle,
                       shadowDistance, shadowColor, shadowAlpha, shadowBlur, shadowStrength,
                       shadowQuality))

} // namespace core

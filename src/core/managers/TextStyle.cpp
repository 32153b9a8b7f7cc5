/*
 * Builds text styles from layers of values and puts them on text fields. The constructors read the
 * defaults and then the data over the members' built-in values, so the later layer wins.
 * createStyle packs its arguments into a data object and takes the same path, which is why the
 * names it sets must match the declared members. applyStyle copies the finished style to a field,
 * and adds the offsets last.
 */
#include "core/managers/TextStyle.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/scene/TextField.h"

namespace core {

namespace {

/// The members that an effects record supplies to a style.
constexpr std::array<std::string_view, 12> EFFECT_MEMBERS = {
    "glowColor",   "glowAlpha",   "glowBlur",       "glowStrength",
    "glowQuality", "shadowAngle", "shadowDistance", "shadowColor",
    "shadowAlpha", "shadowBlur",  "shadowStrength", "shadowQuality"};

// A NaN added to a coordinate would make the whole coordinate NaN, so such an offset counts as 0.
double numberOr0(const engine::Value& value) {
    const double number = value.asNumber();
    return std::isnan(number) ? 0 : number;
}

// The strength alone decides whether an effect is present, whatever its colour or blur. When both
// are, the glow comes before the shadow in the list.
std::vector<engine::TextEffect> effectsOf(const TextStyle& style) {
    std::vector<engine::TextEffect> effects;
    if (style.glowStrength != 0) {
        effects.emplace_back(engine::GlowEffect{.color = style.glowColor,
                                                .alpha = style.glowAlpha,
                                                .blur = style.glowBlur,
                                                .strength = style.glowStrength,
                                                .quality = style.glowQuality});
    }
    if (style.shadowStrength != 0) {
        // The angle is an int in the style, and brace initialisation does not convert a variable
        // int to double without the cast.
        effects.emplace_back(engine::ShadowEffect{.color = style.shadowColor,
                                                  .alpha = style.shadowAlpha,
                                                  .distance = style.shadowDistance,
                                                  .angle = static_cast<double>(style.shadowAngle),
                                                  .blur = style.shadowBlur,
                                                  .strength = style.shadowStrength,
                                                  .quality = style.shadowQuality});
    }
    return effects;
}

} // namespace

TextStyle::TextStyle(const engine::Value& data, const engine::Value& defaults) {
    // The order matters: read the other way round, the defaults would overwrite the data.
    fromObject(defaults);
    fromObject(data);
}

// Turns the default style into an object first, so that both constructors layer values in the same
// way.
TextStyle::TextStyle(const engine::Value& data, const TextStyle& defaults)
    : TextStyle(data, defaults.toObject()) {}

TextStyle TextStyle::createStyle(const std::string& font, double size, std::uint32_t color,
                                 const engine::Value& effects, const std::string& hAlign, bool bold,
                                 std::optional<engine::Rectangle> rect,
                                 std::optional<engine::Point> offsets, double alpha,
                                 double letterSpacing, double leading) {
    // Italic, underline, vertical alignment, kerning, auto scale and border are not among the
    // arguments, so they keep the built-in values of the struct.
    engine::Value data = engine::Value::object({{"font", font},
                                                {"size", size},
                                                {"color", color},
                                                {"hAlign", hAlign},
                                                {"bold", bold},
                                                {"alpha", alpha},
                                                {"letterSpacing", letterSpacing},
                                                {"leading", leading}});
    // An effects object replaces all twelve members, not just those it names. With only
    // `glowStrength` = 2 given, `glowAlpha` and `glowBlur` become 0 instead of the built-in 1 and
    // 3. Without an object none is set, and the built-in strengths of 0 mean no effects.
    if (effects.isObject()) {
        for (const std::string_view member : EFFECT_MEMBERS) {
            const engine::Value* value = effects.find(member);
            data.set(member, value ? *value : engine::Value(0));
        }
    }
    // Without a rectangle the place and size stay 0, and applyStyle gives a field those zeros too.
    if (rect) {
        data.set("x", rect->x);
        data.set("y", rect->y);
        data.set("width", rect->width);
        data.set("height", rect->height);
    }
    if (offsets) {
        data.set("offsets", engine::Value::object({{"x", offsets->x}, {"y", offsets->y}}));
    }
    return TextStyle(data);
}

void TextStyle::applyStyle(engine::TextField& textField, const TextStyle& style) {
    textField.setFontName(style.font);
    textField.setFontSize(style.size);
    textField.setColor(style.color);
    textField.setAlpha(style.alpha);
    textField.setBold(style.bold);
    textField.setItalic(style.italic);
    textField.setUnderline(style.underline);
    // An empty alignment leaves the field with the one it has; the same goes for the vertical one
    // below.
    if (!style.hAlign.empty()) {
        textField.setHAlign(engine::hAlignFrom(style.hAlign));
    }
    if (!style.vAlign.empty()) {
        textField.setVAlign(engine::vAlignFrom(style.vAlign));
    }
    textField.setKerning(style.kerning);
    textField.setAutoScale(style.autoScale);
    textField.setBorder(style.border);
    // Every font of the game is drawn from its outlines, so every font takes effects.
    if (style.glowStrength != 0 || style.shadowStrength != 0) {
        textField.setEffects(effectsOf(style));
    }
    textField.setPosition(style.x, style.y);
    textField.setBoxSize(style.width, style.height);
    // The offsets are added to the position set just above: x = 10 with an offset of 3 puts the
    // field at 13. As the plain place is set first each time, applying the style again does not
    // add the offsets twice.
    if (style.offsets.isObject()) {
        textField.setPosition(textField.x() + numberOr0(style.offsets["x"]),
                              textField.y() + numberOr0(style.offsets["y"]));
    }
}

} // namespace core

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "core/managers/TextStyle.h"
#include "engine/data/Value.h"
#include "engine/motion/Easing.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/SliceImage.h"
#include "engine/scene/TextField.h"

namespace core {

/// A text bubble: a nine-slice picture sized around a text that sizes itself, with padding on
/// every side. The pop-up manager shows one for whatever a view gives a hover text, and the board
/// shows the running count of a combo in one.
///
/// It never takes touches. One made while no bubble picture is known stays empty for its whole
/// life; one without text draws nothing and keeps its size.
class ToolTip : public engine::Sprite {
public:
    /// A picture and the rectangle of it that stretches.
    struct Scale9 {
        engine::Texture texture;
        engine::Rectangle grid;
    };
    /// A text, or a function read anew at every redraw.
    using Text = std::variant<std::string, std::function<std::string()>>;
    /// None, a style taken as it is, or plain data laid over `DEFAULT_STYLE`.
    using Style = std::variant<std::monostate, TextStyle, engine::Value>;

    static inline std::optional<Scale9> DEFAULT_SCALE9_TEXTURE;
    /// Where the pop-up manager shows tool tips.
    static inline engine::Weak<engine::DisplayObjectContainer> DEFAULT_PARENT;
    static inline double DEFAULT_WIDTH = 100;
    static inline double DEFAULT_HEIGHT = 30;
    static inline double TOOLTIP_FADE_TIME = 0.2;
    static inline engine::Ease TOOLTIP_FADE_EASING = engine::Ease::Linear;
    /// How long the pointer hovers before the fade-in starts.
    static inline double TOOLTIP_DELAY = 0.7;
    static inline std::optional<TextStyle> DEFAULT_STYLE = [] {
        TextStyle style;
        style.size = 14;
        style.autoScale = false;
        return style;
    }();
    static inline double DEFAULT_PADDING = 6;
    static inline std::string DEFAULT_ALIGN = "alignRight-alignBottom";
    static inline engine::Point DEFAULT_OFFSET{10, 10};

    /// A padding of 0 takes `DEFAULT_PADDING`, and no picture `DEFAULT_SCALE9_TEXTURE`.
    explicit ToolTip(Text text = std::string(), const Style& style = {}, double fixedWidth = 0,
                     double padding = 0, std::optional<Scale9> scale9 = std::nullopt);

    /// Replaces all five as the constructor takes them, without redrawing.
    void setParameters(Text text = std::string(), const Style& style = {}, double fixedWidth = 0,
                       double padding = 0, std::optional<Scale9> scale9 = std::nullopt);
    /// Draws the text anew, and sizes the bubble around it.
    void update();

    const Text& text() const { return _text; }
    void setText(Text text);
    const TextStyle& textSyle() const { return _style; }
    void setTextSyle(const Style& style);
    double fixedWidth() const { return _fixedWidth; }
    void setFixedWidth(double width);
    double padding() const { return _padding; }
    void setPadding(double padding);
    const std::optional<Scale9>& scale9Texture() const { return _scale9; }
    /// Kept for the next tool tip's sake: the bubble made at construction stays.
    void setScale9Texture(std::optional<Scale9> scale9);

    engine::SliceImage* support() const { return _support; }
    engine::TextField* txtTip() const { return _txtTip; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    static TextStyle resolve(const Style& style);

    Text _text;
    TextStyle _style;
    double _fixedWidth = 0;
    double _padding = 0;
    std::optional<Scale9> _scale9;
    engine::Ref<engine::SliceImage> _support;
    engine::Ref<engine::TextField> _txtTip;
};

} // namespace core

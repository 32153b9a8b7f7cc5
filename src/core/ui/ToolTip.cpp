/*
 * Draws a text bubble by letting the text field find its own size and then stretching a picture
 * around it. The constructor only stores the parameters; `onCreate` builds the two children, and
 * `update` does the drawing. The setters for single parameters store their value and call
 * `update`, which returns early while there is no text field.
 */
#include "core/ui/ToolTip.h"

namespace core {

ToolTip::ToolTip(Text text, const Style& style, double fixedWidth, double padding,
                 std::optional<Scale9> scale9) {
    setParameters(std::move(text), style, fixedWidth, padding, std::move(scale9));
}

void ToolTip::onCreate() {
    setTouchable(false);
    if (!_scale9) {
        return;
    }
    _support = engine::make<engine::SliceImage>(_scale9->texture, _scale9->grid);
    _txtTip = engine::make<engine::TextField>(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    _txtTip->setAutoScale(false);
    addChild(_support);
    addChild(_txtTip);
    update();
}

void ToolTip::setParameters(Text text, const Style& style, double fixedWidth, double padding,
                            std::optional<Scale9> scale9) {
    _text = std::move(text);
    _style = resolve(style);
    _fixedWidth = fixedWidth;
    _padding = padding != 0 ? padding : DEFAULT_PADDING;
    _scale9 = scale9 ? std::move(scale9) : DEFAULT_SCALE9_TEXTURE;
}

void ToolTip::update() {
    if (!_txtTip) {
        return;
    }
    std::string shown;
    // A text function that is itself empty is passed over, since calling it would throw; the text
    // then counts as empty.
    if (const auto* given = std::get_if<std::string>(&_text)) {
        shown = *given;
    } else if (const auto& read = std::get<std::function<std::string()>>(_text)) {
        shown = read();
    }
    if (shown.empty()) {
        return;
    }
    TextStyle::applyStyle(*_txtTip, _style);
    // The style just applied may carry `autoScale`, so it is switched off again after it.
    _txtTip->setAutoScale(false);
    // With a fixed width the text wraps and grows only in height; otherwise it stays unwrapped and
    // the field grows both ways.
    if (_fixedWidth > 0) {
        _txtTip->setWordWrap(true);
        _txtTip->setBoxSize(_fixedWidth, _txtTip->boxSize().y);
        _txtTip->setAutoSize(engine::AutoSize::VERTICAL);
    } else {
        _txtTip->setWordWrap(false);
        _txtTip->setAutoSize(engine::AutoSize::BOTH);
    }
    _txtTip->setText(shown);
    // Measured after `setText`, because the field's size follows its text. A text of 80 by 20 with
    // a padding of 6 gives a picture of 92 by 32.
    _support->setSize(_txtTip->width() + 2 * _padding, _txtTip->height() + 2 * _padding);
    _txtTip->setPosition(_padding, _padding);
}

void ToolTip::setText(Text text) {
    _text = std::move(text);
    update();
}

void ToolTip::setTextSyle(const Style& style) {
    _style = resolve(style);
    update();
}

void ToolTip::setFixedWidth(double width) {
    _fixedWidth = width;
    update();
}

void ToolTip::setPadding(double padding) {
    // Taken as it is: 0 means no padding here, while in `setParameters` it means the default.
    _padding = padding;
    update();
}

void ToolTip::setScale9Texture(std::optional<Scale9> scale9) {
    _scale9 = std::move(scale9);
    update();
}

void ToolTip::onDispose() {
    _support = nullptr;
    _txtTip = nullptr;
    // Also drops a text function, and with it whatever the function has captured.
    _text = std::string();
    _scale9.reset();
    Sprite::onDispose();
}

TextStyle ToolTip::resolve(const Style& style) {
    if (DEFAULT_STYLE) {
        // A bubble sizes itself around its text, so the text never shrinks to a box.
        DEFAULT_STYLE->autoScale = false;
    }
    if (const auto* given = std::get_if<TextStyle>(&style)) {
        return *given;
    }
    TextStyle base = DEFAULT_STYLE.value_or(TextStyle());
    if (const auto* data = std::get_if<engine::Value>(&style)) {
        return TextStyle(*data, base);
    }
    return base;
}

} // namespace core

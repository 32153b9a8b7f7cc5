/*
 * Makes a text field from a clip layer's settings and later changes only its content.
 */
#include "engine/scene/ClipTextFields.h"

#include "engine/scene/TextField.h"

namespace engine {

namespace {

HAlign alignOf(std::string_view align) {
    if (align == "center") {
        return HAlign::CENTER;
    }
    return align == "right" ? HAlign::RIGHT : HAlign::LEFT;
}

} // namespace

Ref<DisplayObject> ClipTextFields::makeText(const ClipLayer& layer) {
    auto field = make<TextField>(layer.width, layer.height, layer.text);
    field->setFontName(layer.font);
    // Without a size in the layer, the field keeps its default.
    if (layer.fontSize > 0) {
        field->setFontSize(layer.fontSize);
    }
    field->setColor(layer.color);
    field->setHAlign(alignOf(layer.align));
    field->setVAlign(VAlign::CENTER);
    return field;
}

void ClipTextFields::setText(DisplayObject& text, std::string_view content) {
    // `ClipView` calls this at every draw, so an unchanged text is left alone, as is an object
    // that is no text field.
    if (auto* field = dynamic_cast<TextField*>(&text); field && field->text() != content) {
        field->setText(content);
    }
}

} // namespace engine

/*
 * Builds an alert's parts from its configuration fields and places them against the support.
 * `createChildren` makes the support first, since the icon, the close button and the button row
 * are all aligned to it. A support, icon image or text field that a subclass has already set is
 * kept, and that subclass must add it to the alert itself. `contentRect` then measures what was
 * added, leaving out the support.
 */
#include "core/ui/Alert.h"

#include "core/ui/Button.h"
#include "core/ui/Group.h"
#include "core/utils/AlignUtil.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace core {

void Alert::createChildren() {
    makeSupport();
    makeIcon();
    // The field stays null when its text is empty or its style is unset, so later code must test
    // it before use.
    if (!txtTitle) {
        txtTitle = makeText(title, titleStyle);
    }
    if (!txtBody) {
        txtBody = makeText(message, messageStyle);
    }
    placeCloseButton();
    if (!buttons.empty()) {
        setButtons(buttons, buttonsGap, buttonsOffset, buttonsLayout, buttonsAlign);
    }
    Panel::createChildren();
}

void Alert::makeSupport() {
    if (!support && supportTexture) {
        support = engine::make<engine::Image>(supportTexture);
        addChild(support);
    }
}

void Alert::makeIcon() {
    if (iconImage || !icon) {
        return;
    }
    iconImage = engine::make<engine::Image>(icon);
    // A given position wins even when there is a support; the corner is only the fallback.
    if (iconPosition) {
        iconImage->setPosition(iconPosition->x, iconPosition->y);
    } else if (support) {
        AlignUtil::leftTop(support, iconImage);
    }
    addChild(iconImage);
}

engine::Ref<engine::TextField> Alert::makeText(const std::string& text,
                                               const std::optional<TextStyle>& style) {
    if (text.empty() || !style) {
        return nullptr;
    }
    auto field = engine::make<engine::TextField>(style->width, style->height, text);
    TextStyle::applyStyle(*field, *style);
    addChild(field);
    return field;
}

void Alert::placeCloseButton() {
    if (!closeButton) {
        return;
    }
    // Without a support the button is still added, at whatever position it already has.
    if (support) {
        AlignUtil::rightTop(support, closeButton, closeButtonOffset.value_or(engine::Point{}));
    }
    addChild(closeButton);
}

void Alert::setButtons(const std::vector<engine::Ref<Button>>& row, double gap,
                       std::optional<engine::Point> offset, std::string_view layout,
                       std::string_view align) {
    if (row.empty()) {
        return;
    }
    // The member now points to the new row, so `alignButtons` moves only the latest one.
    buttonsContainer = engine::make<Group>(layout.empty() ? Group::HORIZONTAL_LAYOUT : layout, gap,
                                           align.empty() ? AlignUtil::ALIGN_NONE : align);
    addChild(buttonsContainer);
    for (const auto& button : row) {
        buttonsContainer->addChild(button);
    }
    // Aligned only after the buttons are in, because centring depends on the row's full width.
    alignButtons(offset);
}

void Alert::alignButtons(std::optional<engine::Point> offset) {
    if (buttonsContainer && support) {
        AlignUtil::centerBottom(support, buttonsContainer, offset.value_or(engine::Point{}));
    }
}

engine::Rectangle Alert::contentRect() const {
    // Starts unset rather than as an empty rectangle, which could pull the origin into the union.
    // Children at (10, 10) sized 100 by 20 and at (50, 40) sized 100 by 30 give (10, 10) sized 140
    // by 60.
    std::optional<engine::Rectangle> united;
    for (int i = 0; i < numChildren(); ++i) {
        const auto* child = getChildAt(i);
        if (child == support) {
            continue;
        }
        const engine::Rectangle bounds = child->getBounds(this);
        united = united ? united->united(bounds) : bounds;
    }
    return united.value_or(engine::Rectangle{});
}

// Drops the textures, styles and child references before the panel's own disposal; the plain
// texts, gap and offsets hold no references and are left.
void Alert::onDispose() {
    supportTexture = {};
    titleStyle.reset();
    messageStyle.reset();
    icon = {};
    closeButton = nullptr;
    buttons.clear();
    support = nullptr;
    header = nullptr;
    txtTitle = nullptr;
    txtBody = nullptr;
    buttonsContainer = nullptr;
    iconImage = nullptr;
    Panel::onDispose();
}

} // namespace core

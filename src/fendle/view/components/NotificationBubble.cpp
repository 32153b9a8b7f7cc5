/*
 * Fills a count badge through the caller's references: the picture goes in first so that the
 * number draws above it, and the number's text is left for the caller to set.
 */
#include "fendle/view/components/NotificationBubble.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/TextStyle.h"
#include "fendle/Context.h"

namespace fendle {

void NotificationBubble::build(engine::Sprite& badge, engine::Ref<engine::Image>& bubble,
                               engine::Ref<engine::TextField>& number) {
    bubble = engine::make<engine::Image>(Context::assetsManager().getTexture("notificationBubble"));
    badge.addChild(bubble.get());
    const core::TextStyle style =
        core::LayoutManager::askStyle(engine::Value("GiftsNotification.txtGifts"));
    number = engine::make<engine::TextField>(style.width, style.height);
    style.applyStyle(*number);
    number->setTouchable(false);
    badge.addChild(number.get());
    // The whole badge ignores touches, so it cannot block the button it sits on.
    badge.setTouchable(false);
}

} // namespace fendle

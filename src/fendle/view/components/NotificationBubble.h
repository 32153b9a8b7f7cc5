#pragma once

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// What the badges on the map screen's buttons share: the bubble and its number.
struct NotificationBubble {
    NotificationBubble() = delete;

    /// Adds the picture and, above it, the number's field in the badges' style.
    static void build(engine::Sprite& badge, engine::Ref<engine::Image>& bubble,
                      engine::Ref<engine::TextField>& number);
};

} // namespace fendle

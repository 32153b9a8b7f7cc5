#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/DisplayObjectContainer.h"

namespace engine {
class Image;
class TextField;
} // namespace engine

namespace fendle {

/// The small card that names a booster and says what it does, or from which level it opens.
/// Its bottom centre stands on the point it is given, and it takes no touches.
class BoosterToolTip : public engine::Sprite {
public:
    /// How long a press on an in-game booster lasts before it counts as a long press.
    static constexpr double TOOLTIP_DELAY_TIME = 0.4;

    void init();
    /// Fills the card for the booster and stands it on the point.
    void update(const std::string& helper, engine::Point point);

    std::string title() const;
    std::string body() const;

protected:
    virtual void createChildren();

    engine::Ref<engine::Image> support;
    engine::Ref<engine::TextField> txtTitle;
    engine::Ref<engine::TextField> txtBody;
};

} // namespace fendle

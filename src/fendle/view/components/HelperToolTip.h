#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// The card of an in-level booster: its name, what it does or from which level it opens, and
/// its price while the player owns none. The tip of its pointer stands on the point it is
/// given, and the whole card stays on the stage. It takes no touches.
class HelperToolTip : public engine::Sprite {
public:
    /// The tutorials during which no card shows, so that it never hides what they point at.
    static bool hiddenByTutorial();

    /// Fills the card for the booster and stands it at the point, in its parent's space.
    void update(const std::string& helper, engine::Point point);
    /// Takes the card off its parent.
    void clear();

    std::string title() const { return txtTitle->text(); }
    std::string body() const { return txtBody->text(); }
    std::string price() const { return txtAmount->text(); }
    /// Whether the price and its coin show.
    bool showsPrice() const { return txtAmount->visible() && amountIcon->visible(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void fillTexts(const std::string& helper);
    void fillPrice(const std::string& helper);

    engine::Ref<engine::Image> support;
    engine::Ref<engine::Image> pointer;
    engine::Ref<engine::TextField> txtTitle;
    engine::Ref<engine::TextField> txtBody;
    engine::Ref<engine::TextField> txtAmount;
    engine::Ref<engine::Image> amountIcon;
};

} // namespace fendle

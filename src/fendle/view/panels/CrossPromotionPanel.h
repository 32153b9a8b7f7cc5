#pragma once

#include <string_view>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "engine/scene/Image.h"

namespace fendle {

/// The web's offer of another game to a player out of lives: the lives promotion's picture in
/// a frame and a play button, which opens the game's page in a new window (a web address only)
/// and tells the promotion statistics. A panel plays at most once.
class CrossPromotionPanel : public core::Panel {
public:
    static constexpr std::string_view ID = "crossPromotionPanel";

    CrossPromotionPanel();

    core::Button* playButton() const { return _playButton.get(); }
    engine::Image* frame() const { return _frame.get(); }
    engine::Image* picture() const { return _picture.get(); }

protected:
    void createChildren() override;
    void onDispose() override;

private:
    void makePicture(const std::string& branch);
    void onPlay();

    engine::Ref<engine::Image> _picture;
    engine::Ref<engine::Image> _frame;
    engine::Ref<core::Button> _playButton;
};

} // namespace fendle

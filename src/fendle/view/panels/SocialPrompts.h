#pragma once

#include <string_view>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// Offers a feed post about the level just won: a boss beaten, a zone opened or a booster made
/// available. Its start object names the texts, the picture and the kind of post.
class SharePanel : public core::Panel {
public:
    static constexpr std::string_view ID = "sharePanel";
    static constexpr std::string_view SHARE_BOSS_BEATEN = "shareBossBeaten";
    static constexpr std::string_view SHARE_ZONE_UNLOCKED = "shareZoneUnlocked";
    static constexpr std::string_view SHARE_BOOSTER_UNLOCKED = "shareBoosterUnlocked";

    core::Button* shareButton() const { return _shareButton.get(); }
    core::Button* closeButtonView() const { return _closeButton.get(); }
    engine::Image* picture() const { return _picture.get(); }
    std::string subtitleText() const { return _txtSubtitle->text(); }

protected:
    void createChildren() override;

private:
    void onShare();

    engine::Ref<core::Button> _shareButton;
    engine::Ref<core::Button> _closeButton;
    engine::Ref<engine::Image> _picture;
    engine::Ref<engine::TextField> _txtSubtitle;
};

/// Offers a feed post that says the player has overtaken a friend on the map.
class PassedFriendPanel : public core::Panel {
public:
    static constexpr std::string_view ID = "passedFriendPanel";

    core::Button* shareButton() const { return _shareButton.get(); }
    core::Button* closeButtonView() const { return _closeButton.get(); }
    std::string bodyText() const { return _txtBody->text(); }
    /// Closes, and lets the tutorials of the return to the map start at once.
    void closePanel();

protected:
    void createChildren() override;

private:
    void onShare();

    engine::Ref<core::Button> _shareButton;
    engine::Ref<core::Button> _closeButton;
    engine::Ref<engine::TextField> _txtBody;
};

/// Asks the player to rate the game, for a coin bonus credited at the tap, once a platform.
class RatePanel : public core::Panel {
public:
    static constexpr std::string_view ID = "ratePanel";

    core::Button* rateButton() const { return _rateButton.get(); }
    core::Button* closeButtonView() const { return _closeButton.get(); }
    std::string bodyText() const { return _txtBody->text(); }
    /// Closes, and lets the tutorials of the return to the map start at once.
    void closePanel();

protected:
    void createChildren() override;

private:
    void onRate();

    engine::Ref<core::Button> _rateButton;
    engine::Ref<core::Button> _closeButton;
    engine::Ref<engine::TextField> _txtBody;
};

/// Asks a web player to like the game's page on the social network.
class LikePanel : public core::Panel {
public:
    static constexpr std::string_view ID = "likePanel";

    core::Button* likeButton() const { return _likeButton.get(); }
    core::Button* closeButtonView() const { return _closeButton.get(); }
    /// Closes, and lets the tutorials of the return to the map start at once.
    void closePanel();

protected:
    void createChildren() override;

private:
    void onLike();

    engine::Ref<core::Button> _likeButton;
    engine::Ref<core::Button> _closeButton;
};

} // namespace fendle

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// What the social prompts share: the card with its title, the close button and the one action
/// button, which disables itself at the first tap, acts, and closes the prompt.
///
/// A prompt that hands over to the tutorials lets those of the return to the map start as soon
/// as it begins to close, whichever road closed it: its own buttons or the pop-up manager.
class SocialPrompt : public core::Panel {
public:
    core::Button* actionButton() const { return _actionButton.get(); }
    core::Button* closeButtonView() const { return _closeButton.get(); }

protected:
    explicit SocialPrompt(bool handsOverToTutorials)
        : _handsOverToTutorials(handsOverToTutorials) {}

    /// The card with its title and the close button, under the class's layout branch, which it
    /// gives.
    std::string makeCard(std::string_view className, const std::string& title);
    /// The action button at the path, with the skin "panels/shareButton" and the label of the
    /// key; `act` runs once the button has disabled itself, and the prompt closes after it.
    void makeAction(const std::string& path, std::string_view labelKey, std::function<void()> act);
    void onClosing() override;

private:
    bool _handsOverToTutorials;
    engine::Ref<core::Button> _actionButton;
    engine::Ref<core::Button> _closeButton;
};

/// Offers a feed post about the level just won: a boss beaten, a zone opened or a booster made
/// available. Its start object names the texts, the picture and the kind of post.
class SharePanel : public SocialPrompt {
public:
    static constexpr std::string_view ID = "sharePanel";
    static constexpr std::string_view SHARE_BOSS_BEATEN = "shareBossBeaten";
    static constexpr std::string_view SHARE_ZONE_UNLOCKED = "shareZoneUnlocked";
    static constexpr std::string_view SHARE_BOOSTER_UNLOCKED = "shareBoosterUnlocked";

    SharePanel() : SocialPrompt(false) {}

    engine::Image* picture() const { return _picture.get(); }
    std::string subtitleText() const { return _txtSubtitle->text(); }

protected:
    void createChildren() override;

private:
    void share();

    engine::Ref<engine::Image> _picture;
    engine::Ref<engine::TextField> _txtSubtitle;
};

/// Offers a feed post that says the player has overtaken a friend on the map.
class PassedFriendPanel : public SocialPrompt {
public:
    static constexpr std::string_view ID = "passedFriendPanel";

    PassedFriendPanel() : SocialPrompt(true) {}

    std::string bodyText() const { return _txtBody->text(); }

protected:
    void createChildren() override;

private:
    engine::Ref<engine::Sprite> makeFrame(const std::string& path, bool scaled);

    engine::Ref<engine::TextField> _txtBody;
};

/// Asks the player to rate the game, for a coin bonus credited at the tap, once a platform.
class RatePanel : public SocialPrompt {
public:
    static constexpr std::string_view ID = "ratePanel";

    RatePanel() : SocialPrompt(true) {}

    std::string bodyText() const { return _txtBody->text(); }

protected:
    void createChildren() override;

private:
    engine::Ref<engine::TextField> _txtBody;
};

/// Asks a web player to like the game's page on the social network.
class LikePanel : public SocialPrompt {
public:
    static constexpr std::string_view ID = "likePanel";

    LikePanel() : SocialPrompt(true) {}

protected:
    void createChildren() override;
};

} // namespace fendle

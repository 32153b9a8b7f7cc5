#pragma once

#include <string_view>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "engine/scene/RigView.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// Invites a mobile player who plays as a guest to connect the game to the social network, so
/// that the progress is kept with the account. The miss-out button is the way to decline.
class WelcomePanel : public core::Panel {
public:
    static constexpr std::string_view ID = "welcomePanel";

    core::Button* facebookButton() const { return _facebookButton.get(); }
    core::Button* missOutButton() const { return _missOutButton.get(); }

protected:
    void createChildren() override;

private:
    void onFacebook();

    engine::Ref<core::Button> _facebookButton;
    engine::Ref<core::Button> _missOutButton;
};

/// Covers the screen while a sign-in runs, until the player's data is in ("userLoaded"). A
/// failed sign-in ("userLoginFailed", which the account model also announces when the login
/// service is missing or does not answer in time) shows the failure and an OK button.
class ConnectingPanel : public core::Panel {
public:
    static constexpr std::string_view ID = "connectingPanel";

    bool hasFailed() const { return _failed; }
    core::Button* okButton() const { return _okButton.get(); }
    engine::RigView* indicator() const { return _indicator.get(); }
    std::string titleText() const { return _txtTitle->text(); }

protected:
    void createChildren() override;
    void onDispose() override;

private:
    void setupListeners(bool add);
    void onLoginSuccessful();
    void onLoginFailed();

    engine::Ref<engine::TextField> _txtTitle;
    engine::Ref<engine::TextField> _txtBody;
    engine::Ref<engine::RigView> _indicator;
    engine::Ref<core::Button> _okButton;
    bool _failed = false;
};

/// Asks for the permission to publish that feed posts need; the post waits for the grant.
class PermissionsPanel : public core::Panel {
public:
    static constexpr std::string_view ID = "permissionsPanel";

    core::Button* requestButton() const { return _requestButton.get(); }
    core::Button* closeButtonView() const { return _closeButton.get(); }

protected:
    void createChildren() override;

private:
    void onRequest();

    engine::Ref<core::Button> _requestButton;
    engine::Ref<core::Button> _closeButton;
};

} // namespace fendle

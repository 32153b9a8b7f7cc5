/*
 * Builds three small dialogs around signing in: an invitation to connect, a waiting card and a
 * request for a missing permission. Their buttons disable themselves before acting, so one tap has
 * one effect, and the work itself is left to the user model or the calls map. The waiting card is
 * driven by events instead: it listens on the shared dispatcher from creation to disposal, closes
 * when the user is loaded and turns into an error message when the login fails.
 */
#include "fendle/view/panels/LoginPanels.h"

#include "core/managers/AnimationsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "fendle/Context.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/components/PanelCard.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

// The first two names select the armature and the set it comes from, and the third is the
// animation played on it in a loop.
constexpr std::string_view LOADER = "loadingAnim";
constexpr std::string_view LOADER_SET = "common";
constexpr std::string_view LOADER_LOOP = "loading";

} // namespace

void WelcomePanel::createChildren() {
    const std::string branch = PanelParts::branch("WelcomePanel");
    PanelCard::build(*this, branch, PanelParts::lang("panel_welcome_title"));
    PanelParts::text(*this, branch + ".txtBody", PanelParts::lang("panel_welcome_body"));
    _facebookButton = PanelParts::button(*this, "panels/facebookButton", branch + ".facebookButton",
                                         PanelParts::lang("button_facebook"),
                                         {this, [this](const Value&) { onFacebook(); }});
    // Declining changes nothing in the user model; it only closes the panel.
    _missOutButton = PanelParts::button(*this, "panels/shareButton", branch + ".missOutButton",
                                        PanelParts::lang("button_missOut"),
                                        {this, [this](const Value&) {
                                             _missOutButton->setIsEnabled(false);
                                             close();
                                         }});
    PanelParts::decoration(*this, "panels/crossPromoDecor", branch + ".decor1");
    Panel::createChildren();
}

// Both buttons are disabled, so the player cannot decline during the closing transition after
// having started a login.
void WelcomePanel::onFacebook() {
    _facebookButton->setIsEnabled(false);
    _missOutButton->setIsEnabled(false);
    Context::userModel().loginUser();
    close();
}

void ConnectingPanel::createChildren() {
    const std::string branch = PanelParts::branch("ConnectingPanel");
    _txtTitle = PanelCard::build(*this, branch, PanelParts::lang("panel_connecting_title"));
    _txtBody =
        PanelParts::text(*this, branch + ".txtBody", PanelParts::lang("panel_connecting_body"));
    _indicator = Context::animationsManager().createArmature(LOADER, LOADER_SET);
    // The animation is optional. Without an armature the panel still works with its texts alone,
    // so later uses of _indicator test it as well.
    if (_indicator) {
        // If the layout gives no rectangle, the armature is added without being fitted.
        if (const auto place = core::LayoutManager::askRectangle(Value(branch + ".indicator"))) {
            core::AlignUtil::fit(*place, _indicator.get());
        }
        addChild(_indicator.get());
        _indicator->play(LOADER_LOOP, true);
    }
    _okButton =
        PanelParts::button(*this, "panels/shareButton", branch + ".okButton",
                           PanelParts::lang("button_ok"), {this, [this](const Value&) {
                                                               _okButton->setIsEnabled(false);
                                                               close();
                                                           }});
    // Hidden while the login runs, so there is no button to leave by until onLoginFailed shows it.
    _okButton->setVisible(false);
    PanelParts::decoration(*this, "panels/crossPromoDecor", branch + ".decor1");
    // Comes after the texts and the button are made, because onLoginFailed uses them without
    // testing for null.
    setupListeners(true);
    Panel::createChildren();
}

// Adding and removing sit side by side so that the two lists stay matched. An event added to one
// branch needs its partner in the other.
void ConnectingPanel::setupListeners(bool add) {
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    if (add) {
        listen(dispatcher, UserEvent::USER_LOADED, [this] { onLoginSuccessful(); });
        listen(dispatcher, UserEvent::USER_LOGIN_FAILED, [this] { onLoginFailed(); });
    } else {
        unlisten(dispatcher, UserEvent::USER_LOADED);
        unlisten(dispatcher, UserEvent::USER_LOGIN_FAILED);
    }
}

void ConnectingPanel::onLoginSuccessful() {
    close();
}

// Turns the waiting card into an error card in place. The listeners stay on, so a USER_LOADED that
// arrives later still closes the panel.
void ConnectingPanel::onLoginFailed() {
    _failed = true;
    _txtTitle->setText(PanelParts::lang("panel_connecting_error_title"));
    _txtBody->setText(PanelParts::lang("panel_connecting_error_body"));
    if (_indicator) {
        // Only stopped and hidden here; the armature is released in onDispose, whichever way the
        // login ended.
        _indicator->stop();
        _indicator->setVisible(false);
    }
    _okButton->setVisible(true);
}

// The listeners go first, so no login event can reach a panel that is being taken apart. The
// armature came from the animations manager and is handed back to it before the reference is
// dropped and the base class cleans up.
void ConnectingPanel::onDispose() {
    setupListeners(false);
    if (_indicator) {
        Context::animationsManager().disposeArmature(_indicator.get());
        _indicator = nullptr;
    }
    Panel::onDispose();
}

void PermissionsPanel::createChildren() {
    const std::string branch = PanelParts::branch("PermissionsPanel");
    PanelCard::build(*this, branch, PanelParts::lang("panel_permissions_title"));
    _closeButton =
        PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { close(); }});
    PanelParts::text(*this, branch + ".txtBody", PanelParts::lang("panel_permissions_body"));
    PanelParts::decoration(*this, "panels/gingermanDecor", branch + ".decor1");
    PanelParts::decoration(*this, "panels/purpleGlorp", branch + ".decor2");
    PanelParts::decoration(*this, "panels/glorpsDecor1", branch + ".decor3");
    PanelParts::decoration(*this, "panels/fbGlorpDecor", branch + ".fbGlorp");
    _requestButton = PanelParts::button(*this, "panels/shareButton", branch + ".requestButton",
                                        PanelParts::lang("button_request"),
                                        {this, [this](const Value&) { onRequest(); }});
    Panel::createChildren();
}

// The permission's name comes from initObj; anything but text becomes an empty string, which is
// still passed on.
void PermissionsPanel::onRequest() {
    _requestButton->setIsEnabled(false);
    const std::string permission = initObj.isText() ? initObj.asText() : std::string();
    // Mobile asks through the user model, other platforms through the calls map. Where no calls
    // map exists, nothing is requested and the panel just closes.
    if (Context::isMobile()) {
        Context::userModel().requestPublishPermissions(permission);
    } else if (Context::hasCallsMap()) {
        Context::callsMap().requestMissingPermissions(permission);
    }
    close();
}

} // namespace fendle

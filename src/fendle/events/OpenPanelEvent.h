/*
 * Defines the event that carries a request for a panel from any model or view to the router, with
 * the panel's id as the event type and its start parameters and placement as fields.
 */
#pragma once

#include "core/events/GenericEvent.h"

namespace fendle {

/// Asks for a pop-up panel: the type is the panel's id, and the router opens the panel of that id
/// with `initObj` as its start parameters.
struct OpenPanelEvent : core::GenericEvent {
    using Type = engine::EventType<OpenPanelEvent>;
    static constexpr Type ADD_CURRENCY_PANEL{"addCurrencyPanel"};
    static constexpr Type ADD_LIVES_PANEL{"addLivesPanel"};
    static constexpr Type DAILY_BONUS_PANEL{"dailyBonusPanel"};
    static constexpr Type CROSS_PROMOTION_PANEL{"crossPromotionPanel"};
    static constexpr Type GIFTS_PANEL{"giftsPanel"};
    static constexpr Type LIKE_PANEL{"likePanel"};
    static constexpr Type SHARE_PANEL{"sharePanel"};
    static constexpr Type RATE_PANEL{"ratePanel"};
    static constexpr Type PERMANENT_HELPER_PANEL{"permanentHelperPanel"};
    static constexpr Type PASSED_FRIEND_PANEL{"passedFriendPanel"};
    static constexpr Type INVITE_FRIENDS_PANEL{"inviteFriendsPanel"};
    static constexpr Type SEND_LIVES_PANEL{"sendLivesPanel"};
    // The id's text is "levelStarPanel", which differs from the constant's name; whatever names
    // this panel by text has to use that spelling.
    static constexpr Type LEVEL_START_PANEL{"levelStarPanel"};
    static constexpr Type LEVEL_END_PANEL{"levelEndPanel"};
    static constexpr Type LOCALES_PANEL{"localesPanel"};
    static constexpr Type UNLOCK_PANEL{"unlockPanel"};
    static constexpr Type PROFILE_PANEL{"profilePanel"};
    static constexpr Type TUTORIAL_PANEL{"tutorialPanel"};
    static constexpr Type VIDEO_AD_PANEL{"videoAdPanel"};
    static constexpr Type CONNECTING_PANEL{"connectingPanel"};
    /// Not routed to any panel.
    static constexpr Type CONFIRM_BUY_PANEL{"confirmBuyPanel"};
    static constexpr Type WELCOME_PANEL{"welcomePanel"};
    static constexpr Type PERMISSIONS_PANEL{"permissionsPanel"};
    static constexpr Type PURCHASE_PANEL{"purchasePanel"};
    static constexpr Type DEALS_PANEL{"dealsPanel"};

    // Null when the sender has no parameters; DailyBonusModel, for one, passes an object with
    // shownAutomatically set to true.
    engine::Value initObj = nullptr;
    engine::Point offset;
    bool centerOnScreen = true;
    engine::Point pos;
};
// Boost.Describe sees just the members listed here, so a new field has to be added to this list to
// be visible to code that works from the description.
BOOST_DESCRIBE_STRUCT(OpenPanelEvent, (core::GenericEvent), (initObj, offset, centerOnScreen, pos))

} // namespace fendle

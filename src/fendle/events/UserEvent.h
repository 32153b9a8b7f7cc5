/*
 * Defines the event that announces account, friend-list and play-time changes, with a user record
 * for the types that carry one.
 */
#pragma once

#include "core/events/GenericEvent.h"
#include "fendle/model/vos/UserVO.h"

namespace fendle {

/// Changes of the player's account, of the friend lists and of the active-play meter.
struct UserEvent : core::GenericEvent {
    using Type = engine::EventType<UserEvent>;
    static constexpr Type USER_DATA_CHANGE{"userData"};
    static constexpr Type USER_LOADED{"userLoaded"};
    static constexpr Type USER_LOGIN{"userLogin"};
    static constexpr Type USER_LOGIN_FAILED{"userLoginFailed"};
    static constexpr Type USER_LOGOUT{"userLogout"};
    static constexpr Type USER_LOCK_REMOVED{"userLockRemoved"};
    static constexpr Type LOCALE_CHANGE{"localeChange"};
    static constexpr Type FRIENDS_CHANGE{"friendsChange"};
    static constexpr Type FRIENDS_LIVES_SENT{"friendsLivesSent"};
    static constexpr Type ACTIVE_TIME_TICK{"activeTimeTick"};
    static constexpr Type ACTIVE_TIME_AWARD{"activeTimeAward"};

    // Stays default-constructed where the sender gives no fields, as when FriendsModel raises
    // FRIENDS_CHANGE, so it is no source of account data there.
    UserVO user;
};
BOOST_DESCRIBE_STRUCT(UserEvent, (core::GenericEvent), (user))

} // namespace fendle

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fendle/service/CallsMap.h"

namespace fendle {

/// The calls map of the mobile build: the two init endpoints that start every run, the merge of
/// a guest into a Facebook account and the contact mail; and, in place of the page's scripts,
/// the device's login service (request dialogs, the game's page) and its rating prompt.
///
/// Every request names the platform ("aws" on Amazon devices) and signs itself with the
/// application secret; an access token that is not set goes as "null", in the field and in the
/// digest. Without the login service, or before sign-in, the dialogs and the like do nothing.
class MobileCallsMap : public CallsMap {
public:
    /// The Facebook object that a gift of a life sends; every other gift sends none.
    static inline std::string LIFE_GIFT_OBJECT_ID;
    static constexpr std::string_view LIFE_GIFT = "life";
    /// The login service's action type for sending an object.
    static constexpr std::string_view SEND_ACTION = "send";
    /// The merge answer's `mergeStatus` when the guest was merged.
    static constexpr int MERGED = 700;

    /// The run's settings, as the server's JSON text.
    void initMobi(TextHandler result, FaultHandler fault);
    /// The same, and the guest account's id.
    void initMobiGuest(TextHandler result, FaultHandler fault);
    /// Also carries the guest's password, with which the server knows that the guest is the
    /// player's own.
    void mergeGuestToFB(const std::string& guestId, TextHandler result, FaultHandler fault);

    void inviteFriends(std::optional<std::vector<std::string>> userIds = std::nullopt) override;
    void sendGifts(const std::string& gift, std::vector<std::string> userIds) override;
    void likeMe() override;
    void rateGame() override;
    /// Opens a mail to the contact address about the player and the device.
    void contactUs(const std::string& userName, const std::string& userId);

    /// The request data of a gift: {"data": {"gift": NAME, "qty": 1}}.
    static std::string giftRequestData(const std::string& gift);

private:
    /// The fields that both init requests carry.
    static engine::Value deviceFields();
    /// The digest, or the debug hash while it is switched on.
    static std::string initHash(const std::string& signedText);
    static bool isSignedIn();
    /// The game server's password kept for that account, else the one the account model holds.
    static std::string storedPassword(const std::string& account);
};

} // namespace fendle

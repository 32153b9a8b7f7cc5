#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ui/Button.h"
#include "engine/scene/InputField.h"
#include "engine/scene/TextField.h"
#include "fendle/view/panels/FriendsPanel.h"

namespace fendle {

/// The friend picker: a searchable list of friends with a check box each, from which the player
/// invites friends to the game, sends a booster as a gift ({gift: name}) or asks for gifts
/// ({askGift: true}). It sends nothing to the game server itself: invitations and gifts go out
/// as the social network's requests, and a life through the friends model.
///
/// At most `CallsMap::MAX_FRIENDS` friends show at a time, a fresh random choice of those that
/// match the search at every refresh, in name order. Friends hidden by the search keep their
/// check, and are not sent to.
class InviteFriendsPanel : public FriendsPanel {
public:
    static constexpr std::string_view ID = "inviteFriendsPanel";
    enum class Mode { Invite, Gift, AskGift };

    Mode mode() const { return _mode; }
    engine::InputField* searchField() const { return _search.get(); }
    core::Button* confirmButton() const { return _confirmButton.get(); }
    std::string titleText() const { return _txtTitle->text(); }
    /// Chooses the rows again for the search's text.
    void refresh();

protected:
    void createChildren() override;
    void onDispose() override;

private:
    std::vector<FriendVO> modeFriends() const;
    void makeSearch(const std::string& branch);
    void makeList(const std::string& branch);
    void makeButtons(const std::string& branch);
    void makeItems();
    void onConfirm();
    void scheduleRefresh();

    Mode _mode = Mode::Invite;
    std::string _gift;
    engine::Ref<engine::TextField> _txtTitle;
    engine::Ref<engine::InputField> _search;
    engine::Ref<engine::TextField> _searchPrompt;
    std::uint32_t _refreshCall = 0;
};

} // namespace fendle

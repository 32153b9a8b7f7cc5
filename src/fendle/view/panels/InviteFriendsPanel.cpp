/*
 * Builds the friend picker and keeps its visible rows in step with the search. The arguments in
 * initObj fix the mode once, and the mode then picks the friends, the title, the button's label
 * and the way the choice is sent. Each friend gets a row in makeItems, and refresh picks which
 * rows show. Typing goes through scheduleRefresh, which folds a run of changes into one refresh,
 * while gaining focus refreshes at once. The search field must exist before makeItems runs,
 * because refresh reads its text.
 */
#include "fendle/view/panels/InviteFriendsPanel.h"

#include <algorithm>
#include <cctype>

#include "core/managers/LayoutManager.h"
#include "core/utils/DisplayUtil.h"
#include "core/utils/TimerUtil.h"
#include "engine/base/Numbers.h"
#include "engine/scene/Stage.h"
#include "engine/scene/StageEvent.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/components/PanelCard.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/components/ShopParts.h"

namespace fendle {
namespace {

using engine::Value;

// The one gift that onConfirm sends through the friends model rather than as a gift request.
constexpr std::string_view LIFE_GIFT = "life";

/// Letters of the Latin alphabet in lower case; the search compares names by their start.
std::string lowered(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // the bytes of accented letters can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return text;
}

} // namespace

// Gift mode draws on a different set of friends from the other two modes, which share one.
std::vector<FriendVO> InviteFriendsPanel::modeFriends() const {
    const FriendsModel& friends = Context::friendsModel();
    return _mode == Mode::Gift ? friends.gameFriends() : friends.invitedFriends();
}

void InviteFriendsPanel::createChildren() {
    // askGift wins when both arguments are given, and _gift then stays empty. With neither, the
    // mode stays Invite.
    if (initObj["askGift"].asBool()) {
        _mode = Mode::AskGift;
    } else if (!initObj["gift"].asText().empty()) {
        _mode = Mode::Gift;
        _gift = initObj["gift"].asText();
    }
    const std::string branch = PanelParts::branch("InviteFriendsPanel");
    // Indexed by the value of Mode, so the order must follow the enum: Invite 0, Gift 1, AskGift
    // 2.
    static constexpr const char* TITLES[] = {"panel_inviteFriends_title", "panel_sendGift_title",
                                             "panel_askGift_title"};
    _txtTitle = PanelCard::build(*this, branch, PanelParts::lang(TITLES[static_cast<int>(_mode)]));
    PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { close(); }});
    PanelParts::decoration(*this, "panels/yellowGlorpDecor", branch + ".decor1");
    makeSearch(branch);
    makeList(branch);
    makeButtons(branch);
    makeItems();
    // A change in the friends builds all the rows anew from the model. Checks on the old rows are
    // not carried over here.
    listen(Context::dispatcher(), UserEvent::FRIENDS_CHANGE, [this] { makeItems(); });
    Panel::createChildren();
}

void InviteFriendsPanel::makeSearch(const std::string& branch) {
    PanelParts::image(*this, "panels/searchBox", branch + ".searchBox");
    const std::string path = branch + ".txtSearch";
    // A layout without this entry gives an empty rectangle, so the field gets no size instead of
    // the panel failing.
    const engine::Rectangle place =
        core::LayoutManager::askRectangle(Value(path)).value_or(engine::Rectangle{});
    core::TextStyle style = core::LayoutManager::askStyle(Value(path));
    style.font = core::LayoutManager::ask(path + ".font").asText();
    style.size = core::LayoutManager::ask(path + ".size").asNumber();
    style.color = engine::toUint(core::LayoutManager::ask(path + ".color").asNumber());
    _search = engine::make<engine::InputField>(place.width, place.height);
    _search->setPosition(place.x, place.y);
    // The text lies inside the input field, which already stands at the place, so its own offset
    // must be zero. The prompt is a child of the panel and takes the full position below.
    style.x = 0;
    style.y = 0;
    style.applyStyle(*_search->field());
    style.italic = true;
    style.x = engine::toInt(place.x);
    style.y = engine::toInt(place.y);
    _searchPrompt = core::DisplayUtil::createTextFieldFromStyle(style);
    _searchPrompt->setText(PanelParts::lang("panel_inviteFriends_search"));
    // Added before the field, so the prompt lies beneath it.
    addChild(_searchPrompt);
    addChild(_search);
    listen(_search.get(), engine::Event::CHANGE, [this] {
        _searchPrompt->setVisible(_search->length() == 0);
        scheduleRefresh();
    });
    // Focus starts a new search: the old text goes and every friend is a candidate again. The
    // prompt hides although the field is empty, and comes back on focus out if nothing was typed.
    listen(_search.get(), engine::InputField::FOCUS_IN, [this] {
        _search->setText("");
        _searchPrompt->setVisible(false);
        refresh();
    });
    listen(_search.get(), engine::InputField::FOCUS_OUT,
           [this] { _searchPrompt->setVisible(_search->length() == 0); });
    listen(&Context::stage(), engine::KeyboardEvent::KEY, [this](const engine::KeyboardEvent& key) {
        using Key = engine::KeyInput::Key;
        // Reacts to the press only, not the release. The refresh reads the text when it runs, not
        // at the key press.
        if (key.key.isDown && (key.key.key == Key::Backspace || key.key.key == Key::Delete)) {
            scheduleRefresh();
        }
    });
}

void InviteFriendsPanel::makeList(const std::string& branch) {
    auto group = engine::make<core::Group>(core::Group::TILE_LAYOUT);
    const std::string groupPath = branch + ".friendsGroup";
    group->setHorizontalGap(core::LayoutManager::ask(groupPath + ".horizontalGap").asNumber());
    group->setVerticalGap(core::LayoutManager::ask(groupPath + ".verticalGap").asNumber());
    group->setRequestedColumns(core::LayoutManager::ask(groupPath + ".requestedColumns").asInt());
    _list = FriendList::addTo(*this, branch, "friendsScroller", "friendsGroup", group, true);
}

void InviteFriendsPanel::makeButtons(const std::string& branch) {
    // In the order of Mode, like the titles.
    static constexpr const char* LABELS[] = {"button_inviteAll", "button_sendGiftAll",
                                             "button_askGift"};
    _confirmButton =
        PanelParts::button(*this, "panels/inviteFriendButton", branch + ".inviteButton",
                           PanelParts::lang(LABELS[static_cast<int>(_mode)]),
                           {this, [this](const Value&) { onConfirm(); }});
    if (_mode == Mode::Gift) {
        ShopParts::rideOn(*_confirmButton,
                          *PanelParts::image(*this, "gift", branch + ".giftSymbol"));
    }
    makeSelectAll(branch);
}

void InviteFriendsPanel::makeItems() {
    std::vector<engine::Ref<FriendItem>> items;
    for (const FriendVO& friendVO : modeFriends()) {
        items.push_back(engine::make<InviteFriendItem>(friendVO));
    }
    // The order matters: refresh chooses among the rows just set, and the selection then applies
    // to the rows it has shown.
    setItems(std::move(items));
    refresh();
    selectShown(SetupMap::SELECT_ALL_FRIENDS);
}

// Replaces a waiting refresh with a new one, so three quick changes lead to one refresh.
// _refreshCall is 0 when nothing waits, and the callback resets it so that a finished call is not
// cancelled later.
void InviteFriendsPanel::scheduleRefresh() {
    core::TimerUtil::cancelCall(_refreshCall);
    _refreshCall = core::TimerUtil::callLater({this, [this] {
                                                   _refreshCall = 0;
                                                   refresh();
                                               }});
}

// Walks the rows in random order and stops at the limit, so a long list gives a different sample
// each time. A row matches when its name starts with the search, whatever the case: "an" finds
// "Anna" but not "Joanna". An empty search matches every row.
void InviteFriendsPanel::refresh() {
    const std::string search = lowered(_search->text());
    std::vector<FriendItem*> chosen;
    for (FriendItem* row : shuffledItems()) {
        if (chosen.size() >= CallsMap::MAX_FRIENDS) {
            break;
        }
        if (search.empty() || lowered(row->username()).starts_with(search)) {
            chosen.push_back(row);
        }
    }
    // Sorting comes after the choice, since sorting first would always favour the same names. It
    // compares the names as they are written, so "Zoe" comes before "adam".
    std::stable_sort(chosen.begin(), chosen.end(), [](const FriendItem* a, const FriendItem* b) {
        return a->username() < b->username();
    });
    show(std::move(chosen));
}

void InviteFriendsPanel::onConfirm() {
    // Disabled first, so that a second press cannot send the requests again.
    _confirmButton->setIsEnabled(false);
    // Only rows now on show count; a checked friend hidden by the search is left out.
    std::vector<std::string> ids = FriendRows::chosenIds(shownItems());
    // A life needs no calls map. The other requests do, and without one the panel just closes.
    if (_mode == Mode::Gift && _gift == LIFE_GIFT) {
        Context::friendsModel().sendLife(ids);
    } else if (Context::hasCallsMap()) {
        if (_mode == Mode::Gift) {
            Context::callsMap().sendGifts(_gift, ids);
        } else {
            Context::callsMap().inviteFriends(ids);
        }
    }
    close();
}

void InviteFriendsPanel::onDispose() {
    // A waiting refresh would use the rows and the field, so it is cancelled before the base class
    // takes the panel down.
    core::TimerUtil::cancelCall(_refreshCall);
    FriendsPanel::onDispose();
}

} // namespace fendle

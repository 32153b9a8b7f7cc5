#include "fendle/view/panels/SendLivesPanel.h"

#include <algorithm>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/MathUtil.h"
#include "engine/scene/SliceImage.h"
#include "engine/time/Clock.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/DailyBonusModel.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/components/PanelCard.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

constexpr double DISABLED_ALPHA = 0.7;
constexpr int LEAST_COMPLETED_LEVELS = 3;
/// The web's track: a three-slice picture cut at 10, with a middle part of 229.
constexpr double TRACK_CAP = 10;
constexpr double TRACK_MIDDLE = 229;
/// The tool tip of a disabled friend stands left of the pointer, this far below it.
constexpr engine::Point TOOLTIP_OFFSET{0, 10};

} // namespace

void SendLifeItem::build() {
    const std::string branch = std::string("SendLifeItem");
    _support = PanelParts::image(*this, "panels/sendLivesSupport", branch + ".support");
    makePhoto(branch + ".photo");
    PanelParts::text(*this, branch + ".txtReceiver",
                     PanelParts::lang("panel_sendLives_receiver", username()));
    PanelParts::text(*this, branch + ".txtExtraLife",
                     PanelParts::lang("panel_sendLives_extraLife"));
    _life = PanelParts::image(*this, "panels/sendLifeIcon", branch + ".life");
    makeCheckBox("panels/uncheckedBox", "panels/checkedBox", branch + ".selectedButton");
}

bool SendLifeItem::isSelected() const {
    return disabled() || FriendItem::isSelected();
}

void SendLifeItem::setIsSelected(bool selected) {
    if (!disabled()) {
        FriendItem::setIsSelected(selected);
    }
}

void SendLifeItem::setDisabled(bool disabled) {
    FriendItem::setDisabled(disabled);
    checkBox()->setIsEnabled(!disabled);
    _support->setAlpha(disabled ? DISABLED_ALPHA : 1);
    _life->setVisible(!disabled);
    if (Context::isMobile()) {
        return;
    }
    core::PopUpManager& popUps = Context::popUpManager();
    if (disabled) {
        popUps.assignToolTip(PanelParts::lang("tooltip_maxLives"), this,
                             core::AlignUtil::ALIGN_LEFT_BOTTOM, TOOLTIP_OFFSET);
    } else {
        popUps.clearToolTip(this);
    }
}

void SendLifeItem::onDispose() {
    if (!Context::isMobile() && Context::hasInstance()) {
        Context::popUpManager().clearToolTip(this);
    }
    FriendItem::onDispose();
}

bool SendLivesPanel::shouldDisplay() {
    if (!Context::isFBConnected()) {
        return false;
    }
    const Value& levels = Context::config()["SEND_LIVES_LEVELS"];
    if (!levels.isObject()) {
        return false;
    }
    const int every = levels["showAfterGames"].asInt();
    // A count of 0 means never.
    if (every <= 0 || Context::gameModel().gameSessionsCounter() % every != 0) {
        return false;
    }
    return Context::friendsModel().areFriendsForLives() &&
           Context::userModel().maxCompletedLevel() >= LEAST_COMPLETED_LEVELS &&
           core::MathUtil::flipCoin(levels["showChance"].asNumber());
}

void SendLivesPanel::createChildren() {
    const std::string branch = PanelParts::branch("SendLivesPanel");
    PanelCard::build(*this, branch, PanelParts::lang("panel_sendLives_title"));
    PanelParts::text(*this, branch + ".txtSubtitle", PanelParts::lang("panel_sendLives_subtitle"));
    PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { closePanel(); }});
    makeList(branch);
    makeButtons(branch);
    _txtNoFriends = PanelParts::text(*this, branch + ".txtNoFriends",
                                     PanelParts::lang("panel_sendLives_noFriends"));
    PanelParts::image(*this, "panels/addLivesDecor", branch + ".decor1")->setTouchable(false);
    makeItems();
    listen(Context::dispatcher(), UserEvent::FRIENDS_CHANGE, [this] { makeItems(); });
    Panel::createChildren();
}

void SendLivesPanel::makeList(const std::string& branch) {
    auto back = engine::make<engine::SliceImage>(
        Context::assetsManager().getTexture("panels/listSupport"),
        core::LayoutManager::askRectangle(Value(branch + ".listSupport.grid")));
    core::LayoutManager::apply(back.get(), Value(branch + ".listSupport"));
    addChild(back);
    engine::Ref<engine::SliceImage> track;
    if (!Context::isMobile()) {
        track = engine::make<engine::SliceImage>(
            Context::assetsManager().getTexture("panels/scrollerTrack"),
            engine::Rectangle{0, TRACK_CAP, 0, TRACK_MIDDLE});
        core::LayoutManager::apply(track.get(), Value(branch + ".track"));
        addChild(track);
    }
    auto group =
        engine::make<core::Group>(core::Group::VERTICAL_LAYOUT,
                                  core::LayoutManager::ask(branch + ".livesGroup.gap").asNumber());
    _list = engine::make<FriendList>(branch, "livesScroller", "livesGroup", group);
    _list->setTrack(track.get());
    addChild(_list);
}

void SendLivesPanel::makeButtons(const std::string& branch) {
    const core::AssetsManager& assets = Context::assetsManager();
    const std::string path = branch + ".selectAllButton";
    const core::TextStyle label = core::LayoutManager::askStyle(Value(path + ".label"));
    _selectAllButton = core::Button::createToggleButton(
        assets.getTexture("panels/selectAllButtonUnchecked"),
        assets.getTexture("panels/selectAllButtonChecked"),
        {this, [this](const Value&) { onSelectAll(); }}, PanelParts::lang("button_selectAll"),
        label, PanelParts::lang("button_selectAll"), label);
    core::LayoutManager::apply(_selectAllButton.get(), Value(path));
    addChild(_selectAllButton);
    _sendButton = PanelParts::button(*this, "panels/inviteFriendButton", branch + ".sendButton",
                                     PanelParts::lang("button_sendGift"),
                                     {this, [this](const Value&) { onSend(); }});
    // The symbol is placed in panel units and moves with the button.
    auto life = PanelParts::image(*_sendButton->container(), "bars/life", branch + ".lifeSymbol");
    life->setPosition(life->x() - _sendButton->x(), life->y() - _sendButton->y());
}

void SendLivesPanel::makeItems() {
    _list->clear();
    _shown.clear();
    for (const auto& item : _items) {
        item->dispose();
    }
    _items.clear();
    const FriendsModel& friends = Context::friendsModel();
    for (const FriendVO& friendVO : friends.gameFriends()) {
        auto item = engine::make<SendLifeItem>(friendVO);
        item->setDisabled(!friends.canSendLife(&friendVO));
        listen(item.get(), engine::Event::CHANGE, [this] { updateButtons(); });
        _items.push_back(item);
    }
    _txtNoFriends->setVisible(_items.empty());
    refresh();
    const bool selected = !_items.empty() && SetupMap::SELECT_ALL_FRIENDS;
    _selectAllButton->setIsSelected(selected);
    FriendRows::selectAll(_shown, selected);
    updateButtons();
}

void SendLivesPanel::refresh() {
    _list->clear();
    std::vector<FriendItem*> rows;
    for (const auto& item : _items) {
        rows.push_back(item.get());
    }
    std::vector<FriendItem*> order = FriendRows::shuffled(rows);
    std::stable_partition(order.begin(), order.end(),
                          [](const FriendItem* row) { return !row->disabled(); });
    std::size_t most = CallsMap::MAX_FRIENDS;
    if (const Value& limit = Context::config()["SEND_LIVES_MAX_FRIENDS"]; limit.isNumber()) {
        most = std::min(most, static_cast<std::size_t>(std::max(0, limit.asInt())));
    }
    _shown.assign(order.begin(),
                  order.begin() + static_cast<std::ptrdiff_t>(std::min(most, order.size())));
    for (FriendItem* row : _shown) {
        _list->add(row);
    }
    updateButtons();
    _list->refresh();
}

void SendLivesPanel::updateButtons() {
    _selectAllButton->setIsSelected(FriendRows::allSelected(_shown));
    _sendButton->setIsEnabled(FriendRows::anyChosen(_shown));
}

void SendLivesPanel::onSelectAll() {
    FriendRows::selectAll(_shown, _selectAllButton->isSelected());
    updateButtons();
}

void SendLivesPanel::onSend() {
    _sendButton->setIsEnabled(false);
    Context::friendsModel().sendLife(FriendRows::chosenIds(_shown));
    closePanel();
}

void SendLivesPanel::closePanel() {
    close();
    // The map's chain of automatic pop-ups goes on, whatever became of this one.
    DailyBonusModel& bonus = Context::dailyBonusModel();
    engine::Clock::current().after(DAILY_BONUS_DELAY,
                                   {&bonus, [] { Context::dailyBonusModel().tryDailyBonus(); }});
}

void SendLivesPanel::onDispose() {
    for (const auto& item : _items) {
        item->dispose();
    }
    _items.clear();
    _shown.clear();
    Panel::onDispose();
}

} // namespace fendle

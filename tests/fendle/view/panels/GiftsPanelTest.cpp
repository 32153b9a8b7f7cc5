// The gifts panel's tabs and the button of each gift received.

#include <gmock/gmock.h>

#include "core/managers/PopUpManager.h"
#include "engine/scene/Stage.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/view/panels/GiftsPanel.h"
#include "fendle/view/panels/InviteFriendsPanel.h"
#include "fendle/view/panels/LoginPanels.h"
#include "fendle/view/panels/PanelFixture.h"
#include "fendle/view/panels/SendLivesPanel.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;
using engine::Value;

// Opens the gifts panel in a loaded game and follows its tabs and buttons as lives, cool-downs,
// sign-in and the network change. The gifts received are messages in the helpers model, built here
// by request; the panel turns them into items, which giftNamed and itemOf find again by name or
// request id. The panel opens on the send tab, so a test must tap the received tab before it can
// use a message's button. An item's state follows the models while the panel stays open, which is
// why the tests change lives in the middle and look again.
Value request(const std::string& id, const std::string& from, const std::string& gift) {
    return Value::object({{"id", id},
                          {"from", Value::object({{"id", from}, {"name", from}})},
                          {"data", Value::object({{"gift", gift}, {"qty", 1}})}});
}

// The event carries no initial object, so the panel comes up on its default tab. A second passes
// before the search, and the result is null if the panel is not found.
GiftsPanel* openGifts(PanelFixture& game) {
    OpenPanelEvent event;
    Context::dispatcher()->dispatch(OpenPanelEvent::GIFTS_PANEL, event);
    game.chain.host().run(1);
    return game.find<GiftsPanel>();
}

// Null when no gift has that name. The plain pointer does not keep the item alive; it is good as
// long as the panel holds the item.
GiftItem* giftNamed(GiftsPanel& panel, const std::string& name) {
    for (const auto& item : panel.giftItems()) {
        if (item->name() == name) {
            return item.get();
        }
    }
    return nullptr;
}

// Goes by request id because sender and gift need not be unique: "r1" and "r2" are both a "smash"
// from bob.
MessageItem* itemOf(GiftsPanel& panel, const std::string& requestId) {
    for (const auto& item : panel.messageItems()) {
        if (item->message().requestId == requestId) {
            return item.get();
        }
    }
    return nullptr;
}

TEST(GiftsPanel, EachGiftReceivedShowsTheButtonOfItsState) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    // Cleo is the one sender who plays the game. That decides later which life can be sent back.
    Context::friendsModel().loadGameFriends(
        Value::list({Value::object({{"userId", "cleo"}, {"username", "Cleo"}})}));
    Context::helpersModel().registerMessages(
        Value::list({request("r1", "bob", "smash"), request("r2", "bob", "smash"),
                     request("r3", "cleo", "life"), request("r4", "stranger", "life")}));
    LivesModel& lives = Context::livesModel();
    // The lives must be full at the start, or the life from Cleo would not begin as MaxReached.
    ASSERT_TRUE(lives.hasMaximumLives());
    GiftsPanel* panel = openGifts(game);
    ASSERT_NE(panel, nullptr);
    // The send tab shows the gifts to send, and a new list of gifts changes nothing there.
    EXPECT_FALSE(panel->isReceivedTab());
    EXPECT_TRUE(panel->giftsRow()->visible());
    EXPECT_FALSE(panel->messageList()->visible());
    Context::helpersModel().registerMessages(
        Value::list({request("r1", "bob", "smash"), request("r2", "bob", "smash"),
                     request("r3", "cleo", "life"), request("r4", "stranger", "life")}));
    EXPECT_TRUE(panel->giftsRow()->visible());
    // The same four requests were registered twice, and the badge still says 4: a new list
    // replaces the old one and is not added to it.
    EXPECT_EQ(panel->badge()->value(), 4);

    game.tap(*panel->receivedTab());
    ASSERT_TRUE(panel->messageList()->visible());
    EXPECT_FALSE(panel->giftsRow()->visible());
    MessageItem* life = itemOf(*panel, "r3");
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->state(), MessageItem::State::MaxReached) << "the lives are full";
    EXPECT_FALSE(life->actionButton()->isEnabled());
    EXPECT_NE(Context::popUpManager().getToolTip(life->actionButton()), nullptr);
    // Making room for one life is enough to change the item's state, with no reopening of the
    // panel.
    lives.removeLife();
    EXPECT_EQ(life->state(), MessageItem::State::Accept);

    // A hammer taken starts the cool-down of the other one.
    MessageItem* first = itemOf(*panel, "r1");
    MessageItem* second = itemOf(*panel, "r2");
    ASSERT_NE(first, nullptr);
    game.tap(*first->actionButton());
    EXPECT_EQ(first->state(), MessageItem::State::SendBack);
    EXPECT_EQ(second->state(), MessageItem::State::CoolDown);
    // The cool-down is an hour, counted from the tap on the first hammer. A second later the label
    // drops the hours and reads "59:59".
    EXPECT_EQ(second->actionButton()->label(), "1:00:00");
    EXPECT_FALSE(second->actionButton()->isEnabled());
    game.chain.host().run(1);
    EXPECT_EQ(second->actionButton()->label(), "59:59");

    // A life from someone who does not play cannot go back.
    MessageItem* stranger = itemOf(*panel, "r4");
    // Taking this life fills the lives again, so one more has to be removed below before the
    // stranger's can be accepted.
    game.tap(*life->actionButton());
    engine::ScrollContainer& list = *panel->messageList()->scroller();
    // Brings the end of the list into view, since the tap on the fourth item's button must land on
    // the visible part.
    list.scrollTo(list.maxScrollPosition());
    EXPECT_EQ(life->state(), MessageItem::State::SendBack);
    EXPECT_TRUE(life->actionButton()->isEnabled()) << "Cleo plays and may have a life";
    lives.removeLife();
    game.tap(*stranger->actionButton());
    EXPECT_EQ(stranger->state(), MessageItem::State::SendBack);
    // The state is the same as for Cleo's life, but the button is off: the stranger is not among
    // the game friends. The tooltip gives the player the reason.
    EXPECT_FALSE(stranger->actionButton()->isEnabled());
    EXPECT_NE(Context::popUpManager().getToolTip(stranger->actionButton()), nullptr);
}

TEST(GiftsPanel, TheSendTabOffersALifeThatGoesThroughTheSendLivesPanel) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    GiftsPanel* panel = openGifts(game);
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> names;
    for (const auto& item : panel->giftItems()) {
        names.push_back(item->name());
    }
    // The order is checked too, with the life first.
    EXPECT_THAT(names, testing::ElementsAre("life", "bonusTile", "movesBonus", "rainbowTile",
                                            "smash", "detonator", "wand", "switch"));
    // The whole row stands inside the holder.
    const engine::Rectangle row = panel->giftsRow()->getBounds(panel);
    EXPECT_LE(row.x + row.width, 690);
    game.tap(*giftNamed(*panel, "life")->sendButton());
    game.chain.host().run(1);
    // A life has its own panel with its own cool-down rules, so the general friend picker must
    // stay closed.
    EXPECT_NE(game.find<SendLivesPanel>(), nullptr);
    EXPECT_EQ(game.find<InviteFriendsPanel>(), nullptr);
}

TEST(GiftsPanel, OnTheWebAGiftHoveredSaysWhatItDoes) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    GiftsPanel* panel = openGifts(game);
    ASSERT_NE(panel, nullptr);
    GiftItem* found = giftNamed(*panel, "smash");
    ASSERT_NE(found, nullptr);
    GiftItem& hammer = *found;
    EXPECT_FALSE(panel->toolTip()->visible());
    const engine::Rectangle bounds = hammer.getBounds(nullptr);
    const engine::Stage& stage = Context::stage();
    const engine::Point pixels = game.chain.host().size();
    // Bounds are in stage units while the host takes pixels, so each axis is scaled by its own
    // ratio: half the stage width becomes half the pixel width.
    const auto at = [&](double x, double y) {
        return engine::Point{x * pixels.x / stage.stageWidth(), y * pixels.y / stage.stageHeight()};
    };
    game.chain.host().hover(at(bounds.x + bounds.width / 2, bounds.y + 20));
    game.chain.host().run(0.1);
    ASSERT_TRUE(panel->toolTip()->visible());
    EXPECT_EQ(panel->toolTip()->title(), "Hammer");
    // A point near the corner of the stage, away from the gift, so the tooltip has to go.
    game.chain.host().hover(at(5, 5));
    game.chain.host().run(0.1);
    EXPECT_FALSE(panel->toolTip()->visible());
}

TEST(GiftsPanel, TheReceivedTabAsksForGiftsWhileThereAreNone) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    // Null stands for no messages at all, and the panel must open on it as on an empty list.
    Context::helpersModel().registerMessages(nullptr);
    GiftsPanel* panel = openGifts(game);
    ASSERT_NE(panel, nullptr);
    game.tap(*panel->receivedTab());
    EXPECT_TRUE(panel->noMessagesText()->visible());
    ASSERT_TRUE(panel->askButton()->visible());
    EXPECT_FALSE(panel->badge()->visible());
    game.tap(*panel->askButton());
    auto* picker = game.find<InviteFriendsPanel>();
    ASSERT_NE(picker, nullptr);
    // The picker opens to ask friends for a gift, not to give one or to invite.
    EXPECT_EQ(picker->mode(), InviteFriendsPanel::Mode::AskGift);
}

TEST(GiftsPanel, OnMobileAPlayerWithoutTheSocialNetworkIsAskedToSignIn) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    // The test needs a player who is not connected; otherwise the sign-in button would have no
    // reason to show.
    ASSERT_FALSE(Context::isFBConnected());
    GiftsPanel* panel = openGifts(game);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->facebookButton(), nullptr);
    EXPECT_TRUE(panel->facebookButton()->visible());
    EXPECT_FALSE(panel->giftsRow()->visible());
    // Changing tabs must not get round the sign-in: neither the messages nor the ask button
    // appears.
    game.tap(*panel->receivedTab());
    EXPECT_FALSE(panel->messageList()->visible());
    EXPECT_FALSE(panel->askButton()->visible());
    // Signing in replaces this panel with the connecting one, so both the closing and the new
    // panel are checked.
    game.tap(*panel->facebookButton());
    EXPECT_TRUE(panel->isClosing());
    EXPECT_NE(game.find<ConnectingPanel>(), nullptr);
}

TEST(GiftsPanel, OnMobileClosesWhenTheNetworkGoes) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    GiftsPanel* panel = openGifts(game);
    ASSERT_NE(panel, nullptr);
    game.chain.host().setOffline(true);
    // The panel closes by itself, without a tap, once the host has run for a moment offline.
    game.chain.host().run(0.1);
    EXPECT_TRUE(panel->isClosing());
    game.chain.host().setOffline(false);
}

} // namespace
} // namespace fendle

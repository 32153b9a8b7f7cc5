// Two players of the real server give each other a life and a booster through the panels,
// accept what came and send it back.

#include <gmock/gmock.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/PopUpManager.h"
#include "core/service/ServerQueue.h"
#include "engine/data/Json.h"
#include "engine/data/Md5.h"
#include "engine/scene/Stage.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/ChainFixture.h"
#include "fendle/controller/LoadController.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/panels/GiftsPanel.h"
#include "fendle/view/panels/InviteFriendsPanel.h"
#include "fendle/view/panels/LoginPanels.h"
#include "fendle/view/panels/PanelFixture.h"
#include "fendle/view/panels/SendLivesPanel.h"

namespace fendle {
namespace {

using engine::Value;
using server::testing::Player;

/// Both players play the same build on the same machine, one after the other: in the web page,
/// or on a device signed in to the social network.
struct Exchange {
    explicit Exchange(bool mobile) : mobile(mobile) {}

    bool mobile;
    std::size_t dialogsSeen = 0;
    ChainFixture chain;
    Player ada = played(chain.server.client().signIn("Ada"));
    Player bob = played(chain.server.client().signIn("Bob"));

    /// Friends are the players who have played: a first level lost.
    Player played(const Player& player) {
        chain.server.client().batch(
            player, Value::list({server::testing::item("UserService", "saveUserData",
                                                       Value::list({1, 0, 0}))}));
        return player;
    }

    bool startAs(const Player& player) {
        if (!mobile) {
            chain.start({.page = chain.webPage(player), .pagePresent = true});
            return chain.runUntil([this] {
                return chain.currentScreen() == "mapScreen" && Context::helpersModel().messages();
            });
        }
        hosts::ScriptedSocial& social = chain.host().scriptedSocial();
        social.setSupported(true);
        social.setSignInToken(player.token);
        social.setProfile(R"({"id": ")" + player.id + R"("})");
        if (social.isSignedIn()) {
            social.setSignedIn(true, player.token);
        }
        chain.start({.mobile = true});
        if (!chain.runUntil([] { return Context::loadController().gameDataLoaded(); })) {
            return false;
        }
        // The device signs in as the player unless it came up as that player already.
        if (Context::userModel().userId() != player.id) {
            Context::userModel().loginUser();
        }
        const bool signedIn = chain.runUntil([&player] {
            return Context::userModel().userId() == player.id && Context::isFBConnected() &&
                   Context::helpersModel().messages() != nullptr &&
                   PanelFixture::find<ConnectingPanel>(&Context::root()) == nullptr;
        });
        // A device that had never played went straight into the first level; the player goes
        // back to the map, as in the web page.
        if (signedIn && chain.currentScreen() != GameApp::MAP_SCREEN) {
            Context::popUpManager().closeAllPanels();
            core::ScreenEvent toMap;
            toMap.screenName = std::string(GameApp::MAP_SCREEN);
            Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, toMap);
            if (!chain.runUntil([this] {
                    return chain.currentScreen() == GameApp::MAP_SCREEN &&
                           Context::popUpManager().panelsNo() == 0;
                })) {
                return false;
            }
        }
        // The device's configuration chooses every friend at first; here each is chosen by hand,
        // as in the web page.
        SetupMap::SELECT_ALL_FRIENDS = false;
        return signedIn;
    }
    void open(OpenPanelEvent::Type id, Value initObj = nullptr) {
        OpenPanelEvent event;
        event.initObj = std::move(initObj);
        Context::dispatcher()->dispatch(id, event);
        chain.host().run(1);
    }
    void tap(const engine::DisplayObject& object) {
        const engine::Rectangle bounds = object.getBounds(nullptr);
        const engine::Stage& stage = Context::stage();
        const engine::Point pixels = chain.host().size();
        chain.host().tap({(bounds.x + bounds.width / 2) * pixels.x / stage.stageWidth(),
                          (bounds.y + bounds.height / 2) * pixels.y / stage.stageHeight()});
        chain.host().run(0.1);
    }
    bool queueSent() {
        return chain.runUntil([] { return !Context::serverQueue().hasCallsInQueue(); });
    }
    /// The gifts of the request dialogs shown since the last look, each with its recipients
    /// joined by commas.
    std::vector<std::pair<std::string, std::string>> giftDialogs() {
        std::vector<std::pair<std::string, std::string>> dialogs;
        if (mobile) {
            // The device keeps every dialog it showed, whoever played.
            const auto& shown = chain.host().scriptedSocial().dialogs();
            for (; dialogsSeen < shown.size(); ++dialogsSeen) {
                const auto data = engine::Json::read(shown[dialogsSeen].data);
                if (data && data.value()["data"]["gift"].isText()) {
                    dialogs.emplace_back(data.value()["data"]["gift"].asText(),
                                         shown[dialogsSeen].recipients);
                }
            }
            return dialogs;
        }
        for (const ChainFixture::PageCall& call : chain.pageCalls()) {
            if (call.function != "Vek_send_gifts_js") {
                continue;
            }
            const auto ids = engine::Json::read(call.arguments.at(1));
            std::string to;
            for (const Value& id : ids->items()) {
                to += (to.empty() ? "" : ",") + id.asText();
            }
            dialogs.emplace_back(engine::Json::read(call.arguments.at(0))->asText(), to);
        }
        return dialogs;
    }
    /// Does for a booster gift what the social network does with the request dialog's answer.
    int forwardGifts(const Player& from) {
        int sent = 0;
        for (const auto& [gift, to] : giftDialogs()) {
            const auto answer = chain.server.client().post(
                "/sendGifts", Value::object({{"userId", from.id},
                                             {"token", from.token},
                                             {"hash", engine::Md5::hex(from.id + from.token +
                                                                       chain.server.webSecret())},
                                             {"gift", gift},
                                             {"to", to}}));
            sent += answer.body["sent"].asInt();
        }
        return sent;
    }
    Value requestsOf(const Player& player) {
        return chain.server.client()
            .post("/getFBData",
                  Value::object({{"userId", player.id},
                                 {"token", player.token},
                                 {"hash", engine::Md5::hex(player.id + player.token +
                                                           chain.server.mobileSecret())}}))
            .body["appQuery"]["appRequests"];
    }
    static FriendItem* rowOf(const std::vector<FriendItem*>& rows, const std::string& id) {
        for (FriendItem* row : rows) {
            if (row->userId() == id) {
                return row;
            }
        }
        return nullptr;
    }
};

TEST(GiftsExchange, ALifeAndABoosterGoToAFriendWhoTakesThemAndSendsThemBack) {
    for (const bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "on a device" : "in the web page");
        Exchange game(mobile);
        ASSERT_TRUE(game.startAs(game.ada));
        ASSERT_EQ(Context::friendsModel().gameFriends().size(), 1U);

        // Ada sends Bob a life from the send-lives panel...
        game.open(OpenPanelEvent::SEND_LIVES_PANEL);
        auto* lives = PanelFixture::find<SendLivesPanel>(&Context::root());
        ASSERT_NE(lives, nullptr);
        FriendItem* bobRow = Exchange::rowOf(lives->shownItems(), game.bob.id);
        ASSERT_NE(bobRow, nullptr);
        ASSERT_FALSE(bobRow->isSelected());
        EXPECT_FALSE(lives->sendButton()->isEnabled());
        game.tap(*bobRow);
        ASSERT_TRUE(lives->sendButton()->isEnabled());
        game.tap(*lives->sendButton());
        EXPECT_TRUE(lives->isClosing());
        ASSERT_TRUE(game.queueSent());
        game.chain.host().run(1);

        // ...and a hammer from the friend picker.
        game.open(OpenPanelEvent::INVITE_FRIENDS_PANEL, Value::object({{"gift", "smash"}}));
        auto* picker = PanelFixture::find<InviteFriendsPanel>(&Context::root());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->mode(), InviteFriendsPanel::Mode::Gift);
        bobRow = Exchange::rowOf(picker->shownItems(), game.bob.id);
        ASSERT_NE(bobRow, nullptr);
        game.tap(*bobRow);
        game.tap(*picker->confirmButton());
        EXPECT_EQ(game.forwardGifts(game.ada), 1);
        EXPECT_EQ(game.requestsOf(game.bob).size(), 2U);

        // Bob finds both in his gifts, with a life to spare.
        ASSERT_TRUE(game.startAs(game.bob));
        ASSERT_EQ(Context::helpersModel().messages()->size(), 2U);
        Context::livesModel().removeLife();
        const int livesBefore = Context::livesModel().fullLives();
        game.open(OpenPanelEvent::GIFTS_PANEL);
        auto* gifts = PanelFixture::find<GiftsPanel>(&Context::root());
        ASSERT_NE(gifts, nullptr);
        EXPECT_EQ(gifts->badge()->value(), 2);
        game.tap(*gifts->receivedTab());
        ASSERT_TRUE(gifts->isReceivedTab());
        ASSERT_EQ(gifts->messageItems().size(), 2U);
        const std::vector<engine::Ref<MessageItem>> received = gifts->messageItems();
        for (const auto& item : received) {
            EXPECT_EQ(item->state(), MessageItem::State::Accept) << item->message().gift;
            game.tap(*item->actionButton());
            EXPECT_EQ(item->state(), MessageItem::State::SendBack) << item->message().gift;
        }
        EXPECT_EQ(Context::livesModel().fullLives(), livesBefore + 1);
        EXPECT_EQ(Context::helpersModel().getAmount("smash"), 1);
        // Each gift sent back leaves the list, which is built anew from what remains.
        for (int left = 2; left > 0; --left) {
            ASSERT_EQ(gifts->messageItems().size(), static_cast<std::size_t>(left));
            MessageItem& first = *gifts->messageItems().front();
            EXPECT_EQ(first.state(), MessageItem::State::SendBack);
            game.tap(*first.actionButton());
            EXPECT_EQ(gifts->badge()->value(), left - 1);
        }
        EXPECT_TRUE(gifts->noMessagesText()->visible());
        EXPECT_TRUE(gifts->askButton()->visible());
        EXPECT_FALSE(gifts->badge()->visible());
        ASSERT_TRUE(game.queueSent());
        EXPECT_EQ(game.forwardGifts(game.bob), 1);

        // Ada has both back, and Bob keeps the hammer after a restart.
        const Value back = game.requestsOf(game.ada);
        ASSERT_EQ(back.size(), 2U);
        std::vector<std::string> giftsBack;
        for (const Value& request : back.items()) {
            EXPECT_EQ(request["from"]["id"].asText(), game.bob.id);
            giftsBack.push_back(request["data"]["gift"].asText());
        }
        EXPECT_THAT(giftsBack, testing::UnorderedElementsAre("life", "smash"));
        ASSERT_TRUE(game.startAs(game.bob));
        EXPECT_EQ(Context::helpersModel().getAmount("smash"), 1);
    }
}

} // namespace
} // namespace fendle

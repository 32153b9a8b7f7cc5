/*
 * Keeps the list of received gift messages and the waiting times that accepted gifts put on
 * helpers. registerMessages fills the list; acceptGift marks entries in it and sendGiftBack
 * removes them, so the two leave it in different states. Changes go out as HelperEvent types
 * through the shared dispatcher, and an accepted helper is also stored and queued for the server.
 * onCooldownTick counts down, from the clock, the waits that acceptGift sets.
 */
#include <algorithm>

#include "core/service/ServerCall.h"
#include "core/service/ServerQueue.h"
#include "engine/base/Numbers.h"
#include "engine/time/Clock.h"
#include "fendle/Context.h"
#include "fendle/events/HelperEvent.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/ModelCalls.h"

namespace fendle {

namespace {

constexpr double MILLISECONDS = 1000;

void announce(const HelperEvent::Type& type) {
    Context::dispatcher()->dispatch(type);
}

MessageVO messageOf(const engine::Value& request) {
    MessageVO message;
    message.requestId = request["id"].asText();
    message.targetId = request["to"]["id"].asText();
    message.targetName = request["to"]["name"].asText();
    message.senderId = request["from"]["id"].asText();
    message.senderName = request["from"]["name"].asText();
    message.gift = request["data"]["gift"].asText();
    message.quantity = request["data"]["qty"].asInt();
    return message;
}

} // namespace

void HelpersModel::registerMessages(const engine::Value& requests) {
    // Replaces an older list with an empty one even when the reply holds nothing, so messages()
    // gives null only until the first reply; the early return below then skips the event.
    _messages.emplace();
    if (!requests.isList() || requests.size() == 0) {
        return;
    }
    for (const engine::Value& request : requests.items()) {
        _messages->push_back(messageOf(request));
    }
    announce(HelperEvent::MESSAGES_CHANGE);
}

const std::vector<MessageVO>* HelpersModel::messages() const {
    return _messages ? &*_messages : nullptr;
}

bool HelpersModel::hasMessages() const {
    return _messages && !_messages->empty();
}

int HelpersModel::giftsPendingAccept() const {
    if (!_messages) {
        return 0;
    }
    // Accepted messages stay in the list, so this can be 0 while hasMessages() is true: three
    // messages with one accepted count as 2.
    return static_cast<int>(std::count_if(_messages->begin(), _messages->end(),
                                          [](const MessageVO& each) { return !each.accepted; }));
}

void HelpersModel::acceptGift(std::string_view gift, std::string_view requestId) {
    if (_messages) {
        for (MessageVO& message : *_messages) {
            if (message.requestId == requestId) {
                message.accepted = true;
            }
        }
    }
    if (gift == LIFE_GIFT) {
        Context::livesModel().addLife();
    }
    if (HelperVO* helper = getHelper(gift)) {
        ++helper->amount;
        const auto coolDown = COOLDOWNS.find(gift);
        // Overwrites a wait still running instead of adding to it; a gift without an entry in
        // COOLDOWNS ends the wait at once.
        helper->cooldown = coolDown == COOLDOWNS.end() ? 0 : coolDown->second;
        announce(HelperEvent::HELPERS_DATA_CHANGE);
        storeHelpers();
        Context::serverQueue().enqueueCall(core::QueuedCalls::ADD_HELPER,
                                           engine::Value::list({helper->name}));
    }
    // Announced, like the deletion of the request below, even when the gift names no known helper
    // or the list lacks the request.
    announce(HelperEvent::COOLDOWN_TICK);
    Context::modelCalls().deleteApprequests({std::string(requestId)});
}

void HelpersModel::sendGiftBack(const MessageVO& message) {
    // The message may be one of the list, which the removal destroys.
    const MessageVO sent = message;
    if (_messages) {
        std::erase_if(*_messages,
                      [&](const MessageVO& each) { return each.requestId == sent.requestId; });
    }
    if (sent.gift == LIFE_GIFT) {
        Context::friendsModel().sendLife(std::vector<std::string>{sent.senderId});
    } else {
        Context::modelCalls().sendGifts(sent.gift, {sent.senderId});
    }
    announce(HelperEvent::MESSAGES_CHANGE);
}

void HelpersModel::onCooldownTick() {
    const std::int64_t now = engine::Clock::current().now();
    // The first tick has no earlier time and counts as 1 second; later ones round the real gap, so
    // 2600 ms count as 3. It must be worked out before _lastTickTime is overwritten.
    const int elapsed =
        _lastTickTime ? engine::roundToInt(static_cast<double>(now - *_lastTickTime) / MILLISECONDS)
                      : 1;
    _lastTickTime = now;
    for (HelperVO& helper : _helpers) {
        if (helper.cooldown > 0) {
            // A long gap may take this below 0, as 2 less 3 gives -1; the test above treats that
            // as finished.
            helper.cooldown -= elapsed;
            announce(HelperEvent::COOLDOWN_TICK);
        }
    }
}

} // namespace fendle

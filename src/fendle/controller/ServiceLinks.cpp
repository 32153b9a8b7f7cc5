/*
 * Carries requests from the models and the sign-in over to the calls maps and the loading chain.
 * These are looked up in the context on each call, so no pointer to them is kept here. The buyer
 * flag, the moves left at the ending and the like flag are static in CallsMap and need no
 * instance. The mobile calls map and the mobile chain may be null, and the methods that use them
 * check first.
 */
#include "fendle/controller/ServiceLinks.h"

#include <memory>
#include <utility>

#include "engine/base/Result.h"
#include "fendle/Context.h"
#include "fendle/controller/LoadController.h"
#include "fendle/controller/MobileLoadController.h"
#include "fendle/service/CallsMap.h"
#include "fendle/service/MobileCallsMap.h"

namespace fendle {

void CallsMapModelCalls::addStatsEvent(const std::string& type, engine::Value data) {
    Context::callsMap().addStatsEvent(type, std::move(data));
}

void CallsMapModelCalls::sendStatsEvents() {
    Context::callsMap().sendStatsEvents();
}

void CallsMapModelCalls::funnel(const std::string& step) {
    Context::callsMap().funnel(step);
}

bool CallsMapModelCalls::isBuyer() const {
    return CallsMap::isBuyer;
}

void CallsMapModelCalls::setIsBuyer(bool buyer) {
    CallsMap::isBuyer = buyer;
}

int CallsMapModelCalls::movesLeftAtEnding() const {
    return CallsMap::movesLeftAtEnding;
}

void CallsMapModelCalls::setMovesLeftAtEnding(int moves) {
    CallsMap::movesLeftAtEnding = moves;
}

bool CallsMapModelCalls::hasLiked() const {
    return CallsMap::hasLiked;
}

void CallsMapModelCalls::shareHighscore(const std::string& userId, int score) {
    Context::callsMap().shareHighscore(userId, score);
}

void CallsMapModelCalls::deleteApprequests(const std::vector<std::string>& requestIds) {
    Context::callsMap().deleteApprequests(requestIds);
}

void CallsMapModelCalls::sendGifts(const std::string& gift,
                                   const std::vector<std::string>& friendIds) {
    Context::callsMap().sendGifts(gift, friendIds);
}

void ChainSignInServices::mergeGuestToFb(
    const std::string& guestId, engine::Callback<const engine::Result<std::string>&> done) {
    MobileCallsMap* calls = Context::mobileCallsMap();
    if (calls == nullptr) {
        // The callback runs before this method returns, so a caller must be ready for its answer
        // at once.
        done(engine::Result<std::string>(engine::Failure{.kind = engine::Failure::Kind::Unsupported,
                                                         .message = "no mobile endpoints"}));
        return;
    }
    // The success and the failure handler both need the one callback, which is moved and not
    // copied; sharing it keeps it alive for whichever of them runs.
    auto shared =
        std::make_shared<engine::Callback<const engine::Result<std::string>&>>(std::move(done));
    calls->mergeGuestToFB(
        guestId,
        {this,
         [shared](const std::string& answer) { (*shared)(engine::Result<std::string>(answer)); }},
        {this, [shared] {
             (*shared)(engine::Result<std::string>(engine::Failure{
                 .kind = engine::Failure::Kind::Network, .message = "the merge failed"}));
         }});
}

void ChainSignInServices::loadInitEndpoint() {
    // Without a mobile chain the request is dropped, and the caller is not told.
    if (MobileLoadController* chain = Context::mobileLoadController()) {
        chain->loadInitEndpoint();
    }
}

void ChainSignInServices::clearFBData() {
    Context::loadController().clearFBData();
}

void ChainSignInServices::setHasPublishPermission(bool granted) {
    Context::callsMap().setHasPublishPermission(granted);
}

void ChainSignInServices::executePendingOGCalls() {
    Context::callsMap().executePendingOGCalls();
}

} // namespace fendle

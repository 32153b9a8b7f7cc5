#pragma once

#include <string>
#include <vector>

#include "engine/base/Actor.h"
#include "fendle/model/ModelCalls.h"
#include "fendle/model/SignInServices.h"

namespace fendle {

/// What the game models ask of the calls map: statistics, the funnel, the facts of the level
/// in play and the social requests, answered by the calls map of the context.
class CallsMapModelCalls : public ModelCalls {
public:
    void addStatsEvent(const std::string& type, engine::Value data) override;
    void sendStatsEvents() override;
    void funnel(const std::string& step) override;
    bool isBuyer() const override;
    void setIsBuyer(bool buyer) override;
    int movesLeftAtEnding() const override;
    void setMovesLeftAtEnding(int moves) override;
    bool hasLiked() const override;
    void shareHighscore(const std::string& userId, int score) override;
    void deleteApprequests(const std::vector<std::string>& requestIds) override;
    void sendGifts(const std::string& gift, const std::vector<std::string>& friendIds) override;
};

/// What the player's sign-in on mobile asks of the mobile endpoints and of the loading chain.
class ChainSignInServices : public SignInServices, protected engine::Actor {
public:
    /// Fails at once where there are no mobile endpoints.
    void mergeGuestToFb(const std::string& guestId,
                        engine::Callback<const engine::Result<std::string>&> done) override;
    void loadInitEndpoint() override;
    void clearFBData() override;
    void setHasPublishPermission(bool granted) override;
    void executePendingOGCalls() override;
};

} // namespace fendle

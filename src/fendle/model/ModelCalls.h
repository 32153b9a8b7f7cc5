#pragma once

#include <string>
#include <vector>

#include "engine/data/Value.h"

namespace fendle {

/// What the game models ask of the game's endpoints: statistics records and funnel steps, the
/// facts of the level in play that the level end reports, and the few requests that go to the
/// social page. The calls map answers it; a model reaches it through the context's container,
/// so that a test gives a recording one.
class ModelCalls {
public:
    virtual ~ModelCalls() = default;

    /// Keeps a statistics record; the data object is completed in place.
    virtual void addStatsEvent(const std::string& type, engine::Value data) = 0;
    /// Sends the records kept so far.
    virtual void sendStatsEvents() = 0;
    /// Posts a funnel step, at most once a run.
    virtual void funnel(const std::string& step) = 0;

    /// A booster was paid for with coins or cash during the level in play.
    virtual bool isBuyer() const = 0;
    virtual void setIsBuyer(bool buyer) = 0;
    /// The moves left when the board found the goal met.
    virtual int movesLeftAtEnding() const = 0;
    virtual void setMovesLeftAtEnding(int moves) = 0;

    /// Whether the player likes the game's page.
    virtual bool hasLiked() const = 0;
    /// Posts a new best score to the player's feed, where the player allows it.
    virtual void shareHighscore(const std::string& userId, int score) = 0;
    /// Deletes answered app requests.
    virtual void deleteApprequests(const std::vector<std::string>& requestIds) = 0;
    /// Sends a booster or a life to friends as a gift.
    virtual void sendGifts(const std::string& gift, const std::vector<std::string>& friendIds) = 0;
};

} // namespace fendle

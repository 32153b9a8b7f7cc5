#pragma once

#include "core/ui/LinearProgress.h"
#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// A boss that stands on a square of 2 by 2 cells, its row and column those of the top-left cell.
/// It loses hit points to the hits around it, which land in batches, shows its damage in four
/// stages, and leaves the board 0.8 s after its last hit point with "bossPop".
class Boss : public Gem {
public:
    static constexpr std::string_view BOSS_TYPE = "boss";
    /// Hits closer together than this land as one batch, in seconds.
    static constexpr double HIT_BATCH_DELAY = 0.5;
    static constexpr double DEATH_TIME = 0.8;
    static constexpr int STAGES = 4;

    Boss(Board* container, int hits, int row = 0, int column = 0);

    bool isMovable() const override { return false; }
    bool isBlocking() const override { return true; }
    bool isDestroyable() const override { return false; }

    void setType(std::string_view type) override;
    void idle() override;
    engine::Point pos() const override;

    /// Gathers hits; with a delay they land that long after the last one, without it the caller
    /// lands them.
    void hit(int hits = 1, double delay = HIT_BATCH_DELAY);
    /// Lands the gathered hits; true when the boss dies of them.
    bool processPendingHit();

    int hits() const { return _hits; }
    int currentHit() const { return _currentHit; }
    int pendingHits() const { return _pendingHits; }
    /// The damage stage, 1 to 4.
    int stage() const;
    /// The share of hit points left, as its bar shows it.
    double health() const { return _hits > 0 ? double(_hits - _currentHit) / _hits : 0; }

    /// A boss hit this far is badly hurt, for the statistic of a level lost close to winning.
    static constexpr double BADLY_HURT = 0.9;

protected:
    void createChildren() override;
    void onDispose() override;

private:
    void die();
    void countBadlyHurt(int change);

    int _hits;
    int _currentHit = 0;
    int _pendingHits = 0;
    engine::Timer _hitsTimeout{this};
    engine::Ref<core::LinearProgress> _hpBar;
    bool _countedBadlyHurt = false;
};

} // namespace fendle

#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/MovieClip.h"
#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// The board's short one-shot effects: the streak of a line blast, the countdown bomb's
/// explosion, the burst of a piece that changes type, the click on a piece, the hammer, the
/// detonator and the wand, the burner's fire, the marks that fly to make bombs, and the praise
/// after a long chain.
///
/// Every effect takes away what it made when it ends, except the two marks, which the caller
/// places and removes. Nothing here changes the board's play: missing art or a missing manager
/// only leaves a look out, and every call back keeps its time.
class BoardEffects {
public:
    static inline int FPS = 24;

    static constexpr int STREAK_FRAMES = 15;
    static constexpr double STREAK_LENGTH = 18;
    static constexpr double MOVES_BOMB_EXPLOSION_TIME = 1;
    static constexpr double TRANSFORM_EMIT_TIME = 2;
    static constexpr double TRANSFORM_LIFE = 3;
    static constexpr double TRANSFORM_SCALE = 0.6;
    static constexpr double HAMMER_TIME = 1.3;
    static constexpr double HAMMER_SOUND_AT = 0.5;
    static constexpr double DETONATOR_TIME = 1.2;
    static constexpr double WAND_TIME = 1.5;
    static constexpr double WAND_SOUND_AT = 0.1;
    static constexpr double FIRE_FLIGHT = 0.3;
    static constexpr double FIRE_LEAD = 0.8;
    static constexpr double FIRE_PIVOT_Y = 32;
    static constexpr double FIRE_SCALE = 2;

    explicit BoardEffects(engine::DisplayObjectContainer* container);

    /// Forgets the container; effects under way finish by themselves.
    void dispose();
    engine::DisplayObjectContainer* container() const { return _container.get(); }

    /// A burst of light stretched along the bomb's line (both lines for a cross bomb), centred on
    /// a stage point, in the colour (a random one for a burned bomb).
    void stripedExplosionEffect(std::optional<engine::Point> position, int color,
                                std::string_view bombType);
    void movesBombExplosionEffect(const Gem* gem);
    void gemTransformEffect(const Gem* gem);
    /// The looping mark that flies from the moves counter at the ending, or none without art.
    engine::Ref<engine::MovieClip> createStripeGhost() const;
    /// The glow and arrows of a bonus bomb to come, drawn for a cell with its origin at the
    /// cell's top-left corner.
    engine::Ref<engine::Sprite> createBonusGhost(std::string_view type) const;
    void clickEffect(const Gem* gem);
    /// The hammer strikes the piece; the call back follows 1.3 s later, art or none.
    void smashGemEffect(const Gem* gem, std::function<void()> callback = nullptr);
    void detonatorEffect();
    void wandEffect();
    /// The fire that a burner spits, from a little way out of the burner straight into the
    /// target's centre, over the level view; gone on arrival.
    void fireEffect(const Gem& burner, const Gem& target);
    /// Praise for a long chain, by its length and the colour of its last piece.
    void encouragingMessageEffect(int chainLength, int color);

    /// The praise level that a chain of the length reaches: the highest threshold it meets,
    /// counting from 1, or 0 below the first.
    static int praiseLevel(int chainLength, const std::vector<int>& thresholds);

private:
    engine::Point local(engine::Point stagePoint) const;
    /// A rig of the game-animation atlas, when it exists and its atlases are in.
    static engine::Ref<engine::RigView> rigOf(std::string_view name);
    void streak(engine::Point at, int color, std::string_view bombType);
    /// The screen-scaled booster rig at the point, played once and released after the time.
    void playBoosterRig(std::string_view name, engine::Point at, std::string_view sound,
                        double soundAt, double lasting);

    engine::Weak<engine::DisplayObjectContainer> _container;
};

} // namespace fendle

/*
 * Shows the board's brief visual effects: blast streaks, hammer, wand and detonator animations,
 * flying fire and praise messages. Most effects build a display object, place it in the
 * container's coordinates, add it there and arrange its removal by a timer or a tween, so the
 * caller has nothing to clean up. The two ghost methods differ: they hand their object back
 * without attaching it. Missing art or a missing container makes an effect drop out quietly, but
 * smashGemEffect still takes care of its callback.
 */
#include "fendle/view/game/BoardEffects.h"

#include <cmath>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayersManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "engine/base/Random.h"
#include "engine/motion/Timeline.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Image.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/time/Clock.h"
#include "fendle/Context.h"
#include "fendle/config/ParticlesMap.h"
#include "fendle/config/SetupMap.h"
#include "fendle/view/components/EncouragingMessage.h"
#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/gems/Boss.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr int PLAIN_COLORS = 6;
// The four phases add up to 4 + 5 + 3 + 3 = 15 frames.
constexpr int STREAK_SHOW_FRAMES = 4;
constexpr int STREAK_STRETCH_FRAMES = 5;
constexpr int STREAK_NARROW_FRAMES = 3;
constexpr int STREAK_FADE_FRAMES = 3;
constexpr double STREAK_STRETCHED_WIDTH = 0.9;
constexpr double STREAK_NARROWED_WIDTH = 0.67;
constexpr double STREAK_LAST_WIDTH = 0.45;

/// How far each bomb type's line is turned from upright.
double lineRotation(std::string_view type) {
    if (type == Gem::ROW_BOMB_TYPE) {
        return M_PI / 2;
    }
    if (type == Gem::LEFT_DIAGONAL_BOMB_TYPE) {
        return 3 * M_PI / 4;
    }
    if (type == Gem::RIGHT_DIAGONAL_BOMB_TYPE) {
        return M_PI / 4;
    }
    // A cross has two lines, so one of them is drawn by lot. Streaks don't come this way with a
    // cross, since stripedExplosionEffect splits it first; the arrows of a bonus ghost do.
    if (type == Gem::CROSS_BOMB_TYPE) {
        return engine::Random::nextForShow() < 0.5 ? M_PI / 2 : 0;
    }
    return 0;
}

void after(const engine::Owner* owner, double seconds, std::function<void()> function) {
    engine::Clock::current().after(seconds, {owner, std::move(function)});
}

void playSoundLater(const engine::Owner* owner, std::string_view name, double seconds) {
    // The name is copied into a string, because the text behind the view may be gone when the
    // timer fires.
    after(owner, seconds, [sound = std::string(name)] { GemArt::playSound(sound); });
}

void release(const engine::Ref<engine::RigView>& rig) {
    // Effects without a rig still run their timers, so null has to be accepted here.
    if (rig != nullptr) {
        rig->removeFromParent();
        GemArt::disposeRig(rig.get());
    }
}

void centreOn(engine::DisplayObject& object, engine::Point at) {
    // Bounds are taken in the object's own coordinates, so art that doesn't start at zero is
    // centred too: a left edge of -10 and a width of 40 put the pivot at 10. Later rotation then
    // turns about the middle.
    const engine::Rectangle bounds = object.getBounds(&object);
    object.setPivot(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    object.setPosition(at.x, at.y);
}

} // namespace

BoardEffects::BoardEffects(engine::DisplayObjectContainer* container) : _container(container) {}

void BoardEffects::dispose() {
    // Effects asked for after this find no container and draw nothing.
    _container = nullptr;
}

engine::Point BoardEffects::local(engine::Point stagePoint) const {
    engine::DisplayObjectContainer* container = _container.get();
    // Without a container the stage point is returned unconverted.
    return container != nullptr ? container->globalToLocal(stagePoint) : stagePoint;
}

engine::Ref<engine::RigView> BoardEffects::rigOf(std::string_view name) {
    // Returns null when the rig is unknown or its atlases aren't loaded. The context is tested
    // first because the later checks go through it.
    if (!GemArt::hasRig(name) || !Context::hasInstance() ||
        !Context::container().has<core::AssetsManager>() ||
        !Context::assetsManager().hasAtlases(Context::setupMap().gameAnimAtlases())) {
        return nullptr;
    }
    return GemArt::createRig(name);
}

void BoardEffects::stripedExplosionEffect(std::optional<engine::Point> position, int color,
                                          std::string_view bombType) {
    if (!position || _container.get() == nullptr) {
        return;
    }
    // A burned piece has no plain colour, so one from 1 to 6 is drawn; 0.5 gives 4. It is drawn
    // before a cross is split, so both of its streaks match.
    if (color == Gem::BURNED_COLOR) {
        color = 1 + static_cast<int>(engine::Random::nextForShow() * PLAIN_COLORS);
    }
    const engine::Point at = local(*position);
    if (bombType == Gem::CROSS_BOMB_TYPE) {
        streak(at, color, Gem::COLUMN_BOMB_TYPE);
        streak(at, color, Gem::ROW_BOMB_TYPE);
        return;
    }
    streak(at, color, bombType);
}

void BoardEffects::streak(engine::Point at, int color, std::string_view bombType) {
    // Colour 3 asks for "effects/rc-bomb3". A colour without such a texture gets no streak.
    const engine::Texture texture = GemArt::texture("effects/rc-bomb" + std::to_string(color));
    if (!texture) {
        return;
    }
    auto light = engine::make<engine::Image>(texture);
    light->setPivot(light->width() / 2, light->height() / 2);
    light->setPosition(at.x, at.y);
    // Starts invisible, as the first phase of the timeline fades it in.
    light->setAlpha(0);
    light->setTouchable(false);
    light->setRotation(lineRotation(bombType));
    _container->addChild(light.get());
    using engine::DisplayObject;
    using engine::Tween;
    auto timeline = engine::Timeline::make(light.get(), engine::TimeUnit::Frames);
    // The phases run one after another: fade in, stretch, narrow, then narrow further while fading
    // out. The length is on scaleY because the picture stands upright before rotation. The closing
    // call holds a reference, so the image lives until it is taken off.
    timeline
        ->append(Tween::toInFrames(light.get(), STREAK_SHOW_FRAMES)
                     ->property(&DisplayObject::alpha, &DisplayObject::setAlpha, 1))
        .append(Tween::toInFrames(light.get(), STREAK_STRETCH_FRAMES)
                    ->property(&DisplayObject::scaleY, &DisplayObject::setScaleY, STREAK_LENGTH)
                    .property(&DisplayObject::scaleX, &DisplayObject::setScaleX,
                              STREAK_STRETCHED_WIDTH))
        .append(Tween::toInFrames(light.get(), STREAK_NARROW_FRAMES)
                    ->property(&DisplayObject::scaleX, &DisplayObject::setScaleX,
                               STREAK_NARROWED_WIDTH))
        .append(Tween::toInFrames(light.get(), STREAK_FADE_FRAMES)
                    ->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, STREAK_LAST_WIDTH)
                    .property(&DisplayObject::alpha, &DisplayObject::setAlpha, 0))
        .appendCall([light] { light->removeFromParent(true); });
}

void BoardEffects::movesBombExplosionEffect(const Gem* gem) {
    engine::DisplayObjectContainer* container = _container.get();
    if (gem == nullptr || container == nullptr) {
        return;
    }
    engine::Ref<engine::RigView> rig = rigOf("movesBombExplosion");
    if (rig != nullptr) {
        const engine::Point at = local(gem->pos());
        rig->setPosition(at.x, at.y);
        rig->setTouchable(false);
        rig->play("explode", false);
        container->addChild(rig.get());
    }
    // The timer is booked even when no rig was found; release then has nothing to do.
    after(container, MOVES_BOMB_EXPLOSION_TIME, [rig] { release(rig); });
}

void BoardEffects::gemTransformEffect(const Gem* gem) {
    engine::DisplayObjectContainer* container = _container.get();
    if (gem == nullptr || container == nullptr) {
        return;
    }
    const engine::Texture star = GemArt::texture("particles/starParticle");
    if (!star) {
        return;
    }
    auto burst = engine::make<engine::ParticleSystem>(ParticlesMap::burstPex(), star);
    burst->setScale(TRANSFORM_SCALE);
    burst->setTouchable(false);
    const engine::Point at = local(gem->pos());
    burst->setPosition(at.x, at.y);
    container->addChild(burst.get());
    // Emission and life are timed separately from the same moment, so that stars let out late can
    // finish before the whole system is removed.
    burst->start(TRANSFORM_EMIT_TIME);
    after(burst.get(), TRANSFORM_LIFE, [burst] { burst->removeFromParent(true); });
}

engine::Ref<engine::MovieClip> BoardEffects::createStripeGhost() const {
    engine::Ref<engine::MovieClip> ghost = GemArt::clip("bonus-effect", FPS);
    // The clip may be missing, so callers must be ready for null.
    if (ghost != nullptr) {
        ghost->setLoop(true);
        ghost->gotoAndPlay(0);
    }
    return ghost;
}

// Gives back a sprite even if neither clip exists, in which case it is empty. The arrows are added
// second and so lie over the glow.
engine::Ref<engine::Sprite> BoardEffects::createBonusGhost(std::string_view type) const {
    auto ghost = engine::make<engine::Sprite>();
    ghost->setTouchable(false);
    const engine::Point middle{Gem::GEM_SLOT_SIZE.x / 2, Gem::GEM_SLOT_SIZE.y / 2};
    for (const std::string_view part : {"bomb-glow", "bomb-arrows"}) {
        engine::Ref<engine::MovieClip> clip = GemArt::clip(part, FPS);
        if (clip == nullptr) {
            continue;
        }
        clip->setLoop(true);
        centreOn(*clip, middle);
        // Only the arrows show a direction. They are turned after centring, so they stay in the
        // middle of the slot.
        if (part == "bomb-arrows") {
            clip->setRotation(lineRotation(type));
        }
        ghost->addChild(clip.get());
        clip->gotoAndPlay(0);
    }
    return ghost;
}

void BoardEffects::clickEffect(const Gem* gem) {
    engine::DisplayObjectContainer* container = _container.get();
    if (gem == nullptr || container == nullptr) {
        return;
    }
    engine::Ref<engine::MovieClip> click = GemArt::clip("click-effect", FPS);
    if (click == nullptr) {
        return;
    }
    click->setTouchable(false);
    centreOn(*click, local(gem->pos()));
    container->addChild(click.get());
    core::DisplayUtil::playAndDispose(click.get());
}

// The callback doesn't depend on the art. Without a gem or a container it runs at once; otherwise
// it is booked for HAMMER_TIME even if the rig is missing, so whatever waits for the blow keeps
// the same pace.
void BoardEffects::smashGemEffect(const Gem* gem, std::function<void()> callback) {
    engine::DisplayObjectContainer* container = _container.get();
    if (gem == nullptr || container == nullptr) {
        if (callback) {
            callback();
        }
        return;
    }
    engine::Point at = local(gem->pos());
    if (gem->type() == Boss::BOSS_TYPE) {
        // A boss stands by the top-left corner of its four cells: the hammer hits their middle.
        at = {at.x + Gem::GEM_SLOT_SIZE.x, at.y + Gem::GEM_SLOT_SIZE.y};
    }
    engine::Ref<engine::RigView> rig = rigOf("hammerHit");
    if (rig != nullptr) {
        rig->setPosition(at.x, at.y);
        rig->setTouchable(false);
        rig->play("hit", false);
        container->addChild(rig.get());
        playSoundLater(rig.get(), "hammer", HAMMER_SOUND_AT);
    }
    after(container, HAMMER_TIME, [rig, callback = std::move(callback)] {
        release(rig);
        if (callback) {
            callback();
        }
    });
}

// The position is expected in the container's coordinates, so callers convert stage points first.
void BoardEffects::playBoosterRig(std::string_view name, engine::Point at, std::string_view sound,
                                  double soundAt, double lasting) {
    engine::DisplayObjectContainer* container = _container.get();
    if (container == nullptr) {
        return;
    }
    engine::Ref<engine::RigView> rig = rigOf(name);
    if (rig == nullptr) {
        return;
    }
    // Shown at the screen's scale, however the board is scaled.
    const engine::Point unit = container->localToGlobal({1, 1});
    // The distance between two converted points gives the container's scale on screen. On a board
    // shown at half size it is 0.5, and the rig is enlarged by 1 / 0.5 = 2. A scale of zero is
    // replaced by 1 to avoid dividing by it.
    const engine::Point origin = container->localToGlobal({0, 0});
    const double scaleX = std::abs(unit.x - origin.x);
    const double scaleY = std::abs(unit.y - origin.y);
    rig->setScaleX(rig->scaleX() / (scaleX > 0 ? scaleX : 1));
    rig->setScaleY(rig->scaleY() / (scaleY > 0 ? scaleY : 1));
    rig->setPosition(at.x, at.y);
    rig->setTouchable(false);
    rig->play("hit", false);
    container->addChild(rig.get());
    playSoundLater(rig.get(), sound, soundAt);
    after(container, lasting, [rig] { release(rig); });
}

void BoardEffects::detonatorEffect() {
    double top = 0;
    if (Context::hasInstance() && Context::isMobile()) {
        // On mobile the rig starts lower by the height that the stage has beyond the default
        // layout: a stage of 1200 and a layout of 1000 give 200. This is a stage coordinate, hence
        // the conversion below.
        top = core::AlignUtil::STAGE_HEIGHT -
              core::LayoutManager::getDefaultLayoutSize(Context::isLandscape()).y;
    }
    playBoosterRig("detonatorHit", local({0, top}), "hammer", HAMMER_SOUND_AT, DETONATOR_TIME);
}

void BoardEffects::wandEffect() {
    const Board* board = dynamic_cast<const Board*>(_container.get());
    // Half the board's size in its own coordinates, so no conversion is needed; 7 columns give 3.5
    // slots. A container that isn't a board falls back to its origin.
    const engine::Point middle = board != nullptr
                                     ? engine::Point{board->columns() * Gem::GEM_SLOT_SIZE.x / 2,
                                                     board->rows() * Gem::GEM_SLOT_SIZE.y / 2}
                                     : engine::Point{};
    playBoosterRig("wandHit", middle, "wand", WAND_SOUND_AT, WAND_TIME);
}

void BoardEffects::fireEffect(const Gem& burner, const Gem& target) {
    // The fire is added two parents above the board, and both must exist. Cell positions therefore
    // pass through the stage into that parent's coordinates.
    engine::DisplayObjectContainer* board = _container.get();
    engine::DisplayObjectContainer* layers = board != nullptr ? board->parent() : nullptr;
    engine::DisplayObjectContainer* view = layers != nullptr ? layers->parent() : nullptr;
    engine::Ref<engine::MovieClip> fire = GemArt::clip("fireProjectile", FPS);
    if (view == nullptr || fire == nullptr) {
        return;
    }
    const auto centre = [board, view](const Gem& gem) {
        const engine::Point slot = Gem::GEM_SLOT_SIZE;
        return view->globalToLocal(board->localToGlobal(
            {std::trunc((gem.column() + 0.5) * slot.x), std::trunc((gem.row() + 0.5) * slot.y)}));
    };
    const engine::Point from = centre(burner);
    const engine::Point to = centre(target);
    const double direction = std::atan2(to.y - from.y, to.x - from.x);
    // The lead is measured in slots, so it has to be scaled by the two levels between the board's
    // cells and the view.
    const double lead = FIRE_LEAD * Gem::GEM_SLOT_SIZE.x * board->scaleX() * layers->scaleX();
    // The fire is drawn heading down, so a quarter turn less points it along its way.
    fire->setPivot(std::round(fire->width() / 2), FIRE_PIVOT_Y);
    // For a target straight to the right the direction is 0 and the fire turns by minus a quarter.
    // It starts the lead's distance along its path instead of at the burner's centre.
    fire->setRotation(direction - M_PI / 2);
    fire->setPosition(from.x + lead * std::cos(direction), from.y + lead * std::sin(direction));
    fire->setTouchable(false);
    fire->setLoop(true);
    fire->play();
    view->addChild(fire.get());
    using engine::DisplayObject;
    // The flight time is fixed, so a farther target means a faster fire. The completion call keeps
    // the clip alive until it lands.
    engine::Tween::to(fire.get(), FIRE_FLIGHT)
        ->property(&DisplayObject::x, &DisplayObject::setX, to.x)
        .property(&DisplayObject::y, &DisplayObject::setY, to.y)
        .property(&DisplayObject::scaleX, &DisplayObject::setScaleX, FIRE_SCALE)
        .property(&DisplayObject::scaleY, &DisplayObject::setScaleY, FIRE_SCALE)
        .onComplete([fire] { fire->removeFromParent(true); });
}

// Levels count from 1, and thresholds must rise, because the search goes from the highest down and
// stops at the first one reached. With 5, 8 and 12, a chain of 9 gives level 2 and a chain of 4
// gives 0. An empty list gives 0 too.
int BoardEffects::praiseLevel(int chainLength, const std::vector<int>& thresholds) {
    for (auto level = static_cast<int>(thresholds.size()); level > 0; --level) {
        if (chainLength >= thresholds[static_cast<std::size_t>(level - 1)]) {
            return level;
        }
    }
    return 0;
}

void BoardEffects::encouragingMessageEffect(int chainLength, int color) {
    if (!Context::hasInstance()) {
        return;
    }
    const engine::Value& listed = Context::config()["ENCOURAGING_THRESHOLDS"];
    if (!listed.isList()) {
        return;
    }
    std::vector<int> thresholds;
    for (const engine::Value& entry : listed.items()) {
        thresholds.push_back(entry.asInt());
    }
    const int level = praiseLevel(chainLength, thresholds);
    // The top level uses colour 0 instead of the chain's colour. An empty list also passes this
    // test, with level 0, but then the method returns just below.
    if (level == static_cast<int>(thresholds.size())) {
        color = 0;
    }
    // Short chains get no message, and neither does a chain when there is no current board or no
    // layers manager to show it on.
    if (level == 0 || BoardUtils::board == nullptr ||
        !Context::container().has<core::LayersManager>()) {
        return;
    }
    auto message = engine::make<EncouragingMessage>(level, color);
    if (Context::isMobile()) {
        message->setPosition(static_cast<int>(core::AlignUtil::STAGE_WIDTH / 2),
                             static_cast<int>(core::AlignUtil::STAGE_HEIGHT / 2));
    } else {
        core::LayoutManager::position(message.get(),
                                      engine::Value("GameScreen.encouragingMessage"));
    }
    Context::layersManager().addChild(message.get(), core::LayersManager::PANELS_LAYER);
}

} // namespace fendle

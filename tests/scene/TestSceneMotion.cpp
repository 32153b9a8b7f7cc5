/*
 * Puts moving objects on the layer it is given, or over the stage for the clip, and sets them
 * going. Pictures are looked up in _atlas at once, so the atlas has to be loaded before these
 * methods run; the particles, the rig and the clip are read from definitions in data::. A
 * definition that cannot be read is logged to the console and its object left out, so the rest of
 * the scene still shows.
 */
#include "TestScene.h"
#include "engine/base/Console.h"
#include "engine/base/Numbers.h"
#include "engine/motion/ClipLibrary.h"
#include "engine/motion/ParticleDefinition.h"
#include "engine/motion/RigLibrary.h"
#include "engine/motion/RigPlayer.h"
#include "engine/motion/Timeline.h"
#include "engine/motion/Tween.h"
#include "engine/scene/ClipOverlay.h"
#include "engine/scene/ClipView.h"
#include "engine/scene/Image.h"
#include "engine/scene/MovieClip.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Quad.h"
#include "engine/scene/RigView.h"
#include "tests/scene/SceneData.h"

// What moves: tweens and a timeline, a frame animation, particles, a rig and a clip over the
// whole stage.

namespace testscene {
namespace {

using engine::DisplayObject;
using engine::Ease;
using engine::make;
using engine::Tween;

constexpr double FULL_TURN = 2 * engine::PI;
constexpr double GEM_FRAME_RATE = 4;

// Places the child before it joins the parent, then hands it back for further settings. Callers
// let that reference go when they return, so from then on the parent is what keeps the child.
template <class Kind, class... Arguments>
engine::Ref<Kind> addAt(engine::DisplayObjectContainer& parent, double x, double y,
                        Arguments&&... arguments) {
    auto child = make<Kind>(std::forward<Arguments>(arguments)...);
    child->setPosition(x, y);
    parent.addChild(child);
    return child;
}

} // namespace

void TestScene::addTweens(engine::DisplayObjectContainer& layer) {
    // Eased there and back without end.
    auto swinger = addAt<engine::Image>(layer, 20, 440, _atlas.getTexture("gems/gem1"));
    swinger->setScale(0.6);
    // Starts from the x of 20 that addAt set, runs to 200 and comes back. BackInOut overshoots, so
    // the image also passes a little beyond both ends.
    Tween::to(swinger.get(), 1.5)
        ->property(&DisplayObject::x, &DisplayObject::setX, 200)
        .ease(Ease::BackInOut)
        .mirror(engine::Animation::FOREVER);

    // Grows, turns and fades in turn, then does it again.
    auto block = addAt<engine::Quad>(layer, 290, 470, 40, 40, 0x34c759);
    // The middle of the 40 by 40 quad, so that it grows and turns in place around 290, 470.
    block->setPivot(20, 20);
    auto timeline = engine::Timeline::make(block.get());
    timeline->append(Tween::to(block.get(), 0.5)
                         ->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, 1.6)
                         .property(&DisplayObject::scaleY, &DisplayObject::setScaleY, 1.6)
                         .ease(Ease::ElasticOut));
    timeline->append(
        Tween::to(block.get(), 0.6)
            ->property(&DisplayObject::rotation, &DisplayObject::setRotation, FULL_TURN / 4)
            .ease(Ease::CubicInOut));
    timeline->append(
        Tween::to(block.get(), 0.4)->property(&DisplayObject::alpha, &DisplayObject::setAlpha, 0.3),
        0.2);
    timeline->repeat(engine::Animation::FOREVER, 0.3);

    // Flies a loop along a curve, nose first.
    auto flyer = addAt<engine::Image>(layer, 360, 540, _atlas.getTexture("gems/gem2"));
    flyer->setScale(0.45);
    flyer->setPivot(35, 35);
    // The last point, 360, 540, is where addAt put the flyer, so each round begins where the one
    // before ended. Linear easing keeps the pace even across that seam.
    Tween::to(flyer.get(), 2.5)
        ->along(engine::PathShape::Through, {{420, 450}, {500, 500}, {430, 560}, {360, 540}},
                engine::TweenProperty::of(flyer.get(), &DisplayObject::x, &DisplayObject::setX),
                engine::TweenProperty::of(flyer.get(), &DisplayObject::y, &DisplayObject::setY))
        .turning(engine::TweenProperty::of(flyer.get(), &DisplayObject::rotation,
                                           &DisplayObject::setRotation))
        .ease(Ease::Linear)
        .repeat(engine::Animation::FOREVER);
}

// The rig comes last because its failure returns early; unreadable particles are logged and the
// method goes on.
void TestScene::addAnimations(engine::DisplayObjectContainer& layer) {
    auto gems =
        addAt<engine::MovieClip>(layer, 340, 165, _atlas.getTextures("gems/gem"), GEM_FRAME_RATE);
    gems->play();

    std::string error;
    if (auto effect = engine::ParticleDefinition::read(data::SPARKLE, &error)) {
        auto sparks = addAt<engine::ParticleSystem>(layer, 470, 240, *effect,
                                                    _atlas.getTexture(effect->texture));
        sparks->start();
    } else {
        engine::Console::log("test scene particles: " + error);
    }

    // Kept in a member, as the player is built from this library and from a rig found inside it,
    // and the figure goes on moving after this method returns.
    _rigs = engine::RigLibrary::read(data::FIGURE, &error);
    if (!_rigs) {
        engine::Console::log("test scene rig: " + error);
        return;
    }
    const engine::RigData* juggler = _rigs->rig("juggler");
    auto figure = addAt<engine::RigView>(
        layer, 620, 205, std::make_unique<engine::RigPlayer>(*_rigs, *juggler),
        [this](std::string_view name) { return _atlas.getTexture(name); }, _rigClock);
    figure->play("wave");
}

void TestScene::addClip() {
    std::string error;
    auto library = engine::ClipLibrary::read(data::BANNER, &error);
    if (!library) {
        engine::Console::log("test scene clip: " + error);
        return;
    }
    auto clips = std::make_shared<const engine::ClipLibrary>(std::move(*library));
    auto banner = make<engine::ClipView>(clips, *clips->mainClip(), [this](std::string_view name) {
        return _atlas.getTexture(name);
    });
    banner->setText("title", "Clip");
    // The handler is given to the banner itself, so it captures a plain pointer; a Ref in there
    // would have the banner holding on to itself.
    engine::ClipView* shown = banner.get();
    banner->onButton("goButton", {this, [shown] { shown->gotoAndPlay(0); }});
    auto overlay = make<engine::ClipOverlay>(stage());
    overlay->show(banner.get());
    banner->play();
}

} // namespace testscene

/*
 * Runs one level spot on the map, whose pieces live in several containers: button and stars are
 * its own children, avatars go to the friends layer, the light and glow to the map itself and the
 * hover card to the panels layer. Positions are converted to suit each container, and onDispose
 * takes down the card and the marker, which are not its children. Friends' avatars fan out and
 * fold back under the shared flag _friendsFolded. The button must exist before avatars are placed,
 * since its width sets their distance.
 */
#include "fendle/view/components/MapLevel.h"

#include <algorithm>
#include <cmath>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayersManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/ArrayUtil.h"
#include "engine/base/Numbers.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/ColorMatrixFilter.h"
#include "engine/scene/TouchEvent.h"
#include "fendle/Context.h"
#include "fendle/config/ParticlesMap.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/components/LevelToolTip.h"
#include "fendle/view/components/Map.h"
#include "fendle/view/components/MapFriend.h"

namespace fendle {
namespace {

using engine::Value;

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

bool hasTask(const LevelVO& levelVO, std::string_view type) {
    return std::any_of(levelVO.tasks.begin(), levelVO.tasks.end(),
                       [type](const TaskVO& task) { return task.taskType == type; });
}

double trunc(double value) {
    return std::trunc(value);
}

} // namespace

MapLevel::MapLevel(const LevelVO& levelVO, engine::DisplayObjectContainer* friendsLayer)
    : _levelVO(levelVO), _friendsLayer(friendsLayer) {}

void MapLevel::onCreate() {
    Sprite::onCreate();
    createButton();
    updateLevelStars();
    const engine::Point pos = _levelVO.pos();
    setPosition(pos.x, pos.y);
}

std::string MapLevel::getModeTexture(const LevelVO& levelVO) {
    const std::string& mode = levelVO.mode;
    if (mode == "score") {
        return "mapLevelScore";
    }
    if (mode == "jelly") {
        return "mapLevelJelly";
    }
    if (mode == "collect") {
        return "mapLevelCollect";
    }
    if (mode == "tasks") {
        // Gingerbread is tested first, so a level with both a gingerbread and a collect task gets
        // mapLevelGingerman; with neither it shares the score icon, as an unknown mode does.
        if (hasTask(levelVO, TaskVO::GINGERBREAD_TASK)) {
            return "mapLevelGingerman";
        }
        return hasTask(levelVO, TaskVO::COLLECT_TASK) ? "mapLevelMuffin" : "mapLevelScore";
    }
    if (mode == "boss") {
        return "mapLevelBoss";
    }
    if (mode == "combos") {
        return "mapLevelCombos";
    }
    if (mode == "captured") {
        return "mapLevelCaptured";
    }
    return "mapLevelScore";
}

void MapLevel::createButton() {
    _level = core::Button::createButton(
        texture(getModeTexture(_levelVO)), {this, [this](const Value&) { onLevel(); }},
        std::to_string(_levelVO.number),
        core::LayoutManager::askStyle(Value("MapLevel.levelButton.label")));
    core::LayoutManager::apply(_level.get(), Value("MapLevel.levelButton"));
    // The inactive look is a grey filter instead.
    _level->setEffect(core::Button::DISABLED_STATE, std::nullopt);
    addChild(_level.get());
    if (!Context::isMobile()) {
        listen(_level.get(), engine::TouchEvent::TOUCH,
               [this](const engine::TouchEvent& event) { onLevelTouch(event); });
    }
}

void MapLevel::onLevelTouch(const engine::TouchEvent& event) {
    const engine::Touch* touch = event.getTouch(_level.get());
    // An ended touch or none at all counts as leaving, and an inactive level shows no card.
    const bool over =
        touch && _active &&
        (touch->phase == engine::TouchPhase::Hover || touch->phase == engine::TouchPhase::Began ||
         touch->phase == engine::TouchPhase::Moved);
    if (!over) {
        closeToolTip();
        return;
    }
    // The card is made on the first hover and kept for later ones; closing it does not drop the
    // reference.
    if (!_toolTip) {
        _toolTip = engine::make<LevelToolTip>();
    }
    Context::layersManager().addChild(_toolTip.get(), core::LayersManager::PANELS_LAYER);
    // The card stands outside the map, so it needs the level's origin in stage coordinates.
    _toolTip->update(_levelVO.number, localToGlobal({0, 0}));
}

void MapLevel::closeToolTip() {
    if (_toolTip) {
        _toolTip->close();
    }
}

void MapLevel::updateLevelStars() {
    for (const engine::Ref<engine::Image>& star : _stars) {
        star->removeFromParent(true);
    }
    _stars.clear();
    // The count is held to 0 to 3 because it is part of the layout key: two stars use
    // MapLevel.star21 and MapLevel.star22, and a record of 5 is drawn as three.
    const int count = std::clamp(Context::userModel().getLevelStars(_levelVO.number), 0, 3);
    for (int index = 1; index <= count; ++index) {
        auto star = engine::make<engine::Image>(texture("fullStar"));
        core::LayoutManager::apply(
            star.get(), Value("MapLevel.star" + std::to_string(count) + std::to_string(index)));
        star->setTouchable(false);
        addChild(star.get());
        _stars.push_back(star);
    }
}

void MapLevel::updateMapFriends() {
    for (const engine::Ref<MapFriend>& avatar : _friends) {
        avatar->removeFromParent(true);
    }
    _friends.clear();
    engine::DisplayObjectContainer* layer = _friendsLayer.get();
    if (!layer || !Context::isFBConnected()) {
        return;
    }
    std::vector<FriendVO> standing = Context::friendsModel().getLevelFriends(_levelVO.number);
    // Shuffling the indices lets chance pick which three show when more friends stand here.
    Value indices = Value::list();
    for (std::size_t index = 0; index < standing.size(); ++index) {
        indices.push(static_cast<int>(index));
    }
    const Value shuffled = core::ArrayUtil::shuffle(indices);
    const double halfButton = trunc(_level->width() / 2);
    for (const Value& index : shuffled.items()) {
        if (static_cast<int>(_friends.size()) == MAX_LEVEL_FRIENDS) {
            break;
        }
        auto avatar = engine::make<MapFriend>(standing[static_cast<std::size_t>(index.asInt())]);
        // The size is read before the push, so the offsets run 0, 5, 10. With x 200 and a button
        // 61 wide, the avatars stand at 230, 235 and 240.
        const double step = FRIENDS_STEP * static_cast<double>(_friends.size());
        avatar->targetPos = {x() + halfButton + step, y() - trunc(avatar->height() / 2)};
        avatar->setPosition(avatar->targetPos.x, avatar->targetPos.y);
        // Index 0 puts each later avatar behind the earlier ones, so the first stays in front.
        layer->addChildAt(avatar.get(), 0);
        listen(avatar.get(), engine::TouchEvent::TOUCH,
               [this](const engine::TouchEvent& event) { onFriendTouch(event); });
        _friends.push_back(avatar);
    }
    // A friend standing here reveals the level even if the map had hidden it. It stays grey past
    // the player's reach: with nextLevel 12, level 12 is active and 13 is not.
    if (!_friends.empty()) {
        setVisible(true);
        setIsActiveLevel(_levelVO.number <= Context::userModel().nextLevel());
    }
    // foldFriends returns at once when the flag says folded; clearing it first makes the call run
    // through and drop any outside listener left from the old row.
    _friendsFolded = false;
    foldFriends();
}

void MapLevel::onFriendTouch(const engine::TouchEvent& event) {
    if (_friends.size() < 2) {
        return;
    }
    for (const engine::Ref<MapFriend>& avatar : _friends) {
        const engine::Touch* touch = event.getTouch(avatar.get());
        if (!touch) {
            continue;
        }
        // Touch screens have no hover, so a press toggles the row; other phases are ignored.
        if (Context::isMobile()) {
            if (touch->phase == engine::TouchPhase::Began) {
                _friendsFolded ? unfoldFriends() : foldFriends();
            }
            return;
        }
        const bool over = touch->phase == engine::TouchPhase::Hover ||
                          touch->phase == engine::TouchPhase::Began ||
                          touch->phase == engine::TouchPhase::Moved;
        over ? unfoldFriends() : foldFriends();
        return;
    }
    // On the web, an event without a touch on any avatar means the pointer has left them.
    if (!Context::isMobile()) {
        foldFriends();
    }
}

void MapLevel::unfoldFriends() {
    if (!_friendsFolded || _friends.size() < 2) {
        return;
    }
    const Value shiftValue = core::LayoutManager::ask("MapFriend.shift");
    const double shift = shiftValue.isNumber() ? shiftValue.asInt() : 0;
    // The first avatar stays put, the second drops below it and the third moves right. With
    // targets (230, 78), (235, 78), (240, 78) and a shift of 40, the last two go to (230, 118) and
    // (275, 78).
    const engine::Point first = _friends[0]->targetPos;
    moveFriend(*_friends[1], {first.x, _friends[1]->targetPos.y + shift}, UNFOLD_TIME);
    if (_friends.size() > 2) {
        moveFriend(*_friends[2], {_friends[1]->targetPos.x + shift, first.y}, UNFOLD_TIME);
    }
    // With no pointer to leave the avatars, a press elsewhere has to fold them.
    if (Context::isMobile()) {
        listenOutside(true);
    }
    _friendsFolded = false;
}

void MapLevel::foldFriends() {
    if (_friendsFolded) {
        return;
    }
    for (std::size_t index = 1; index < _friends.size(); ++index) {
        moveFriend(*_friends[index], _friends[index]->targetPos, FOLD_TIME);
    }
    _friendsFolded = true;
    listenOutside(false);
}

void MapLevel::moveFriend(MapFriend& avatar, engine::Point to, double seconds) {
    // Without this, two tweens would set x and y against each other when a fold starts during an
    // unfold.
    engine::Tweener::current().stopTweensOf(&avatar);
    engine::Tween::to(&avatar, seconds)
        ->property(&DisplayObject::x, &DisplayObject::setX, to.x)
        .property(&DisplayObject::y, &DisplayObject::setY, to.y);
}

void MapLevel::listenOutside(bool listening) {
    if (listening == _listeningOutside) {
        return;
    }
    _listeningOutside = listening;
    engine::EventDispatcher* root = Context::dispatcher();
    if (!listening) {
        unlisten(root, engine::TouchEvent::TOUCH);
        return;
    }
    listen(root, engine::TouchEvent::TOUCH, [this](const engine::TouchEvent& event) {
        const bool began = std::any_of(
            event.touches.begin(), event.touches.end(),
            [](const engine::Touch& touch) { return touch.phase == engine::TouchPhase::Began; });
        const bool onAvatar = std::any_of(_friends.begin(), _friends.end(),
                                          [&event](const engine::Ref<MapFriend>& avatar) {
                                              return event.interactsWith(avatar.get());
                                          });
        // A press on an avatar is left to onFriendTouch, which could otherwise find the row
        // already folded and unfold it again.
        if (began && !onAvatar) {
            foldFriends();
        }
    });
}

void MapLevel::onLevel() {
    const int number = _levelVO.number;
    // Both ends count: levels 2 and 21 report a step, 1 and 22 do not.
    if (number >= FIRST_FUNNEL_LEVEL && number <= LAST_FUNNEL_LEVEL) {
        Context::callsMap().funnel("clickLevel" + std::to_string(number));
    }
    foldFriends();
    if (Context::livesModel().fullLives() > 0) {
        OpenPanelEvent event;
        event.initObj = number;
        event.centerOnScreen = !Context::isMobile();
        Context::dispatcher()->dispatch(OpenPanelEvent::LEVEL_START_PANEL, event);
    } else {
        Context::dispatcher()->dispatch(OpenAlertEvent::NO_LIVES_ALERT);
    }
    Context::dispatcher()->dispatch(TutorialEvent::CLOSE_TUTORIAL);
}

// The flag gates the hover card, the filter sets the look and the button's enabled state follows;
// all three must change together.
void MapLevel::setIsActiveLevel(bool active) {
    _active = active;
    if (active) {
        _level->setFilter(nullptr);
    } else {
        auto grey = std::make_shared<engine::ColorMatrixFilter>();
        grey->adjustSaturation(-1);
        _level->setFilter(grey);
    }
    _level->setIsEnabled(active);
}

engine::DisplayObjectContainer* MapLevel::map() const {
    // Counts on the level sitting in a layer directly under the map; a detached level gives null,
    // and callers then skip the marker or the burst.
    return parent() ? parent()->parent() : nullptr;
}

// Scales the level's position into the map's own space, for effects added to the map and not to
// the level's layer. With a scale of 0.5, x 301 gives 150.
engine::Point MapLevel::levelPosOnMap() const {
    return {trunc(x() * Map::MOBILE_SCALE), trunc(y() * Map::MOBILE_SCALE)};
}

void MapLevel::showCurrentLevel(std::optional<engine::Point> oldGlobalPos) {
    engine::DisplayObjectContainer* onMap = map();
    // Repeat calls keep the light and glow already up; showMyself below still runs each time.
    if (onMap && !_currentLevelLight) {
        _currentLevelLight = engine::make<engine::Image>(texture("currentLevelLight"));
        core::LayoutManager::apply(_currentLevelLight.get(), Value("MapLevel.currentLevelLight"));
        // The layout gives a place relative to the level, so it is read back, shifted by the
        // level's position and scaled: offset -10, x 200 and scale 0.5 give 95.
        const engine::Point offset{_currentLevelLight->x(), _currentLevelLight->y()};
        _currentLevelLight->setScaleX(_currentLevelLight->scaleX() * Map::MOBILE_SCALE);
        _currentLevelLight->setScaleY(_currentLevelLight->scaleY() * Map::MOBILE_SCALE);
        _currentLevelLight->setPosition(trunc((offset.x + x()) * Map::MOBILE_SCALE),
                                        trunc((offset.y + y()) * Map::MOBILE_SCALE));
        _currentLevelLight->setTouchable(false);
        // The index is capped by the child count, since a map with one child has no place 2.
        onMap->addChildAt(_currentLevelLight.get(), std::min(LIGHT_INDEX, onMap->numChildren()));
        _particles = engine::make<engine::ParticleSystem>(ParticlesMap::currentLevelMarkerPex(),
                                                          texture("particles/taskContribution"));
        _particles->setScale(Map::MOBILE_SCALE);
        const engine::Point at = levelPosOnMap();
        _particles->setPosition(at.x, at.y);
        _particles->setTouchable(false);
        _particles->start();
        onMap->addChild(_particles.get());
    }
    showMyself(oldGlobalPos);
}

void MapLevel::hideCurrentLevel() {
    if (_currentLevelLight) {
        _currentLevelLight->removeFromParent(true);
        _currentLevelLight = nullptr;
    }
    if (_particles) {
        _particles->stop(true);
        _particles->removeFromParent(true);
        _particles = nullptr;
    }
    hideMyself();
}

void MapLevel::showMyself(std::optional<engine::Point> oldGlobalPos) {
    engine::DisplayObjectContainer* layer = _friendsLayer.get();
    const std::optional<FriendVO> me = Context::friendsModel().myself();
    if (!layer || !me) {
        return;
    }
    hideMyself();
    _myself = engine::make<MapFriend>(*me);
    // Left of the button, as friends stand to its right: with x 200, button width 61 and avatar
    // width 40 it goes to 130.
    const engine::Point place{x() - trunc(_level->width() / 2) - _myself->width(),
                              y() - trunc(_myself->height() / 2)};
    _myself->setPosition(place.x, place.y);
    _myself->setTouchable(false);
    layer->addChild(_myself.get());
    if (!oldGlobalPos) {
        return;
    }
    if (engine::DisplayObjectContainer* onMap = map()) {
        burst(onMap, ParticlesMap::nextLevelStar(), "particles/nextLevelStar", levelPosOnMap(),
              STAR_BURST_TIME, STAR_BURST_LIFE);
    }
    // The old place is in stage coordinates, as myselfGlobalPos gives it; it must be read before
    // the old level hides its avatar, or there is none.
    const engine::Point from = layer->globalToLocal(*oldGlobalPos);
    _myself->setPosition(from.x, from.y);
    MapFriend* avatar = _myself.get();
    engine::Tween::to(avatar, FLIGHT_TIME)
        ->property(&DisplayObject::x, &DisplayObject::setX, place.x)
        .property(&DisplayObject::y, &DisplayObject::setY, place.y)
        .onComplete([this, avatar] {
            // Index 0 draws the burst behind the frame and photo. The raw avatar pointer relies on
            // hideMyself stopping this tween before it drops the avatar.
            burst(avatar, ParticlesMap::nextLevelUnlocked(), "particles/taskContribution",
                  {trunc(avatar->width() / 2), trunc(avatar->height() / 2)}, ARRIVAL_BURST_TIME,
                  ARRIVAL_BURST_LIFE, 0);
        });
}

void MapLevel::burst(engine::DisplayObjectContainer* parent,
                     const engine::ParticleDefinition& definition, std::string_view name,
                     engine::Point at, double seconds, double life, int index) {
    auto particles = engine::make<engine::ParticleSystem>(definition, texture(name));
    particles->setPosition(at.x, at.y);
    particles->setTouchable(false);
    particles->start(seconds);
    if (index < 0) {
        parent->addChild(particles.get());
    } else {
        parent->addChildAt(particles.get(), index);
    }
    // The parent may be torn down before the delay ends, so the timer holds a weak reference and
    // does nothing if the system is gone.
    engine::Weak<engine::ParticleSystem> weak(particles.get());
    after(life, [weak] {
        if (engine::ParticleSystem* system = weak.get()) {
            system->removeFromParent(true);
        }
    });
}

void MapLevel::hideMyself() {
    if (!_myself) {
        return;
    }
    engine::Tweener::current().stopTweensOf(_myself.get());
    _myself->removeFromParent(true);
    _myself = nullptr;
}

std::optional<engine::Point> MapLevel::myselfGlobalPos() const {
    if (!_myself || !_myself->stage()) {
        return std::nullopt;
    }
    return _myself->localToGlobal({0, 0});
}

void MapLevel::onDispose() {
    // The card hangs in the panels layer, so it has to be disposed here.
    if (_toolTip) {
        _toolTip->dispose();
        _toolTip = nullptr;
    }
    listenOutside(false);
    if (_level) {
        _level->setFilter(nullptr);
    }
    hideCurrentLevel();
    Sprite::onDispose();
}

} // namespace fendle

/*
 * Builds one world map at a time from the setup and level models, then keeps its buttons, marker,
 * clouds and waiting events in step with the player's progress. changeMap tears the old map down,
 * waits for atlases if need be and calls update, which builds children when the map number differs
 * and then refreshes them. Between builds, dispatcher events drive the handlers. The marker's and
 * avatar's level numbers are static and outlive a rebuild, while the button pointers last until
 * disposeChildren, which cancels timers and listeners before it drops the layers they use.
 */
#include "fendle/view/components/Map.h"

#include <algorithm>
#include <cmath>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/TextStyle.h"
#include "core/ui/TouchSheet.h"
#include "core/utils/TimerUtil.h"
#include "engine/base/Numbers.h"
#include "engine/scene/Quad.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/LoadController.h"
#include "fendle/events/MapEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/PendingEvents.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/components/Clouds.h"
#include "fendle/view/components/MapAnimation.h"
#include "fendle/view/components/MapLevel.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view CLOUD_FUNNEL_STEP = "removeCloudAnim";
constexpr int LAST_CLOUD_FUNNEL_LEVEL = 2;
constexpr engine::Color MISSING_SECTION_COLOR = 0xffffff;

// Yields null when the root is not a GameApp, so callers test the result before they show or hide
// the loading screen.
GameApp* gameApp() {
    return dynamic_cast<GameApp*>(&Context::root());
}

} // namespace

// Touches static values alone: a map already built keeps its _maxLevel and _currentLevel buttons.
// createChildren works MOBILE_SCALE out again.
void Map::resetRun() {
    _maxLevelNo = 0;
    _currentLevelNo = 0;
    MOBILE_SCALE = 1;
}

// May return with the map empty. The callback set in loadAtlases then calls this method again with
// the same number and events, and the pass that finds the atlases present goes on to update.
void Map::changeMap(int mapNo, const Value& pendingEvents) {
    disposeChildren();
    // Under one-time loading the atlas check is skipped; a section whose texture is absent then
    // shows as the plain square from createGround.
    if (LoadController::LOADING_POLICY != LoadController::ONE_TIME_LOADING &&
        !loadAtlases(mapNo, pendingEvents)) {
        return;
    }
    // disposeChildren has set _mapNo to 0, so update builds afresh even when mapNo is the map that
    // was showing.
    update(mapNo, pendingEvents, true);
    onUpdateClouds();
}

bool Map::loadAtlases(int mapNo, const Value& pendingEvents) {
    core::AssetsManager& assets = Context::assetsManager();
    // Map numbers start at 1 and the setup's entries at 0, so map 1 reads entry 0.
    const std::vector<core::AtlasEntry> atlases = Context::setupMap().getMapAtlases(mapNo - 1);
    if (assets.hasAtlases(atlases)) {
        return true;
    }
    if (GameApp* app = gameApp()) {
        app->showLoading();
    }
    // The callback outlives this call, so it carries its own clone of the events instead of the
    // caller's reference. Below a ratio of 1 it does nothing; at 1 it leaves the rebuild to
    // callLater, so that changeMap does not run inside the queue's own callback.
    assets.enqueueAtlases(atlases);
    // A load that fails is tried again after every completion: the map never gives up.
    assets.loadQueue({this, [this, mapNo, events = pendingEvents.clone()](double ratio) {
                          if (ratio >= 1) {
                              core::TimerUtil::callLater(
                                  {this, [this, mapNo, events] { changeMap(mapNo, events); }});
                          }
                      }});
    return false;
}

// Children come first because the later steps read the buttons and layers. The marker moves before
// the view is centred, since centring aims at _currentLevel, and flattening follows so that the
// cached layers include these changes.
void Map::update(int mapNo, const Value& pendingEvents, bool updateCurrent) {
    if (mapNo != _mapNo) {
        disposeChildren();
        createChildren(mapNo);
    }
    if (updateCurrent) {
        onUpdateCurrentLevel();
    }
    updateLevels();
    updateLocks();
    if (_moreLevelsSign) {
        // Compares with the highest level on this map: with levels 1 to 40 here, the sign shows at
        // 40 completed and not at 39.
        _moreLevelsSign->setVisible(Context::userModel().maxCompletedLevel() == lastLevelNo());
    }
    if (_currentLevel) {
        centreOnCurrentLevel();
    }
    flattenLayers();
    // An update without events empties the queue too. To keep waiting events, a caller passes in
    // the list it got from takePendingEvents.
    _pendingEvents.clear();
    for (const Value& event :
         pendingEvents.isList() ? pendingEvents.items() : std::vector<Value>{}) {
        _pendingEvents.push_back(event.clone());
    }
    const int completed = Context::userModel().maxCompletedLevel();
    if (completed >= 1 && completed <= LAST_CLOUD_FUNNEL_LEVEL) {
        Context::callsMap().funnel(std::string(CLOUD_FUNNEL_STEP) + std::to_string(completed));
    }
    if (GameApp* app = gameApp()) {
        app->hideLoading();
    }
    startReleasing(Context::isMobile() ? RELEASE_DELAY : 0);
}

void Map::updateLevels() {
    const UserModel& user = Context::userModel();
    const int next = user.nextLevel();
    for (auto& [number, level] : _levels) {
        // With next level 5, levels 1 to 5 count as reached, so the level about to be played is
        // active as well.
        const bool reached = number <= next;
        if (DISPLAY_MODE == SHOW_ALL) {
            level->setIsActiveLevel(reached);
            level->setVisible(true);
        } else if (DISPLAY_MODE == SHOW_UP_TO_NEXT_LOCK) {
            const LockVO* lock = Context::levelsModel().getNextLock();
            if (lock) {
                level->setIsActiveLevel(reached);
                // Levels short of the lock show although inactive: with next level 5 and a lock at
                // level 10, levels 6 to 9 are visible but not active, and 10 onwards is hidden.
                level->setVisible(reached || number < lock->levelNo);
            } else if (reached) {
                level->setIsActiveLevel(true);
                level->setVisible(true);
            }
        } else {
            level->setIsActiveLevel(reached);
            level->setVisible(reached);
        }
        level->updateLevelStars();
        level->updateMapFriends();
    }
}

void Map::updateLocks() {
    const LockVO* next = Context::levelsModel().getNextLock();
    const UserModel& user = Context::userModel();
    for (const engine::Ref<MapLock>& lock : _locks) {
        bool active = false;
        if (next == nullptr) {
            active = false;
        } else if (DISPLAY_MODE == SHOW_ALL) {
            // Several locks can be active at once here, whereas the other modes consider just the
            // lock that getNextLock returns.
            active = lock->lockVO().value > user.value();
        } else if (DISPLAY_MODE == SHOW_UP_TO_NEXT_LOCK) {
            active = lock->lockNo() == next->lockNo;
        } else {
            active = lock->lockNo() == next->lockNo && user.nextLevel() == user.maxCompletedLevel();
        }
        lock->setActive(active);
    }
}

void Map::createChildren(int mapNo) {
    _mapNo = mapNo;
    // Set before any child is made, since the level buttons read it.
    MOBILE_SCALE = Context::isMobile() && SetupMap::isScreenSmall() ? SMALL_SCREEN_SCALE : 1;
    createGround(mapNo);
    _animationsLayer = engine::make<engine::Sprite>();
    _animationsLayer->setTouchable(false);
    if (ENABLE_ANIMATIONS) {
        createAnimations(mapNo);
    }
    _levelsLayer = engine::make<engine::Sprite>();
    // Has to exist before createLevels, which hands it to each MapLevel.
    _friendsLayer = engine::make<engine::Sprite>();
    createLevels(mapNo);
    if (ENABLE_LOCKS) {
        createLocks(mapNo);
    }
    if (ENABLE_CHESTS) {
        createChests(mapNo);
    }
    if (ENABLE_CLOUDS) {
        // The bounds are taken in the ground's own coordinates, so they leave its scale out; the
        // loop below scales clouds and ground alike, which keeps the two matched.
        _clouds = engine::make<Clouds>(_groundLayer->getBounds(_groundLayer.get()));
    }
    for (engine::Sprite* layer :
         {_groundLayer.get(), _animationsLayer.get(), _levelsLayer.get(), _friendsLayer.get(),
          static_cast<engine::Sprite*>(_clouds.get())}) {
        if (layer) {
            layer->setScale(MOBILE_SCALE);
        }
    }
    // The order of the addChild calls is the stacking order: clouds cover the level buttons, but
    // friends stand above the clouds.
    addChild(_groundLayer.get());
    addChild(_animationsLayer.get());
    for (const engine::Ref<MapChest>& chest : _chests) {
        // Scaled as the layers are, so that a chest keeps its place on the enlarged ground.
        chest->setScale(MOBILE_SCALE);
        chest->setPosition(chest->x() * MOBILE_SCALE, chest->y() * MOBILE_SCALE);
        addChild(chest.get());
    }
    addChild(_levelsLayer.get());
    if (_clouds) {
        addChild(_clouds.get());
    }
    addChild(_friendsLayer.get());
    createMoreLevelsSign();
    setupListeners();
    Context::tutorialsModel().registerOrigin("map", this);
}

void Map::createGround(int mapNo) {
    _groundLayer = engine::make<engine::Sprite>();
    const SetupMap& setup = Context::setupMap();
    const std::string orientation = setup.getMapOrientation(mapNo - 1);
    const bool mobile = Context::isMobile();
    // Runs from the highest section to 1, so on a downward map the last section lands at the top
    // and section 1 at the bottom.
    for (int section = setup.getMapSections(mapNo - 1); section >= 1; --section) {
        const std::string name = "map" + std::to_string(mapNo) + "-" + std::to_string(section);
        const engine::Texture texture = Context::assetsManager().getTexture(name);
        engine::Ref<engine::DisplayObject> picture;
        if (texture) {
            auto image = engine::make<engine::Image>(texture);
            if (mobile) {
                image->setHeight(image->height() + MOBILE_SECTION_OVERLAP);
            }
            picture = image;
        } else {
            picture = engine::make<engine::Quad>(MISSING_SECTION_SIZE, MISSING_SECTION_SIZE,
                                                 MISSING_SECTION_COLOR);
        }
        if (orientation == MAP_VERTICAL_DOWNWARDS) {
            // On mobile each section overlaps the one above by a unit, so that no seam shows.
            const bool first = _groundLayer->numChildren() == 0;
            // With textures 760 high, drawn 762 high on mobile, the first section spans -1 to 761.
            // The layer is then 762 high, so the second starts at 762 - 2 = 760, one unit before
            // the first ends.
            const double raise = mobile ? (first ? 1 : MOBILE_SECTION_OVERLAP) : 0;
            picture->setY((first ? 0 : _groundLayer->height()) - raise);
        } else if (orientation == MAP_VERTICAL_UPWARDS) {
            // Section 1 ends at y = 0 and section 2 sits above it. The offset uses the picture's
            // own height, so the sections meet only when their heights are equal.
            picture->setY(-section * picture->height());
        } else {
            picture->setX(section * picture->width());
        }
        _groundLayer->addChild(picture.get());
    }
}

void Map::createAnimations(int mapNo) {
    for (const MapAnimationVO& row : Context::levelsModel().animations()) {
        if (row.map != mapNo) {
            continue;
        }
        auto animation = engine::make<MapAnimation>(row);
        _animationsLayer->addChild(animation.get());
        _animations.push_back(animation);
    }
}

void Map::createLevels(int mapNo) {
    for (const std::optional<LevelVO>& level : Context::levelsModel().levels()) {
        if (!level || level->map != mapNo) {
            continue;
        }
        auto button = engine::make<MapLevel>(*level, _friendsLayer.get());
        _levelsLayer->addChild(button.get());
        _levels[level->number] = button;
    }
}

void Map::createLocks(int mapNo) {
    for (const LockVO& row : Context::levelsModel().locks()) {
        if (row.map != mapNo) {
            continue;
        }
        auto lock = engine::make<MapLock>(row);
        _levelsLayer->addChild(lock.get());
        _locks.push_back(lock);
    }
}

void Map::createChests(int mapNo) {
    for (const ChestVO& row : Context::levelsModel().chests()) {
        if (row.map == mapNo) {
            _chests.push_back(engine::make<MapChest>(row));
        }
    }
}

void Map::createMoreLevelsSign() {
    _moreLevelsSign = engine::make<engine::Sprite>();
    core::LayoutManager::position(_moreLevelsSign.get(), Value("MapScreen.moreLevelsSign"));
    auto support =
        engine::make<engine::Image>(Context::assetsManager().getTexture("moreLevelsSoon"));
    core::LayoutManager::apply(support.get(), Value("MoreLevelsSoon.support"));
    _moreLevelsSign->addChild(support.get());
    const core::TextStyle style = core::LayoutManager::askStyle(Value("MoreLevelsSoon.label"));
    auto label = engine::make<engine::TextField>(style.width, style.height);
    style.applyStyle(*label);
    label->setText(MORE_LEVELS_TEXT);
    label->setTouchable(false);
    const Value skew = core::LayoutManager::ask("MoreLevelsSoon.label.skewY");
    if (skew.isNumber()) {
        // The layout gives the skew in degrees and setSkewY takes radians; without a number in the
        // layout the label stays straight.
        label->setSkewY(skew.asNumber() * engine::PI / 180);
    }
    _moreLevelsSign->addChild(label.get());
    _moreLevelsSign->setVisible(false);
    addChild(_moreLevelsSign.get());
}

// Runs after the layers are made, because the handlers use them unchecked. An event added here
// also needs its unlisten in disposeChildren, or the next build would register it twice.
void Map::setupListeners() {
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    listen(dispatcher, OpenPanelEvent::LEVEL_START_PANEL,
           [this](const OpenPanelEvent& event) { onLevelTapped(event.initObj.asInt()); });
    listen(dispatcher, MapEvent::UPDATE_FLATTEN,
           [this](const MapEvent& event) { onUpdateFlatten(event.instantFlatten); });
    listen(dispatcher, MapEvent::CLEAR_PENDING_EVENTS, [this] {
        _pendingEvents.clear();
        _releaseTimer.cancel();
    });
    listen(dispatcher, MapEvent::UPDATE_CLOUDS, [this] { onUpdateClouds(); });
    listen(dispatcher, MapEvent::UNLOCK_LEVEL, [this] { onUpdateCurrentLevel(); });
}

int Map::lastLevelNo() const {
    // The map is sorted by level number, so its last key is the highest; a map without levels
    // gives 0.
    return _levels.empty() ? 0 : _levels.rbegin()->first;
}

int Map::cappedNextLevel() const {
    const auto& levels = Context::levelsModel().levels();
    // Levels are indexed by number with entry 0 unused as a level, so a list of 41 entries ends at
    // level 40. A player who has finished 40 then stays at 40 instead of 41.
    const int highest = levels.empty() ? 0 : static_cast<int>(levels.size()) - 1;
    return std::min(Context::userModel().nextLevel(), highest);
}

void Map::onUpdateCurrentLevel() {
    const int next = cappedNextLevel();
    MapLevel* button = levelButton(next);
    // The next level may stand on another map, and then there is no button to mark. A marker
    // already in place is left alone, so repeated calls do not restart its flight.
    if (!button || button == _maxLevel) {
        return;
    }
    std::optional<engine::Point> from;
    if (_maxLevel) {
        // The avatar flies from wherever it stands, the level tapped last included, so that
        // the player never shows twice.
        from = (_currentLevel ? _currentLevel : _maxLevel)->myselfGlobalPos();
        _maxLevel->hideCurrentLevel();
        if (_currentLevel) {
            _currentLevel->hideMyself();
        }
    }
    button->showCurrentLevel(from);
    _maxLevel = button;
    _currentLevel = button;
    // A new next level brings the avatar along with the marker and forgets an earlier tap. When
    // the number is unchanged, as after a rebuild, the tapped level is restored: with next level 8
    // and level 3 tapped before, the marker returns to 8 and the avatar to 3.
    if (_maxLevelNo != next) {
        _maxLevelNo = next;
        _currentLevelNo = next;
    } else if (_currentLevelNo != 0 && _currentLevelNo != next) {
        if (MapLevel* tapped = levelButton(_currentLevelNo)) {
            button->hideMyself();
            tapped->showMyself();
            _currentLevel = tapped;
        }
    }
}

void Map::onLevelTapped(int levelNo) {
    // Stored before the button is looked up, so the choice is remembered even if this map has no
    // such level.
    _currentLevelNo = levelNo;
    MapLevel* button = levelButton(levelNo);
    if (!button) {
        return;
    }
    if (_currentLevel) {
        _currentLevel->hideMyself();
    }
    button->showMyself();
    _currentLevel = button;
    // The layer is cached, so it is flattened again for the change to show.
    _levelsLayer->flatten();
}

void Map::onUpdateClouds() {
    if (!_clouds) {
        return;
    }
    const int next = cappedNextLevel();
    // Rounds up to the end of a zone of 20: next level 20 gives 20 and 21 gives 40. The cast
    // matters, as integer division would turn 21 / 20 into 1 and leave the second zone covered.
    const int zoneEnd =
        LEVELS_PER_ZONE * static_cast<int>(std::ceil(static_cast<double>(next) / LEVELS_PER_ZONE));
    std::vector<int> numbers;
    const auto& levels = Context::levelsModel().levels();
    for (int number = 1; number <= zoneEnd && number < static_cast<int>(levels.size()); ++number) {
        numbers.push_back(number);
    }
    _clouds->updateClouds(Context::levelsModel().getLevelsPos(numbers),
                          static_cast<int>(CLOUDS_RADIUS), true);
}

void Map::onUpdateFlatten(bool instant) {
    if (instant) {
        _flattenTimer.cancel();
        _levelsLayer->flatten();
        return;
    }
    // Each request restarts the wait, so a burst of them ends in one flatten, a second after the
    // last.
    _flattenTimer.cancel();
    _flattenTimer = after(FLATTEN_DELAY, [this] { _levelsLayer->flatten(); });
}

void Map::flattenLayers() {
    _groundLayer->flatten();
    _levelsLayer->flatten();
}

void Map::centreOnCurrentLevel() {
    auto* sheet = dynamic_cast<core::TouchSheet*>(parent());
    if (!sheet) {
        return;
    }
    const engine::Point point = currentLevelPos();
    // createChildren sets exactly 1 or SMALL_SCREEN_SCALE, so the plain comparison is reliable.
    if (MOBILE_SCALE == 1) {
        sheet->autoZoom(point);
        return;
    }
    const engine::Rectangle view = sheet->viewport();
    const double scale = scaleX();
    // The level's position is in unscaled layer units, so both the map's scale and the layers'
    // apply: x = 200 at map scale 1 and MOBILE_SCALE 1.5 becomes 300.
    const engine::Point target{point.x * scale * MOBILE_SCALE, point.y * scale * MOBILE_SCALE};
    // Passes the shift that brings the target to the middle of the view. With a view from 0 to
    // 480, a target at 300 and the map at x = 0, it is 240 - 300 = -60.
    sheet->scroll(
        {view.x + view.width / 2 - target.x - x(), view.y + view.height / 2 - target.y - y()});
}

engine::Point Map::currentLevelPos() const {
    if (!_currentLevel) {
        return {};
    }
    return {_currentLevel->x(), _currentLevel->y()};
}

engine::Rectangle Map::getBounds(const engine::DisplayObject* targetSpace) const {
    if (!_groundLayer) {
        return Sprite::getBounds(targetSpace);
    }
    return _groundLayer->getBounds(targetSpace);
}

MapLevel* Map::levelButton(int levelNo) const {
    const auto found = _levels.find(levelNo);
    return found == _levels.end() ? nullptr : found->second.get();
}

void Map::startReleasing(double delay) {
    // Cancelling first keeps a second call from starting a parallel chain.
    _releaseTimer.cancel();
    _releaseTimer = after(delay, [this] { executePendingEvents(); });
}

void Map::executePendingEvents() {
    if (_pendingEvents.empty()) {
        return;
    }
    // While a panel is open the event stays at the front, and the timer simply tries again.
    if (Context::popUpManager().panelsNo() == 0) {
        // Moved out and popped before the release, because listeners may clear the queue; a
        // reference to the front would then dangle.
        const Value event = std::move(_pendingEvents.front());
        _pendingEvents.pop_front();
        PendingEvents::release(event, *Context::dispatcher());
    }
    // The release may have disposed of the map, which then ends this chain with it.
    startReleasing(RELEASE_DELAY);
}

// The list keeps the queue's order, so update can take it as it is.
Value Map::takePendingEvents() {
    Value list = Value::list();
    for (Value& event : _pendingEvents) {
        list.push(std::move(event));
    }
    _pendingEvents.clear();
    _releaseTimer.cancel();
    return list;
}

void Map::disposeChildren() {
    _releaseTimer.cancel();
    _flattenTimer.cancel();
    _pendingEvents.clear();
    if (engine::EventDispatcher* dispatcher = Context::dispatcher()) {
        unlisten(dispatcher, OpenPanelEvent::LEVEL_START_PANEL);
        unlisten(dispatcher, MapEvent::UPDATE_FLATTEN);
        unlisten(dispatcher, MapEvent::CLEAR_PENDING_EVENTS);
        unlisten(dispatcher, MapEvent::UPDATE_CLOUDS);
        unlisten(dispatcher, MapEvent::UNLOCK_LEVEL);
    }
    // Dropping the buttons leaves _maxLevel and _currentLevel pointing at nothing this map owns,
    // so both are set to null here as well.
    _levels.clear();
    _animations.clear();
    _locks.clear();
    _chests.clear();
    _maxLevel = nullptr;
    _currentLevel = nullptr;
    removeChildren(0, -1, true);
    _groundLayer = nullptr;
    _animationsLayer = nullptr;
    _levelsLayer = nullptr;
    _friendsLayer = nullptr;
    _clouds = nullptr;
    _moreLevelsSign = nullptr;
    // 0 stands for no map built, which makes the next update create its children again.
    _mapNo = 0;
}

void Map::onDispose() {
    disposeChildren();
    Sprite::onDispose();
}

} // namespace fendle

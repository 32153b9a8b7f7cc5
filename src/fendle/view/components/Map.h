#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Value.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"
#include "engine/time/Clock.h"
#include "fendle/view/components/Clouds.h"
#include "fendle/view/components/MapAnimation.h"
#include "fendle/view/components/MapChest.h"
#include "fendle/view/components/MapLevel.h"
#include "fendle/view/components/MapLock.h"

namespace fendle {

/// The scrolling picture of the world: the ground's sections, its decorations, one button per
/// level with the friends who stand on it, the cloud cover that opens zone by zone, and the sign
/// for a player who has finished every level.
///
/// It keeps the player's marker on the next level to play and centres its drag sheet (its
/// parent) on the current level. It is also where the events that a finished level leaves behind
/// are released: one at a time, every half second while no pop-up is open, by one timer however
/// often the map is updated. Its bounds are those of its ground alone, so the sheet measures the
/// map by its pictures whatever clouds or avatars reach beyond them.
class Map : public engine::Sprite {
public:
    static inline bool ENABLE_CLOUDS = false;
    static inline bool ENABLE_ANIMATIONS = false;
    /// Zone locks and star chests stand on the map; no build sets them.
    static inline bool ENABLE_LOCKS = false;
    static inline bool ENABLE_CHESTS = false;
    static constexpr std::string_view SHOW_ALL = "showAll";
    static constexpr std::string_view SHOW_UP_TO_NEXT_LOCK = "showNextLock";
    static constexpr std::string_view SHOW_UP_TO_MAX_LEVEL = "showMaxLevel";
    static inline std::string DISPLAY_MODE = std::string(SHOW_UP_TO_MAX_LEVEL);
    static constexpr int LEVELS_PER_ZONE = 20;
    /// The enlargement of the map on small phones; the level buttons read it.
    static inline double MOBILE_SCALE = 1;
    static constexpr std::string_view MAP_VERTICAL_DOWNWARDS = "vertical_downwards";
    static constexpr std::string_view MAP_VERTICAL_UPWARDS = "vertical_upwards";
    static constexpr std::string_view MAP_HORIZONTAL_ORIENATION = "horizontal";

    /// Seconds between two released events.
    static constexpr double RELEASE_DELAY = 0.5;
    /// Seconds that the levels layer waits after a photo before it is cached again.
    static constexpr double FLATTEN_DELAY = 1;
    static constexpr double CLOUDS_RADIUS = 100;
    static constexpr double SMALL_SCREEN_SCALE = 1.5;
    /// The side of the white square that stands in for a missing section.
    static constexpr double MISSING_SECTION_SIZE = 760;
    /// How much taller than its texture a section is drawn on mobile, so that no seam shows.
    static constexpr double MOBILE_SECTION_OVERLAP = 2;
    static constexpr std::string_view MORE_LEVELS_TEXT = "MORE LEVELS COMING SOON";

    /// Builds map `mapNo` when another or none is built, refreshes every level from the models,
    /// moves the marker when asked, centres the view and releases the events given, which take
    /// the place of any still waiting.
    void update(int mapNo, const engine::Value& pendingEvents = {}, bool updateCurrent = true);
    /// Builds map `mapNo` from scratch, once its atlases are loaded, and opens the clouds up to
    /// the current zone.
    void changeMap(int mapNo, const engine::Value& pendingEvents = {});

    /// The current level's place in the levels layer; (0, 0) while there is none.
    engine::Point currentLevelPos() const;
    engine::Rectangle getBounds(const engine::DisplayObject* targetSpace) const override;

    /// Hands over the events still waiting, which then leave this map.
    engine::Value takePendingEvents();
    std::size_t pendingEventsNo() const { return _pendingEvents.size(); }
    int mapNo() const { return _mapNo; }
    MapLevel* levelButton(int levelNo) const;
    engine::DisplayObjectContainer* friendsLayer() const { return _friendsLayer.get(); }
    Clouds* clouds() const { return _clouds.get(); }
    const std::vector<engine::Ref<MapLock>>& locks() const { return _locks; }
    const std::vector<engine::Ref<MapChest>>& chests() const { return _chests; }
    engine::DisplayObject* moreLevelsSign() const { return _moreLevelsSign.get(); }

    /// The marker's level and the avatar's, which live for the whole run.
    static int maxLevelNoOfRun() { return _maxLevelNo; }
    static int currentLevelNoOfRun() { return _currentLevelNo; }
    /// Forgets the run's marker and avatar levels, as at the program's start.
    static void resetRun();

protected:
    void onDispose() override;

private:
    void createChildren(int mapNo);
    void createGround(int mapNo);
    void createAnimations(int mapNo);
    void createLevels(int mapNo);
    void createLocks(int mapNo);
    void createChests(int mapNo);
    void createMoreLevelsSign();
    void setupListeners();
    void disposeChildren();
    bool loadAtlases(int mapNo, const engine::Value& pendingEvents);

    void updateLevels();
    void updateLocks();
    void onUpdateCurrentLevel();
    void onLevelTapped(int levelNo);
    void onUpdateClouds();
    void onUpdateFlatten(bool instant);
    void flattenLayers();
    void centreOnCurrentLevel();
    void startReleasing(double delay);
    void executePendingEvents();
    int lastLevelNo() const;
    int cappedNextLevel() const;

    int _mapNo = 0;
    engine::Ref<engine::Sprite> _groundLayer;
    engine::Ref<engine::Sprite> _animationsLayer;
    engine::Ref<engine::Sprite> _levelsLayer;
    engine::Ref<engine::Sprite> _friendsLayer;
    engine::Ref<Clouds> _clouds;
    engine::Ref<engine::Sprite> _moreLevelsSign;
    std::vector<engine::Ref<MapAnimation>> _animations;
    std::vector<engine::Ref<MapLock>> _locks;
    std::vector<engine::Ref<MapChest>> _chests;
    std::map<int, engine::Ref<MapLevel>> _levels;
    MapLevel* _maxLevel = nullptr;
    MapLevel* _currentLevel = nullptr;
    std::deque<engine::Value> _pendingEvents;
    engine::Scheduled _releaseTimer;
    engine::Scheduled _flattenTimer;

    static inline int _maxLevelNo = 0;
    static inline int _currentLevelNo = 0;
};

} // namespace fendle

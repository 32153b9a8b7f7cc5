#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ui/Button.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/ParticleSystem.h"
#include "fendle/model/vos/LevelVO.h"
#include "fendle/view/components/LevelToolTip.h"
#include "fendle/view/components/MapFriend.h"

namespace fendle {

/// One level on the world map: a button with the level's number on the icon of its mode, the
/// stars won on it, the avatars of up to three friends who stand on it and, on the current level,
/// the marker (a light and a glow) with the player's avatar beside it.
///
/// A tap asks for the level-start panel while the player has a life, and for the no-lives alert
/// when not. The map drives everything else: activity, visibility, the marker and the avatar.
class MapLevel : public engine::Sprite {
public:
    static constexpr int MAX_LEVEL_FRIENDS = 3;
    /// Funnel steps go out for taps on these levels.
    static constexpr int FIRST_FUNNEL_LEVEL = 2;
    static constexpr int LAST_FUNNEL_LEVEL = 21;
    static constexpr double FRIENDS_STEP = 5;
    static constexpr double UNFOLD_TIME = 0.35;
    static constexpr double FOLD_TIME = 0.5;
    static constexpr double FLIGHT_TIME = 2;
    static constexpr double STAR_BURST_TIME = 2;
    static constexpr double STAR_BURST_LIFE = 2.5;
    static constexpr double ARRIVAL_BURST_TIME = 1;
    static constexpr double ARRIVAL_BURST_LIFE = 1.2;
    /// Where the light goes among the map's children: above the ground and the decorations.
    static constexpr int LIGHT_INDEX = 2;

    MapLevel(const LevelVO& levelVO, engine::DisplayObjectContainer* friendsLayer);

    /// The texture of a level's mode icon.
    static std::string getModeTexture(const LevelVO& levelVO);

    void updateLevelStars();
    void updateMapFriends();
    void setIsActiveLevel(bool active);
    void showCurrentLevel(std::optional<engine::Point> oldGlobalPos = std::nullopt);
    void hideCurrentLevel();
    void showMyself(std::optional<engine::Point> oldGlobalPos = std::nullopt);
    void hideMyself();
    /// The avatar's top-left corner on the stage, while it stands here.
    std::optional<engine::Point> myselfGlobalPos() const;

    int levelNo() const { return _levelVO.number; }
    core::Button* level() const { return _level.get(); }
    const std::vector<engine::Ref<engine::Image>>& stars() const { return _stars; }
    const std::vector<engine::Ref<MapFriend>>& friends() const { return _friends; }
    MapFriend* myself() const { return _myself.get(); }
    bool hasMarker() const { return _currentLevelLight != nullptr; }
    bool friendsFolded() const { return _friendsFolded; }
    bool isActive() const { return _active; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void createButton();
    void onLevel();
    /// On the web the card of the level stands over it while the pointer rests on it.
    void onLevelTouch(const engine::TouchEvent& event);
    void closeToolTip();
    void onFriendTouch(const engine::TouchEvent& event);
    void unfoldFriends();
    void foldFriends();
    void moveFriend(MapFriend& avatar, engine::Point to, double seconds);
    void listenOutside(bool listening);
    void placeMyself(std::optional<engine::Point> oldGlobalPos);
    void burst(engine::DisplayObjectContainer* parent, const engine::ParticleDefinition& definition,
               std::string_view texture, engine::Point at, double seconds, double life,
               int index = -1);
    engine::Point levelPosOnMap() const;
    engine::DisplayObjectContainer* map() const;

    LevelVO _levelVO;
    engine::Weak<engine::DisplayObjectContainer> _friendsLayer;
    engine::Ref<core::Button> _level;
    engine::Ref<LevelToolTip> _toolTip;
    std::vector<engine::Ref<engine::Image>> _stars;
    std::vector<engine::Ref<MapFriend>> _friends;
    engine::Ref<MapFriend> _myself;
    engine::Ref<engine::Image> _currentLevelLight;
    engine::Ref<engine::ParticleSystem> _particles;
    bool _friendsFolded = true;
    bool _active = true;
    bool _listeningOutside = false;
};

} // namespace fendle

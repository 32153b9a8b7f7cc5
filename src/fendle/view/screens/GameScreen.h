#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/managers/AssetsManager.h"
#include "core/ui/Screen.h"
#include "core/utils/ActionsQueue.h"
#include "engine/base/Actor.h"
#include "engine/scene/Image.h"
#include "engine/scene/Quad.h"
#include "engine/scene/TextField.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/HelperEvent.h"
#include "fendle/view/bars/CoinsBar.h"
#include "fendle/view/bars/CurrentLevelBar.h"
#include "fendle/view/bars/HelpersBar.h"
#include "fendle/view/bars/LivesBar.h"
#include "fendle/view/bars/MovesLeftBar.h"
#include "fendle/view/bars/SettingsBar.h"
#include "fendle/view/bars/StarsBar.h"
#include "fendle/view/bars/TasksBar.h"
#include "fendle/view/components/Background.h"
#include "fendle/view/components/OfferBomb.h"
#include "fendle/view/game/Game.h"

namespace fendle {

/// The screen in which a level is played.
///
/// Each showing makes sure the level's art is in (a few loads at most, then an error that leads
/// back to the map), builds the level view and the bars on first use, starts the level in the
/// game model and runs the start sequence: the goal alert, the level intro, which also brings
/// the board into view, the flights of the chosen boosters onto the board, and the board's
/// unlocking. During play it delivers the bomb of an accepted offer, and on mobile dims all but
/// the board while a booster waits for its target.
///
/// Whatever the start sequence has under way belongs to the level: hiding the screen ends its
/// steps, waits and flights with it, so none of them acts on the next level's board.
class GameScreen : public core::Screen {
public:
    static inline bool ENABLE_COINS = false;
    static inline bool ENABLE_LIVES = true;
    static inline bool ENABLE_CASH = false;
    static inline bool ENABLE_EXPERIENCE = false;
    static inline bool ENABLE_TOTAL_SCORE = false;
    static inline bool ENABLE_CURRENT_LEVEL = false;
    static inline bool ENABLE_TARGET = false;

    static constexpr std::string_view ASSETS_ERROR = "alert_serverError_assets";
    static constexpr std::string_view BOOSTER_LANDING_SOUND = "boosterLanding";
    /// Atlas loads, and loads of any kind, tried in one showing before the screen gives up.
    static constexpr int MAX_ATLAS_ATTEMPTS = 5;
    static constexpr int MAX_LOADING_ATTEMPTS = 9;
    /// Frames between the start of the level and the first step of its sequence.
    static constexpr int SEQUENCE_START_FRAMES = 12;

    void show(const engine::Value& startParameters = {}) override;
    void hide() override;

    bool isCreated() const { return created; }
    int loadingAttempts() const { return _loadingAttempts; }
    Game* game() const { return _game.get(); }
    Background* background() const { return _background.get(); }
    MovesLeftBar* movesLeftBar() const { return _movesLeftBar.get(); }
    StarsBar* starsBar() const { return _starsBar.get(); }
    HelpersBar* helpersBar() const { return _helpersBar.get(); }
    CurrentLevelBar* levelBar() const { return _levelBar.get(); }
    SettingsBar* settingsBar() const { return _settingsBar.get(); }
    LivesBar* livesBar() const { return _livesBar.get(); }
    CoinsBar* coinsBar() const { return _coinsBar.get(); }
    TasksBar* tasksBar() const { return _tasksBar.get(); }
    /// The current level's bomb offer, when the level has one.
    OfferBomb* offerBomb() const { return _offerBomb.get(); }
    /// Booster icons and offer bombs in the air.
    int flightsInTheAir() const;
    engine::Quad* boosterDisabler() const { return _boosterDisabler.get(); }
    /// The layout root of the current orientation.
    static std::string layoutRoot();

protected:
    void onDispose() override;

private:
    // Showing a level.
    int levelOf() const;
    std::vector<std::string> boostersOf() const;
    std::vector<core::AtlasEntry> atlasList() const;
    bool loadMissingAtlases(const std::vector<core::AtlasEntry>& atlases);
    bool loadMissingBackground();
    bool loadLevelIntro();
    void openAssetsError();
    void showAgainWhenLoaded(double ratio);
    void prepareArt(const std::vector<core::AtlasEntry>& atlases);
    void slideInBars(int level);
    void slideIn(engine::DisplayObject* bar, double wait);

    // Children and layout.
    void createChildren();
    void createStatusBars();
    void setupListeners();
    void removeListeners();
    void applyLayout();
    void disposeChildren();

    // The level's start.
    void onStartGame(const GameEvent& event);
    void buildStartSequence();
    void openGoalAlert();
    void playIntro();
    void distributeBoosters();
    void startBoard();
    void endLevelRun();

    // Boosters and the offer.
    struct Flight;
    engine::Ref<engine::Image> makeBoosterIcon(const std::string& name);
    void queueMovesBonus(std::vector<Flight>& flights);
    void queueTiles(std::vector<Flight>& flights, const std::string& name,
                    std::vector<engine::Ref<Gem>>& drawn);
    void runFlight(const std::shared_ptr<std::vector<Flight>>& flights, std::size_t index);
    void onFlightLanded();
    void makeOffer();
    void removeOffer();
    void onAcceptBomb(const GameEvent& event);
    void onExecuteHelper(const HelperEvent& event);
    void onHelperUsed(const HelperEvent& event);
    void onLocaleChange();

    int _loadingAttempts = 0;
    engine::Ref<Background> _background;
    engine::Ref<Game> _game;
    int _gameIndex = 0;
    engine::Ref<HelpersBar> _helpersBar;
    engine::Ref<MovesLeftBar> _movesLeftBar;
    engine::Ref<StarsBar> _starsBar;
    engine::Ref<CurrentLevelBar> _levelBar;
    engine::Ref<TasksBar> _tasksBar;
    engine::Ref<OfferBomb> _offerBomb;
    engine::Ref<SettingsBar> _settingsBar;
    engine::Ref<LivesBar> _livesBar;
    engine::Ref<CoinsBar> _coinsBar;
    engine::Ref<engine::Image> _levelNoSupport;
    engine::Ref<engine::Image> _levelNoHolder;
    engine::Ref<engine::TextField> _lblCurrentLevel;
    engine::Ref<engine::TextField> _txtLevel;
    std::unique_ptr<core::ActionsQueue> _levelStartQueue;
    int _queuedBoosters = 0;
    engine::Ref<engine::Quad> _boosterDisabler;
    /// The owner of everything one level's start has under way; ended with the level.
    std::unique_ptr<engine::Actor> _levelRun;
    std::vector<engine::Ref<engine::DisplayObject>> _flying;
};

} // namespace fendle

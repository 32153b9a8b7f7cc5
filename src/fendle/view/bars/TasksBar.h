#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/ui/Group.h"
#include "core/ui/LinearProgress.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/TextField.h"

namespace fendle {

struct ScoreEvent;

/// The goals of the level in play: an entry per goal with its icon, the amount still to do and,
/// once it is met, a check mark. Pieces that count towards a goal fly from the board into their
/// entry. The bar only reads the game model's counters: the model counts, the bar shows what they
/// are when a piece lands, so quick events never show a step too few.
class TasksBar : public engine::Sprite {
public:
    static constexpr std::string_view TASK_COMPLETE_SOUND = "taskComplete";
    static constexpr std::string_view COLLECT_SOUND = "collect";
    static constexpr std::string_view MUFFIN_COLLECT_SOUND = "muffinCollect";
    static constexpr double CHECK_POP_TIME = 0.5;
    /// The flights of the pieces that count, in seconds, and the fade after their landing.
    static constexpr double FLIGHT_TIME = 1.5;
    static constexpr double MUFFIN_FLIGHT_TIME = 1;
    static constexpr double MUFFIN_RISE_TIME = 0.3;
    static constexpr double LANDING_FADE = 1;
    /// How far the bend of a flight's way lies off its middle, as a share of its length.
    static constexpr double FLIGHT_BEND = 0.1;
    /// The backing's height in the combos mode on the web, which also holds the meter.
    static constexpr double COMBOS_HEIGHT = 144;

    int entries() const { return static_cast<int>(_tasksChecks.size()); }
    /// The amount of an entry; none in the combos mode.
    engine::TextField* amountText(int entry) const;
    engine::Image* checkMark(int entry) const;
    /// The icon of an entry; none where its texture is missing.
    engine::Image* icon(int entry) const;
    /// The text key of an entry's tool tip on the web; empty where it has none.
    std::string toolTipKey(int entry) const;
    engine::Image* support() const { return _support.get(); }
    engine::TextField* comboText() const { return _txtCombo.get(); }
    engine::Image* nextComboIcon() const { return _nextComboIcon.get(); }
    core::LinearProgress* progress() const { return _progress.get(); }
    /// The flights under way, each in its own container on top of the bar.
    int flights() const { return static_cast<int>(_flights.size()); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    struct Entry {
        std::string icon;
        int amount = 0;
        std::string toolTip;
        std::string taskKey;
    };

    std::vector<Entry> entriesOfMode() const;
    void createChildren();
    void createTaskItem(const Entry& entry);
    void createComboParts(engine::Sprite& item, engine::Image* icon);
    void setupListeners();
    void tearDown();
    void onResize();

    void onTasks(const ScoreEvent& event);
    void onCollectable(const ScoreEvent& event);
    void onJelly(const ScoreEvent& event);
    /// A muffin jumps up a little before it sets off, spinning, towards its goal.
    void riseAndFlyMuffin(const engine::Ref<engine::Sprite>& flight,
                          const engine::Ref<engine::Image>& image, engine::Point centre, int entry);
    /// A container on top of the bar at a stage point, which carries one flying piece.
    engine::Ref<engine::Sprite> startFlight(engine::Point stagePoint);
    /// The trail of particles beneath the flying image, under way for the flight.
    engine::ParticleSystem* addTrailingParticles(engine::Sprite& flight, engine::Image& image);
    /// Flies the container through a bend that bows upward and lands it on the entry.
    void flyTo(const engine::Ref<engine::Sprite>& flight, engine::Point destination, double scale,
               double seconds, int entry, void (TasksBar::*refresh)());
    /// Fades the flight away, starts the entry's landing burst and shows the counters.
    void land(const engine::Ref<engine::Sprite>& flight, int entry, void (TasksBar::*refresh)());
    void addTaskContributionParticles(int entry);

    /// Shows the amount, or the check mark once nothing is left to do.
    void showLeft(int entry, int left);
    void showCheckMark(int entry);
    void refreshTasks();
    void refreshCollectables();
    void refreshJelly();
    void refreshCombos();
    void onScoreUpdate();

    std::string _prefix;
    engine::Ref<engine::Image> _support;
    engine::Ref<engine::TextField> _lblTasks;
    engine::Ref<core::Group> _tasksGroup;
    std::vector<engine::Ref<engine::Sprite>> _items;
    std::vector<engine::Ref<engine::TextField>> _tasksTexts;
    std::vector<engine::Ref<engine::Image>> _tasksChecks;
    std::vector<engine::Ref<engine::Image>> _tasksIcons;
    std::vector<std::string> _toolTips;
    std::map<std::string, engine::Ref<engine::Image>, std::less<>> _tasksMap;
    std::vector<int> _startCollectables;
    int _initialJelly = 0;
    int _initialBosses = 0;
    int _initialCaptured = 0;
    int _initialCombos = 0;
    int _firstStar = 0;
    engine::Ref<engine::TextField> _txtCombo;
    engine::Ref<engine::Image> _nextComboIcon;
    engine::Ref<core::LinearProgress> _progress;
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
    std::vector<engine::Ref<engine::ParticleSystem>> _contributionParticles;
    std::vector<engine::Weak<engine::Sprite>> _flights;
};

} // namespace fendle

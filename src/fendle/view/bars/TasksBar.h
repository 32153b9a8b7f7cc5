#pragma once

#include <string>
#include <vector>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// The goals of the level in play: an entry per goal with its icon, the amount still to do and,
/// once it is met, a check mark. It only reads the game model's counters: the model counts, the
/// bar shows what they are at each event, so quick events never show a step too few.
class TasksBar : public engine::Sprite {
public:
    static constexpr std::string_view TASK_COMPLETE_SOUND = "taskComplete";
    static constexpr double CHECK_POP_TIME = 0.5;

    int entries() const { return static_cast<int>(_texts.size()); }
    engine::TextField* amountText(int entry) const;
    engine::Image* checkMark(int entry) const;

protected:
    void onCreate() override;
    void onDispose() override;

private:
    struct Entry {
        std::string icon;
        int amount = 0;
    };

    std::vector<Entry> entriesOfMode() const;
    void createChildren();
    void createTaskItem(int index, const Entry& entry);
    void setupListeners();
    void onResize();
    /// Shows the amount, or the check mark once nothing is left to do.
    void showLeft(int entry, int left);
    void showCheckMark(int entry);
    void refreshTasks();
    void refreshCollectables();
    void onScoreUpdate();

    std::string _prefix;
    engine::Ref<engine::Image> _support;
    engine::Ref<engine::TextField> _lblTasks;
    std::vector<engine::Ref<engine::Sprite>> _items;
    std::vector<engine::Ref<engine::TextField>> _texts;
    std::vector<engine::Ref<engine::Image>> _checks;
    int _firstStar = 0;
};

} // namespace fendle

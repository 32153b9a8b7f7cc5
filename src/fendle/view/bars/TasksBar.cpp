#include "fendle/view/bars/TasksBar.h"

#include <algorithm>

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/SoundsManager.h"
#include "core/utils/DisplayUtil.h"
#include "engine/motion/Tween.h"
#include "fendle/Context.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"

namespace fendle {
namespace {

using engine::Value;

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

std::string taskIcon(const TaskVO& task) {
    const std::string target =
        task.target.isNumber() ? std::to_string(task.target.asInt()) : task.target.asText();
    if (task.taskType == TaskVO::COLOR_TASK) {
        return "tasks/combo" + target;
    }
    if (task.taskType == TaskVO::COLLECT_TASK) {
        return "tasks/muffin";
    }
    if (task.taskType == TaskVO::GINGERBREAD_TASK) {
        return "tasks/gingerman";
    }
    return "tasks/" + target;
}

} // namespace

void TasksBar::onCreate() {
    Sprite::onCreate();
    createChildren();
    setupListeners();
    if (Context::isMobile()) {
        onResize();
    }
}

std::vector<TasksBar::Entry> TasksBar::entriesOfMode() const {
    const GameModel& game = Context::gameModel();
    const std::string& mode = game.mode();
    if (mode == GameModel::SCORE_MODE) {
        return {{"tasks/score", _firstStar}};
    }
    if (mode == GameModel::JELLY_MODE) {
        return {{"tasks/jelly", game.jellyLeft()}};
    }
    if (mode == GameModel::BOSS_MODE) {
        return {{"tasks/boss", game.bossesLeft()}};
    }
    if (mode == GameModel::CAPTURED_MODE) {
        return {{"tasks/captured", game.capturedLeft()}};
    }
    std::vector<Entry> entries;
    if (mode == GameModel::COLLECT_MODE) {
        for (const int left : game.collectables()) {
            entries.push_back({"tasks/coffee", left});
        }
    } else if (mode == GameModel::TASKS_MODE) {
        for (const TaskVO& task : game.tasks()) {
            entries.push_back({taskIcon(task), task.amount});
        }
    }
    return entries;
}

void TasksBar::createChildren() {
    _prefix = Context::isLandscape() ? "TasksBar" : "TasksBar_Portrait";
    _firstStar = Context::levelsModel().getLevelThreshold(1, Context::userModel().currentLevel());
    const std::vector<Entry> entries = entriesOfMode();
    const int count = static_cast<int>(entries.size());
    if (!Context::isMobile()) {
        _lblTasks = core::DisplayUtil::createTextFieldFromStyle(
            core::LayoutManager::askStyle(Value(_prefix + ".lblTasks")));
        _lblTasks->setText(Context::langManager().getLang("tasks_label"));
        addChild(_lblTasks);
    }
    const bool one = count == 1;
    const std::string backing = one ? "movesBar" : "bars/targetBar" + std::to_string(count);
    const std::string layout = Context::isMobile() ? (one ? ".support1" : ".support2")
                                                   : ".support" + std::to_string(count);
    _support = engine::make<engine::Image>(
        texture(Context::isMobile() && !one ? "bars/targetBar2" : backing));
    core::LayoutManager::apply(_support.get(), Value(_prefix + layout));
    addChildAt(_support, 0);
    for (int index = 0; index < count; ++index) {
        createTaskItem(index, entries[static_cast<std::size_t>(index)]);
    }
}

void TasksBar::createTaskItem(int index, const Entry& entry) {
    const engine::Point origin =
        core::LayoutManager::askPoint(Value(_prefix + ".tasksGroup")).value_or(engine::Point{});
    const double gap = core::LayoutManager::ask(_prefix + ".tasksGroup.gap").asNumber();
    auto item = engine::make<engine::Sprite>();
    auto backing = engine::make<engine::Image>(texture("bars/taskSupport"));
    item->addChild(backing);
    const auto local = [&origin](std::string_view path) {
        const engine::Point point =
            core::LayoutManager::askPoint(Value(std::string(path))).value_or(origin);
        return engine::Point{point.x - origin.x, point.y - origin.y};
    };
    if (const engine::Texture icon = texture(entry.icon)) {
        auto image = engine::make<engine::Image>(icon);
        if (Context::isMobile()) {
            core::LayoutManager::apply(image.get(), Value(_prefix + ".icon"));
        }
        const engine::Point at = local(_prefix + ".icon");
        image->setPosition(at.x, at.y);
        item->addChild(image);
    }
    auto check = engine::make<engine::Image>(texture("panels/checkMark"));
    check->setPivotX(check->texture().width() / 2);
    check->setPivotY(check->texture().height() / 2);
    const engine::Point mark = local(_prefix + ".check");
    check->setPosition(mark.x, mark.y);
    check->setVisible(false);
    item->addChild(check);
    auto amount = core::DisplayUtil::createTextFieldFromStyle(
        core::LayoutManager::askStyle(Value(_prefix + ".txtAmount")));
    const engine::Point text = local(_prefix + ".txtAmount");
    amount->setPosition(text.x, text.y);
    amount->setText(std::to_string(entry.amount));
    item->addChild(amount);
    const double step = Context::isLandscape() ? backing->height() + gap : backing->width() + gap;
    item->setPosition(origin.x + (Context::isLandscape() ? 0 : step * index),
                      origin.y + (Context::isLandscape() ? step * index : 0));
    addChild(item);
    _items.push_back(item);
    _texts.push_back(amount);
    _checks.push_back(check);
}

void TasksBar::setupListeners() {
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    listen(dispatcher, ScoreEvent::TASKS_UPDATE, [this] { refreshTasks(); });
    listen(dispatcher, ScoreEvent::REMOVE_COLLECTABLE, [this] { refreshCollectables(); });
    listen(dispatcher, ScoreEvent::REMOVE_JELLY,
           [this] { showLeft(0, Context::gameModel().jellyLeft()); });
    listen(dispatcher, ScoreEvent::SCORE_KILL_BOSS,
           [this] { showLeft(0, Context::gameModel().bossesLeft()); });
    listen(dispatcher, ScoreEvent::REMOVE_CAPTURED,
           [this] { showLeft(0, Context::gameModel().capturedLeft()); });
    listen(dispatcher, ScoreEvent::SCORE_UPDATE, [this] { onScoreUpdate(); });
    if (Context::isMobile()) {
        listen(dispatcher, core::ScreenEvent::RESIZE, [this] { onResize(); });
    }
}

void TasksBar::onResize() {
    removeChildren(0, -1, true);
    _items.clear();
    _texts.clear();
    _checks.clear();
    createChildren();
    const std::string& mode = Context::gameModel().mode();
    if (mode == GameModel::JELLY_MODE) {
        showLeft(0, Context::gameModel().jellyLeft());
    } else if (mode == GameModel::TASKS_MODE) {
        refreshTasks();
    } else if (mode == GameModel::COLLECT_MODE) {
        refreshCollectables();
    } else if (mode == GameModel::BOSS_MODE) {
        showLeft(0, Context::gameModel().bossesLeft());
    }
}

void TasksBar::showLeft(int entry, int left) {
    if (entry >= entries()) {
        return;
    }
    engine::TextField& text = *_texts[static_cast<std::size_t>(entry)];
    text.setText(std::to_string(std::max(0, left)));
    text.setVisible(left > 0);
    if (left <= 0) {
        showCheckMark(entry);
    } else {
        _checks[static_cast<std::size_t>(entry)]->setVisible(false);
    }
}

void TasksBar::showCheckMark(int entry) {
    engine::Image& check = *_checks[static_cast<std::size_t>(entry)];
    if (check.visible()) {
        return;
    }
    check.setVisible(true);
    const double scale = check.scaleX();
    check.setScale(0);
    engine::Tween::to(&check, CHECK_POP_TIME)
        ->property(&engine::DisplayObject::scaleX, &engine::DisplayObject::setScaleX, scale)
        .property(&engine::DisplayObject::scaleY, &engine::DisplayObject::setScaleY, scale)
        .ease(engine::Ease::BackOut);
    Context::soundsManager().playSound(TASK_COMPLETE_SOUND);
}

void TasksBar::refreshTasks() {
    const std::vector<TaskVO>& tasks = Context::gameModel().tasks();
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        showLeft(static_cast<int>(index), tasks[index].amount - tasks[index].achieved);
    }
}

void TasksBar::refreshCollectables() {
    const std::vector<int>& left = Context::gameModel().collectables();
    for (std::size_t index = 0; index < left.size(); ++index) {
        showLeft(static_cast<int>(index), left[index]);
    }
}

void TasksBar::onScoreUpdate() {
    if (Context::gameModel().mode() != GameModel::SCORE_MODE || entries() == 0) {
        return;
    }
    if (Context::gameModel().score() >= _firstStar) {
        _texts[0]->setVisible(false);
        showCheckMark(0);
    } else {
        _checks[0]->setVisible(false);
    }
}

engine::TextField* TasksBar::amountText(int entry) const {
    return entry < entries() ? _texts[static_cast<std::size_t>(entry)].get() : nullptr;
}

engine::Image* TasksBar::checkMark(int entry) const {
    return entry < entries() ? _checks[static_cast<std::size_t>(entry)].get() : nullptr;
}

void TasksBar::onDispose() {
    if (engine::EventDispatcher* dispatcher = Context::dispatcher()) {
        unlisten(dispatcher, ScoreEvent::TASKS_UPDATE);
        unlisten(dispatcher, ScoreEvent::REMOVE_COLLECTABLE);
        unlisten(dispatcher, ScoreEvent::REMOVE_JELLY);
        unlisten(dispatcher, ScoreEvent::SCORE_KILL_BOSS);
        unlisten(dispatcher, ScoreEvent::REMOVE_CAPTURED);
        unlisten(dispatcher, ScoreEvent::SCORE_UPDATE);
        unlisten(dispatcher, core::ScreenEvent::RESIZE);
    }
    removeChildren(0, -1, true);
    _items.clear();
    _texts.clear();
    _checks.clear();
    _support = nullptr;
    _lblTasks = nullptr;
    Sprite::onDispose();
}

} // namespace fendle

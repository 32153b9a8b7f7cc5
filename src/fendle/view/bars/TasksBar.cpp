/*
 * Builds the level's goal entries from the game mode and keeps them in step with the model.
 * createChildren reads the model, entriesOfMode turns the mode into entries, and createTaskItem
 * adds one slot per entry to parallel vectors, so one index finds an entry's text, mark, icon and
 * particles. Jelly, task and collectable events send a picture flying to the entry's icon, and the
 * amount is refreshed when it lands. Boss, captured, combo and score events refresh at once. A
 * mobile resize goes through tearDown and builds the bar anew.
 */
#include "fendle/view/bars/TasksBar.h"

#include <algorithm>
#include <cmath>

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/SoundsManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"
#include "fendle/Context.h"
#include "fendle/config/ParticlesMap.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/bars/StatusBarParts.h"
#include "fendle/view/game/BoardFlights.h"

namespace fendle {
namespace {

using engine::DisplayObject;
using engine::Point;
using engine::Value;

constexpr double JELLY_ALPHA = 0.7;
constexpr double JELLY_GROW = 1.7;
// Must stay below FLIGHT_TIME: the time left over is what the jelly has to settle back to its
// size.
constexpr double JELLY_GROW_TIME = 0.4;
constexpr double TASK_START_SCALE = 1.75;
constexpr double MUFFIN_RISE_SCALE = 1.1;
constexpr double MUFFIN_RISE = 10;
// In radians: two full turns, so the muffin lands upright.
constexpr double MUFFIN_TURNS = 4 * M_PI;
constexpr double MUFFIN_END_SCALE = 0.65;
constexpr double COLLECTABLE_END_SCALE = 0.72;
constexpr double TRAIL_TIME = 1;
constexpr double CONTRIBUTION_TIME = 2;
constexpr double COMPLETED_TIME = 2;
constexpr double NEXT_COMBO_SHARE = 0.75;
constexpr Point NEXT_COMBO_SHIFT{30, 5};
constexpr Point METER_OFFSET{2, 2};

constexpr std::string_view MUFFIN_IMAGE = "gems/muffin1-idle_00";
constexpr std::string_view COFFEE_IMAGE = "gems/coffee-idle_00";

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

/// A task's target as its keys and texture names write it: a colour as a whole number.
std::string targetText(const Value& target) {
    // The model's tasks and the update events both pass through here, so a colour 3 becomes "3" on
    // either side and their keys match.
    return target.isNumber() ? std::to_string(target.asInt()) : target.asText();
}

/// The key by which a task's updates name it: its kind and target.
std::string taskKey(std::string_view type, const std::string& target) {
    return std::string(type) + "_" + target;
}

std::string comboIcon(const ComboVO* combo) {
    // With no combo the name falls back to tasks/combo1.
    return "tasks/combo" + std::to_string(combo != nullptr ? combo->color : 1);
}

Point truncated(Point point) {
    return {std::trunc(point.x), std::trunc(point.y)};
}

engine::Ref<engine::ParticleSystem> particles(const engine::ParticleDefinition& definition,
                                              std::string_view name) {
    // Missing art gives null instead of a system, and the callers then go on without the effect.
    const engine::Texture art = texture(name);
    if (!art) {
        return nullptr;
    }
    auto system = engine::make<engine::ParticleSystem>(definition, art);
    system->setTouchable(false);
    return system;
}

} // namespace

void TasksBar::onCreate() {
    Sprite::onCreate();
    createChildren();
    setupListeners();
    // On mobile onResize builds the parts once more and, in the modes it refreshes, sets amounts
    // and marks from the model.
    if (Context::isMobile()) {
        onResize();
    }
}

// Reads counts that createChildren has just stored in the members, so those must be set first.
// Modes with a single goal return at once. The collect and tasks modes give one entry per model
// item in the model's order, which lets the refreshes use a model index as an entry index. A mode
// not named here gives no entries.
std::vector<TasksBar::Entry> TasksBar::entriesOfMode() const {
    const GameModel& game = Context::gameModel();
    const std::string& mode = game.mode();
    if (mode == GameModel::SCORE_MODE) {
        return {{"tasks/score", _firstStar, "tooltip_task_score", {}}};
    }
    if (mode == GameModel::JELLY_MODE) {
        return {{"tasks/jelly", _initialJelly, "tooltip_task_jelly", {}}};
    }
    if (mode == GameModel::BOSS_MODE) {
        return {{"tasks/boss", _initialBosses, "tooltip_task_boss", {}}};
    }
    if (mode == GameModel::CAPTURED_MODE) {
        return {{"tasks/captured", _initialCaptured, "tooltip_task_captured", {}}};
    }
    if (mode == GameModel::COMBOS_MODE) {
        return {{comboIcon(game.currentCombo()), 0, "tooltip_task_combos", {}}};
    }
    if (mode == GameModel::TIME_MODE) {
        // The clock is the goal: the entry has no icon, amount or tip of its own.
        return {{}};
    }
    std::vector<Entry> entries;
    if (mode == GameModel::COLLECT_MODE) {
        for (const int left : _startCollectables) {
            entries.push_back({"tasks/coffee", left, "tooltip_task_collect", {}});
        }
    } else if (mode == GameModel::TASKS_MODE) {
        for (const TaskVO& task : game.tasks()) {
            const std::string target = targetText(task.target);
            // Starts as a plain task named after its target; the kinds known below then replace
            // icon and tip. A colour task with target 3 ends with the icon tasks/combo3 and the
            // tip tooltip_task_gem3. The key stays as built here, since onTasks looks it up.
            Entry entry{"tasks/" + target, task.amount, "tooltip_task_" + target,
                        taskKey(task.taskType, target)};
            if (task.taskType == TaskVO::COLOR_TASK) {
                entry.icon = "tasks/combo" + target;
                entry.toolTip = "tooltip_task_gem" + target;
            } else if (task.taskType == TaskVO::COLLECT_TASK) {
                entry.icon = "tasks/muffin";
                entry.toolTip = "tooltip_task_collectMuffins";
            } else if (task.taskType == TaskVO::GINGERBREAD_TASK) {
                entry.icon = "tasks/gingerman";
                entry.toolTip = "tooltip_task_collectGingerbreads";
            }
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

void TasksBar::createChildren() {
    const GameModel& game = Context::gameModel();
    _prefix = Context::isLandscape() ? "TasksBar" : "TasksBar_Portrait";
    _firstStar = Context::levelsModel().getLevelThreshold(1, Context::userModel().currentLevel());
    // Collectables, jelly, bosses and captured are read as they stand now, so a rebuild in the
    // middle of a level starts from what is left.
    _startCollectables = game.collectables();
    _initialJelly = game.jellyLeft();
    _initialBosses = game.bossesLeft();
    _initialCombos = static_cast<int>(game.combos().size());
    _initialCaptured = game.capturedLeft();
    const std::vector<Entry> entries = entriesOfMode();
    const int count = static_cast<int>(entries.size());
    const bool one = count == 1;
    if (Context::isMobile()) {
        _support = engine::make<engine::Image>(texture(one ? "movesBar" : "bars/targetBar2"));
        core::LayoutManager::apply(_support.get(),
                                   Value(_prefix + (one ? ".support1" : ".support2")));
    } else {
        _lblTasks = core::DisplayUtil::createTextFieldFromStyle(
            core::LayoutManager::askStyle(Value(_prefix + ".lblTasks")));
        _lblTasks->setText(Context::langManager().getLang("tasks_label"));
        addChild(_lblTasks);
        _support = engine::make<engine::Image>(
            texture(one ? "movesBar" : "bars/targetBar" + std::to_string(count)));
        if (count != 0) {
            core::LayoutManager::apply(_support.get(),
                                       Value(_prefix + ".support" + std::to_string(count)));
        }
        if (game.mode() == GameModel::COMBOS_MODE) {
            _support->setHeight(COMBOS_HEIGHT);
        }
    }
    // Goes to the bottom of the order, under the label that was added before it.
    addChildAt(_support, 0);
    const Value gap = core::LayoutManager::ask(_prefix + ".tasksGroup.gap");
    _tasksGroup = engine::make<core::Group>(
        Context::isLandscape() ? core::Group::VERTICAL_LAYOUT : core::Group::HORIZONTAL_LAYOUT,
        gap.isNumber() ? gap.asNumber() : 0);
    core::LayoutManager::position(_tasksGroup.get(), Value(_prefix + ".tasksGroup"));
    addChild(_tasksGroup);
    for (const Entry& entry : entries) {
        createTaskItem(entry);
    }
}

void TasksBar::createTaskItem(const Entry& entry) {
    const Point origin =
        core::LayoutManager::askPoint(Value(_prefix + ".tasksGroup")).value_or(Point{});
    // The layout places the parts in the bar; an entry holds them from the group's corner.
    const auto local = [&origin](std::string_view path) {
        // A group at (10, 40) and an icon at (16, 48) give (6, 8). A missing path falls back to
        // the origin and so gives (0, 0).
        return core::LayoutManager::askPoint(Value(std::string(path))).value_or(origin) - origin;
    };
    auto item = engine::make<engine::Sprite>();
    item->addChild(engine::make<engine::Image>(texture("bars/taskSupport")));
    engine::Ref<engine::Image> icon;
    if (const engine::Texture art = entry.icon.empty() ? engine::Texture() : texture(entry.icon)) {
        icon = engine::make<engine::Image>(art);
        if (Context::isMobile()) {
            core::LayoutManager::apply(icon.get(), Value(_prefix + ".icon"));
        }
        const Point at = local(_prefix + ".icon");
        // Set after the layout is applied, so that the place inside the entry is the one that
        // stands.
        icon->setPosition(at.x, at.y);
        item->addChild(icon);
    }

    auto check = engine::make<engine::Image>(texture("panels/checkMark"));
    // The pivot is the centre, so the mark grows from its middle when showCheckMark scales it up,
    // and its position can be the centre of the box.
    check->setPivot(check->texture().width() / 2, check->texture().height() / 2);
    const std::string checkPath = _prefix + ".check";
    if (const std::optional<engine::Rectangle> box =
            core::LayoutManager::askRectangle(Value(checkPath))) {
        const Point corner = Point{box->x, box->y} - origin;
        double fit = 1;
        if (box->width > 0 && box->height > 0 && check->width() > 0 && check->height() > 0) {
            // Shrinks the mark into the box in proportion and does not enlarge it: a 40 by 40 mark
            // in a 30 by 20 box gets min(1, 0.75, 0.5) = 0.5. The layout's own factors multiply
            // this, and the result is the size to which showCheckMark grows the mark.
            fit = std::min({1.0, box->width / check->width(), box->height / check->height()});
        }
        const Value scaleX = core::LayoutManager::ask(checkPath + ".scaleX");
        const Value scaleY = core::LayoutManager::ask(checkPath + ".scaleY");
        check->setScaleX(fit * (scaleX.isNumber() ? scaleX.asNumber() : 1));
        check->setScaleY(fit * (scaleY.isNumber() ? scaleY.asNumber() : 1));
        check->setPosition(corner.x + box->width / 2, corner.y + box->height / 2);
    }
    // Hidden means not completed: showCheckMark takes visibility as the sign that the mark was
    // already given.
    check->setVisible(false);
    item->addChild(check);

    engine::Ref<engine::TextField> amount;
    // The combos entry has no amount field; a null goes into its slot instead, which is why users
    // of amountText test the result.
    if (Context::gameModel().mode() == GameModel::COMBOS_MODE) {
        createComboParts(*item, icon.get());
    } else {
        amount = core::DisplayUtil::createTextFieldFromStyle(
            core::LayoutManager::askStyle(Value(_prefix + ".txtAmount")));
        const Point at = local(_prefix + ".txtAmount");
        amount->setPosition(at.x, at.y);
        // The time mode's entry has no icon, and its text is left unset.
        if (!entry.icon.empty()) {
            amount->setText(std::to_string(entry.amount));
        }
        item->addChild(amount);
    }
    if (!Context::isMobile() && !entry.toolTip.empty()) {
        StatusBarParts::toolTip(item.get(), Context::langManager().getLang(entry.toolTip));
    }
    _tasksGroup->addChild(item.get());
    // One push into each list per entry, with null or an empty string where the entry lacks the
    // part. A push left out would shift the indexes of the entries after it.
    _items.push_back(item);
    _tasksTexts.push_back(amount);
    _tasksChecks.push_back(check);
    _tasksIcons.push_back(icon);
    _toolTips.push_back(Context::isMobile() ? std::string() : entry.toolTip);
    _contributionParticles.emplace_back();
    // Entries without a picture stay out of the map, so a task found there has an icon to fly to.
    if (!entry.taskKey.empty() && icon != nullptr) {
        // A later task of the same key takes the slot: its entry is where the pieces fly.
        _tasksMap[entry.taskKey] = icon;
    }
}

// Adds the combo's amount and the next combo's icon to the entry, but the meter to the bar itself.
// The meter can therefore take its layout place as it is, while the amount needs the group's
// origin taken off.
void TasksBar::createComboParts(engine::Sprite& item, engine::Image* icon) {
    const GameModel& game = Context::gameModel();
    const Point origin =
        core::LayoutManager::askPoint(Value(_prefix + ".tasksGroup")).value_or(Point{});
    _txtCombo = core::DisplayUtil::createTextFieldFromStyle(
        core::LayoutManager::askStyle(Value(_prefix + ".txtCombo")));
    const Point at =
        core::LayoutManager::askPoint(Value(_prefix + ".txtCombo")).value_or(origin) - origin;
    _txtCombo->setPosition(at.x, at.y);
    const ComboVO* current = game.currentCombo();
    _txtCombo->setText(std::to_string(current != nullptr ? current->amount : 0));
    item.addChild(_txtCombo);
    if (const ComboVO* next = game.nextCombo()) {
        _nextComboIcon = engine::make<engine::Image>(texture(comboIcon(next)));
        const engine::Rectangle box = core::LayoutManager::askRectangle(Value(_prefix + ".icon"))
                                          .value_or(engine::Rectangle{});
        // The next icon gets three quarters of the icon box: from a 60 by 60 box it may use 45 by
        // 45, so a picture of 90 by 90 is scaled by 0.5. It is then centred in that smaller box
        // and shifted by NEXT_COMBO_SHIFT, counted from the entry's corner.
        const double width = box.width * NEXT_COMBO_SHARE;
        const double height = box.height * NEXT_COMBO_SHARE;
        if (_nextComboIcon->width() > 0 && _nextComboIcon->height() > 0) {
            const double fit =
                std::min({1.0, width / _nextComboIcon->width(), height / _nextComboIcon->height()});
            _nextComboIcon->setScale(fit);
        }
        _nextComboIcon->setPosition(
            std::trunc((width - _nextComboIcon->width()) / 2) + NEXT_COMBO_SHIFT.x,
            std::trunc((height - _nextComboIcon->height()) / 2) + NEXT_COMBO_SHIFT.y);
        item.addChild(_nextComboIcon);
        // Added again so that the current combo's icon comes after the next one's and covers it
        // where they overlap.
        if (icon != nullptr) {
            item.addChild(icon);
        }
    }
    _progress = engine::make<core::LinearProgress>(texture("bars/movesBar2"),
                                                   texture("bars/movesMeter"), METER_OFFSET, true);
    core::LayoutManager::apply(_progress.get(), Value(_prefix + ".bar"));
    _progress->setInitialValue(0);
    addChild(_progress);
}

// The handlers that take the event need the point a piece starts from; the others read the model
// and change the bar at once. A type listened to here needs its unlisten in tearDown, because
// onResize comes through here again.
void TasksBar::setupListeners() {
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    listen(dispatcher, ScoreEvent::TASKS_UPDATE,
           [this](const ScoreEvent& event) { onTasks(event); });
    listen(dispatcher, ScoreEvent::REMOVE_COLLECTABLE,
           [this](const ScoreEvent& event) { onCollectable(event); });
    listen(dispatcher, ScoreEvent::REMOVE_JELLY,
           [this](const ScoreEvent& event) { onJelly(event); });
    listen(dispatcher, ScoreEvent::SCORE_KILL_BOSS,
           [this] { showLeft(0, Context::gameModel().bossesLeft()); });
    listen(dispatcher, ScoreEvent::COMBOS_UPDATE, [this] { refreshCombos(); });
    listen(dispatcher, ScoreEvent::REMOVE_CAPTURED,
           [this] { showLeft(0, Context::gameModel().capturedLeft()); });
    listen(dispatcher, ScoreEvent::SCORE_UPDATE, [this] { onScoreUpdate(); });
    if (Context::isMobile()) {
        listen(dispatcher, core::ScreenEvent::RESIZE, [this] { onResize(); });
    }
}

// Shared by onResize and onDispose, so it must leave the object ready for createChildren as well
// as for its end. Listening stops first, so that no event finds entries half removed. Pieces in
// flight are children of the bar and go with the rest.
void TasksBar::tearDown() {
    if (engine::EventDispatcher* dispatcher = Context::dispatcher()) {
        unlisten(dispatcher, ScoreEvent::TASKS_UPDATE);
        unlisten(dispatcher, ScoreEvent::REMOVE_COLLECTABLE);
        unlisten(dispatcher, ScoreEvent::REMOVE_JELLY);
        unlisten(dispatcher, ScoreEvent::SCORE_KILL_BOSS);
        unlisten(dispatcher, ScoreEvent::COMBOS_UPDATE);
        unlisten(dispatcher, ScoreEvent::REMOVE_CAPTURED);
        unlisten(dispatcher, ScoreEvent::SCORE_UPDATE);
        unlisten(dispatcher, core::ScreenEvent::RESIZE);
    }
    for (auto* systems : {&_particles, &_contributionParticles}) {
        for (const engine::Ref<engine::ParticleSystem>& system : *systems) {
            if (system != nullptr) {
                system->stop(true);
            }
        }
        // Both lists are emptied: _particles grows with each completed mark, and
        // _contributionParticles gets its slots back from createTaskItem.
        systems->clear();
    }
    removeChildren(0, -1, true);
    _items.clear();
    _tasksTexts.clear();
    _tasksChecks.clear();
    _tasksIcons.clear();
    _toolTips.clear();
    _tasksMap.clear();
    _flights.clear();
    _support = nullptr;
    _lblTasks = nullptr;
    _tasksGroup = nullptr;
    _txtCombo = nullptr;
    _nextComboIcon = nullptr;
    _progress = nullptr;
}

// Rebuilds instead of moving the parts, because the layout paths and the group's direction depend
// on the orientation. In tasks mode createTaskItem writes the full amount, and refreshTasks then
// takes off what was achieved: 7 done of 10 shows 3. In the other modes refreshed here, goals
// already met get their marks back.
void TasksBar::onResize() {
    tearDown();
    createChildren();
    setupListeners();
    const std::string& mode = Context::gameModel().mode();
    if (mode == GameModel::JELLY_MODE) {
        refreshJelly();
    } else if (mode == GameModel::TASKS_MODE) {
        refreshTasks();
    } else if (mode == GameModel::COLLECT_MODE) {
        refreshCollectables();
    } else if (mode == GameModel::BOSS_MODE) {
        showLeft(0, Context::gameModel().bossesLeft());
    }
}

// The point comes in stage coordinates and is turned into the bar's own, as the flight becomes a
// child of the bar. _flights holds it weakly, so the list does not keep a finished flight alive.
engine::Ref<engine::Sprite> TasksBar::startFlight(Point stagePoint) {
    auto flight = engine::make<engine::Sprite>();
    flight->setTouchable(false);
    const Point at = globalToLocal(stagePoint);
    flight->setPosition(at.x, at.y);
    addChild(flight);
    _flights.emplace_back(flight.get());
    return flight;
}

void TasksBar::onJelly(const ScoreEvent& event) {
    engine::Image* target = icon(0);
    const engine::Texture art = texture("tasks/jelly");
    if (target == nullptr || !art) {
        // Nowhere to fly to: the amount changes at once.
        refreshJelly();
        return;
    }
    engine::Ref<engine::Sprite> flight = startFlight(event.pos);
    flight->setPosition(std::trunc(flight->x()), std::trunc(flight->y()));
    auto image = engine::make<engine::Image>(art);
    image->setAlpha(JELLY_ALPHA);
    flight->addChild(image);
    addTrailingParticles(*flight, *image);
    // The picture's origin is its top left corner here, so it is sent to the icon's corner and not
    // to its centre.
    const Point corner =
        core::AlignUtil::localToLocal(target->parent(), this, {target->x(), target->y()});
    // refreshJelly is handed over for the landing, so the amount drops when the piece arrives, not
    // when it sets off.
    flyTo(flight, corner, 1, FLIGHT_TIME, 0, &TasksBar::refreshJelly);
    // The newer tween holds the scale: the piece swells as it sets off, then settles back to the
    // icon's size by its landing.
    engine::Tween::to(flight.get(), JELLY_GROW_TIME)
        ->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, JELLY_GROW)
        .property(&DisplayObject::scaleY, &DisplayObject::setScaleY, JELLY_GROW)
        .ease(engine::Ease::BackOut)
        .onComplete([target = flight.get()] {
            // Takes what remains of FLIGHT_TIME, so that growing and settling together last as
            // long as the flight: one of 1 second would leave 0.6 here.
            engine::Tween::to(target, FLIGHT_TIME - JELLY_GROW_TIME)
                ->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, 1)
                .property(&DisplayObject::scaleY, &DisplayObject::setScaleY, 1);
        });
    Context::soundsManager().playSound(COLLECT_SOUND);
}

// Finds the entry by the update's type and target, then flies a piece to it. A muffin brings its
// own picture; another kind borrows the texture of the entry's icon. When no entry matches or the
// picture is missing, the amounts are refreshed at once, as no landing will do it.
void TasksBar::onTasks(const ScoreEvent& event) {
    const Value& update = event.taskUpdate;
    const std::string type = update["type"].asText();
    const auto found = _tasksMap.find(taskKey(type, targetText(update["target"])));
    const bool muffin = type == TaskVO::COLLECT_TASK;
    const engine::Texture art =
        muffin ? texture(MUFFIN_IMAGE)
               : (found != _tasksMap.end() ? found->second->texture() : engine::Texture());
    if (found == _tasksMap.end() || !art) {
        refreshTasks();
        return;
    }
    engine::Image* icon = found->second.get();
    // The map holds the same icon reference as the list, so the search finds it, and the distance
    // from the start is the entry's index.
    const auto entry = static_cast<int>(
        std::find(_tasksIcons.begin(), _tasksIcons.end(), found->second) - _tasksIcons.begin());
    // Measured in the bar's space, because the icon sits in an entry inside the group while the
    // flight is a child of the bar.
    const engine::Rectangle bounds = icon->getBounds(this);
    const Point centre = truncated({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    // A position inside the update wins over the event's own.
    engine::Ref<engine::Sprite> flight =
        startFlight(update["pos"].isObject()
                        ? Point{update["pos"]["x"].asNumber(), update["pos"]["y"].asNumber()}
                        : event.pos);
    auto image = engine::make<engine::Image>(art);
    // Centred, so that scaling and the muffin's spin happen around the middle and the flight's
    // position is the picture's centre.
    image->setPivot(image->width() / 2, image->height() / 2);
    flight->addChild(image);
    if (engine::ParticleSystem* trail = addTrailingParticles(*flight, *image)) {
        // The trail leaves from the right edge of the centred picture.
        trail->setPosition(image->width() / 2, 0);
    }
    // A muffin stays opaque and sets off at its own size; the transparency and the enlarged start
    // below are for the other kinds, which shrink to 1 on the way.
    if (muffin) {
        riseAndFlyMuffin(flight, image, centre, entry);
        return;
    }
    image->setAlpha(JELLY_ALPHA);
    flight->setScale(TASK_START_SCALE);
    flyTo(flight, centre, 1, FLIGHT_TIME, entry, &TasksBar::refreshTasks);
    Context::soundsManager().playSound(COLLECT_SOUND);
}

// Runs in two steps: the flight swells and lifts by MUFFIN_RISE, then flies off while its picture
// spins. The second step starts from the completion of the first, so that flyTo reads the raised
// position as its start. The captured references keep flight and picture alive in between.
void TasksBar::riseAndFlyMuffin(const engine::Ref<engine::Sprite>& flight,
                                const engine::Ref<engine::Image>& image, Point centre, int entry) {
    engine::Tween::to(flight.get(), MUFFIN_RISE_TIME)
        ->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, MUFFIN_RISE_SCALE)
        .property(&DisplayObject::scaleY, &DisplayObject::setScaleY, MUFFIN_RISE_SCALE)
        .property(&DisplayObject::y, &DisplayObject::setY, std::trunc(flight->y() - MUFFIN_RISE))
        .onComplete([this, flight, image, centre, entry] {
            flyTo(flight, centre, MUFFIN_END_SCALE, MUFFIN_FLIGHT_TIME, entry,
                  &TasksBar::refreshTasks);
            // The picture turns, not the flight, so the trail beside it keeps its direction.
            engine::Tween::to(image.get(), MUFFIN_FLIGHT_TIME)
                ->property(&DisplayObject::rotation, &DisplayObject::setRotation, MUFFIN_TURNS)
                .ease(engine::Ease::Linear);
            Context::soundsManager().playSound(MUFFIN_COLLECT_SOUND);
        });
}

void TasksBar::onCollectable(const ScoreEvent& event) {
    // The kind is also the entry's index in collect mode. A negative kind becomes a huge unsigned
    // value, so the range test turns it away too.
    const auto kind = static_cast<std::size_t>(event.collectable);
    if (kind >= _tasksIcons.size() || _tasksIcons[kind] == nullptr) {
        return;
    }
    const engine::Texture art = texture(COFFEE_IMAGE);
    if (!art) {
        refreshCollectables();
        return;
    }
    engine::Image* target = _tasksIcons[kind].get();
    engine::Ref<engine::Sprite> flight = startFlight(event.pos);
    auto image = engine::make<engine::Image>(art);
    // The picture hangs from its corner, so half its size is taken off to centre it on the event's
    // point: a picture 40 wide for x 100 starts at 80.
    flight->setPosition(std::trunc(flight->x() - image->width() / 2),
                        std::trunc(flight->y() - image->height() / 2));
    flight->addChild(image);
    addTrailingParticles(*flight, *image);
    const Point corner =
        core::AlignUtil::localToLocal(target->parent(), this, {target->x(), target->y()});
    flyTo(flight, corner, COLLECTABLE_END_SCALE, FLIGHT_TIME, static_cast<int>(kind),
          &TasksBar::refreshCollectables);
    Context::soundsManager().playSound(COLLECT_SOUND);
}

// Puts the trail at the middle of the picture's bottom edge on mobile, with a quarter turn, and of
// its right edge elsewhere. The flight holds the system; the returned pointer lets the caller move
// it, and null means that the art is missing.
engine::ParticleSystem* TasksBar::addTrailingParticles(engine::Sprite& flight,
                                                       engine::Image& image) {
    engine::Ref<engine::ParticleSystem> trail =
        particles(ParticlesMap::collectTrail(), "particles/trailing");
    if (trail == nullptr) {
        return nullptr;
    }
    const engine::Rectangle bounds = image.getBounds(&flight);
    if (Context::isMobile()) {
        trail->setPosition(bounds.x + bounds.width / 2, bounds.y + bounds.height);
        trail->setRotation(M_PI / 2);
    } else {
        trail->setPosition(bounds.x + bounds.width, bounds.y + bounds.height / 2);
    }
    trail->start(TRAIL_TIME);
    // First in the order, so the trail is drawn behind the picture.
    flight.addChildAt(trail, 0);
    return trail.get();
}

// Sends the flight along a bent path from where it stands now, so its position must be set before
// the call. The `refresh` member travels with the landing callback, which lets one routine serve
// jelly, tasks and collectables. The callback holds a reference to the flight as well.
void TasksBar::flyTo(const engine::Ref<engine::Sprite>& flight, Point destination, double scale,
                     double seconds, int entry, void (TasksBar::*refresh)()) {
    const Point start{flight->x(), flight->y()};
    core::AlignUtil::flyPath(flight.get(), destination, scale,
                             [this, flight, entry, refresh] { land(flight, entry, refresh); },
                             seconds, 0,
                             {BoardFlights::bendOf(start, destination, FLIGHT_BEND, true)});
}

void TasksBar::land(const engine::Ref<engine::Sprite>& flight, int entry,
                    void (TasksBar::*refresh)()) {
    // Ends what is still running on the flight, such as the jelly's settling. Done after the next
    // tween is made, it would stop the fade as well.
    engine::Tweener::current().stopTweensOf(flight.get());
    engine::Tween::to(flight.get(), LANDING_FADE)
        ->property(&DisplayObject::alpha, &DisplayObject::setAlpha, 0)
        .ease(engine::Ease::BackOut)
        .onComplete([this, target = flight.get()] {
            // Erased while the target still exists, as the removal below may free it. Flights that
            // ended some other way drop out of the list here too.
            std::erase_if(_flights, [target](const engine::Weak<engine::Sprite>& each) {
                return each.get() == nullptr || each.get() == target;
            });
            // Disposing of the container takes the picture and its trail off the clock too.
            target->removeFromParent(true);
        });
    // The burst and the new amount do not wait for the fade to end.
    addTaskContributionParticles(entry);
    (this->*refresh)();
}

// Makes an entry's burst at its first landing and keeps it in the entry's slot, so later landings
// start the same system again and do not pile up new ones. It sits at the bottom middle of the
// icon, in the entry's own coordinates.
void TasksBar::addTaskContributionParticles(int entry) {
    if (entry < 0 || entry >= entries() || icon(entry) == nullptr) {
        return;
    }
    engine::Ref<engine::ParticleSystem>& burst =
        _contributionParticles[static_cast<std::size_t>(entry)];
    if (burst == nullptr) {
        burst = particles(ParticlesMap::taskContribution(), "particles/taskContribution");
        // The slot stays null when the art is missing, and the next landing tries again.
        if (burst == nullptr) {
            return;
        }
        const engine::Rectangle bounds =
            icon(entry)->getBounds(_items[static_cast<std::size_t>(entry)].get());
        const Point at = truncated({bounds.x + bounds.width / 2, bounds.y + bounds.height});
        burst->setPosition(at.x, at.y);
        _items[static_cast<std::size_t>(entry)]->addChild(burst);
    }
    burst->start(CONTRIBUTION_TIME);
}

// Brings one entry in line with the number left; the index must not be negative. With 3 left the
// text reads 3 and the mark is hidden; with 0 or -2 the text is set to 0 and hidden, and the mark
// shows. An amount that grows again brings the text back.
void TasksBar::showLeft(int entry, int left) {
    if (entry >= entries()) {
        return;
    }
    if (engine::TextField* text = amountText(entry)) {
        text->setText(std::to_string(std::max(0, left)));
        text->setVisible(left > 0);
    }
    if (left <= 0) {
        showCheckMark(entry);
    } else {
        _tasksChecks[static_cast<std::size_t>(entry)]->setVisible(false);
    }
}

// May be called at every refresh: a mark already visible ends it at once, so the pop, the sound
// and the burst come once per completion.
void TasksBar::showCheckMark(int entry) {
    engine::Image& check = *_tasksChecks[static_cast<std::size_t>(entry)];
    if (check.visible()) {
        return;
    }
    check.setVisible(true);
    // Read before they are zeroed, as the scales that createTaskItem worked out are where the
    // tween has to end.
    const double scaleX = check.scaleX();
    const double scaleY = check.scaleY();
    check.setScale(0);
    engine::Tween::to(&check, CHECK_POP_TIME)
        ->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, scaleX)
        .property(&DisplayObject::scaleY, &DisplayObject::setScaleY, scaleY)
        .ease(engine::Ease::BackOut);
    Context::soundsManager().playSound(TASK_COMPLETE_SOUND);
    if (engine::Ref<engine::ParticleSystem> burst =
            particles(ParticlesMap::taskCompleted(), "particles/taskCompleted")) {
        burst->setPosition(check.x(), check.y());
        burst->start(COMPLETED_TIME);
        _items[static_cast<std::size_t>(entry)]->addChild(burst);
        // Kept so that tearDown can stop it.
        _particles.push_back(burst);
    }
}

void TasksBar::refreshTasks() {
    const std::vector<TaskVO>& tasks = Context::gameModel().tasks();
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        // Tasks and entries share their order in tasks mode. More achieved than asked for gives a
        // negative number, which showLeft takes as done: 12 of 10 leaves -2.
        showLeft(static_cast<int>(index), tasks[index].amount - tasks[index].achieved);
    }
}

void TasksBar::refreshCollectables() {
    const std::vector<int>& left = Context::gameModel().collectables();
    for (std::size_t index = 0; index < left.size(); ++index) {
        showLeft(static_cast<int>(index), left[index]);
    }
}

void TasksBar::refreshJelly() {
    showLeft(0, Context::gameModel().jellyLeft());
}

void TasksBar::refreshCombos() {
    const GameModel& game = Context::gameModel();
    // Past this test the combo text and the first mark exist, so the code below uses them without
    // looking.
    if (game.mode() != GameModel::COMBOS_MODE || entries() == 0) {
        return;
    }
    const ComboVO* current = game.currentCombo();
    const ComboVO* next = game.nextCombo();
    if (_progress != nullptr) {
        const std::vector<ComboVO>& combos = game.combos();
        // The current combo must point into this vector, as its index is the distance from the
        // first element. With 4 combos and the third one current, the index is 2 and the meter
        // stands at 0.5; with none current it is full.
        const auto index = current != nullptr ? current - combos.data() : 0;
        _progress->setValue(current != nullptr && _initialCombos > 0
                                ? static_cast<double>(index) / _initialCombos
                                : 1.0);
    }
    if (current != nullptr) {
        if (engine::Image* entryIcon = icon(0)) {
            // Without a picture for the new colour the old one stays.
            if (const engine::Texture art = texture(comboIcon(current))) {
                entryIcon->setTexture(art);
            }
        }
        _txtCombo->setText(std::to_string(current->amount));
    } else {
        _txtCombo->setText("");
    }
    // The icon was made if a next combo existed when the bar was built; once the last combo is
    // current it is hidden.
    if (_nextComboIcon != nullptr) {
        _nextComboIcon->setVisible(next != nullptr);
        if (next != nullptr) {
            if (const engine::Texture art = texture(comboIcon(next))) {
                _nextComboIcon->setTexture(art);
            }
        }
    }
    if (game.achievedAllCombos()) {
        showCheckMark(0);
    } else {
        _tasksChecks[0]->setVisible(false);
    }
}

void TasksBar::onScoreUpdate() {
    // Entry 0 is a different goal in the other modes, so the mode is tested first. In score mode
    // the text keeps showing the target and does not count down; reaching it hides the text and
    // gives the mark.
    if (Context::gameModel().mode() != GameModel::SCORE_MODE || entries() == 0) {
        return;
    }
    if (Context::gameModel().score() >= _firstStar) {
        if (engine::TextField* text = amountText(0)) {
            text->setVisible(false);
        }
        showCheckMark(0);
    } else {
        _tasksChecks[0]->setVisible(false);
    }
}

// Null for an index out of range, and also for the combos entry.
engine::TextField* TasksBar::amountText(int entry) const {
    return entry >= 0 && entry < entries() ? _tasksTexts[static_cast<std::size_t>(entry)].get()
                                           : nullptr;
}

engine::Image* TasksBar::checkMark(int entry) const {
    return entry >= 0 && entry < entries() ? _tasksChecks[static_cast<std::size_t>(entry)].get()
                                           : nullptr;
}

// Null also for an entry without a picture, which onJelly takes as having nowhere to fly.
engine::Image* TasksBar::icon(int entry) const {
    return entry >= 0 && entry < entries() ? _tasksIcons[static_cast<std::size_t>(entry)].get()
                                           : nullptr;
}

// Empty on mobile too, where createTaskItem stores no keys.
std::string TasksBar::toolTipKey(int entry) const {
    return entry >= 0 && entry < entries() ? _toolTips[static_cast<std::size_t>(entry)]
                                           : std::string();
}

void TasksBar::onDispose() {
    // Comes before the base class's own disposal, so the entries and listeners are released while
    // the sprite is still whole.
    tearDown();
    Sprite::onDispose();
}

} // namespace fendle

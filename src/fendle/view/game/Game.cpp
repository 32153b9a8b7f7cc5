/*
 * Runs the playing field: builds the layers of a level, fits them to the screen, passes the app's
 * events on to the board and plays the level's intro. The layers hang in _container, which fit
 * places and the intro animates. While an intro runs, fit therefore writes its result to
 * _restCorner and _restScale, and finishIntro applies it. A start first passes through onEndGame,
 * which also serves disposal. Score pop-ups hang on the game itself and the combo tooltip in a
 * layer outside it, so the container's scale does not reach them.
 */
#include "fendle/view/game/Game.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/managers/LayersManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "engine/base/Random.h"
#include "engine/motion/Tween.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"

namespace fendle {

namespace {

constexpr double DETONATOR_DELAY = 0.2;
constexpr double POP_GROW_TIME = 0.3;
constexpr double POP_RISE = 30;
constexpr double POP_RISE_TIME = 0.6;
constexpr double BOSS_POP_RISE_TIME = 1;
constexpr double POP_FADE_TIME = 0.3;
// A step starts this many seconds before the one ahead of it ends: grow 0 to 0.3, rise 0.2 to 0.8,
// fade 0.7 to 1.0. A boss score rises until 1.2 and is gone at 1.4.
constexpr double POP_OVERLAP = 0.1;

void setActiveHelper(std::string helper) {
    if (Context::hasInstance() && Context::container().has<GameModel>()) {
        Context::gameModel().setActiveHelper(std::move(helper));
    }
}

} // namespace

Game::Game() : _container(engine::make<engine::Sprite>()) {
    // With an intro to come, the field stays hidden until playIntro shows it.
    _container->setVisible(!SetupMap::SHOW_LEVEL_INTRO);
}

void Game::onCreate() {
    addChild(_container.get());
    setupListeners();
}

void Game::setupListeners() {
    if (!Context::hasInstance()) {
        return;
    }
    engine::EventDispatcher* app = Context::dispatcher();
    listen(app, GameEvent::START_GAME, [this](const GameEvent& event) { onStartGame(event); });
    listen(app, GameEvent::END_GAME, [this] { onEndGame(); });
    listen(app, GameEvent::PAUSE_GAME, [this](const GameEvent& event) { onPauseGame(event); });
    listen(app, GameEvent::RESUME_GAME, [this](const GameEvent& event) { onResumeGame(event); });
    listen(app, GameEvent::END_PENDING, [this] { onEndPending(); });
    listen(app, GameEvent::CHECK_ENDING_AND_RESHUFFLE, [this] { onCheckEndingAndReshuffle(); });
    listen(app, HelperEvent::EXECUTE_HELPER,
           [this](const HelperEvent& event) { onExecuteHelper(event); });
    listen(app, HelperEvent::HELPER_USED, [] { setActiveHelper(""); });
    listen(app, SelectionEvent::SHOW_BLAST_AREA,
           [this](const SelectionEvent& event) { onShowBlastArea(event); });
    listen(app, SelectionEvent::HIDE_BLAST_AREAS, [this] { hideBlastAreas(); });
    listen(app, ScoreEvent::SCORE_UPDATE,
           [this](const ScoreEvent& event) { onScoreUpdate(event); });
    listen(app, SelectionEvent::UPDATE_COMBO_TOOLTIP,
           [this](const SelectionEvent& event) { onUpdateComboTooltip(event); });
}

void Game::onStartGame(const GameEvent& /*event*/) {
    // A start during a running game replaces it, since the old layers go first. When the level is
    // not found, the field stays empty.
    onEndGame();
    const LevelVO* level = Context::levelsModel().getLevel(Context::userModel().currentLevel());
    if (level == nullptr) {
        return;
    }
    // Children added later lie on top: frame, jelly, board, exit markers, blast areas. fit has to
    // come after the board, whose columns and rows it measures.
    _frame = engine::make<Frame>(*level);
    _container->addChild(_frame.get());
    if (level->mode == GameModel::JELLY_MODE) {
        _jellyLayer = engine::make<JellyLayer>(*level);
        _container->addChild(_jellyLayer.get());
    }
    _board = engine::make<Board>(*level);
    _container->addChild(_board.get());
    if (level->mode == GameModel::COLLECT_MODE) {
        _exitColumns = engine::make<ExitColumns>(*level);
        _container->addChild(_exitColumns.get());
    }
    addBlastLayer();
    fit();
    if (!SetupMap::SHOW_LEVEL_INTRO) {
        _container->setVisible(true);
    }
}

// The layer is made once and outlives the level, as onEndGame does not drop it. Adding it again at
// each start puts it after the new layers.
void Game::addBlastLayer() {
    if (_blastLayer == nullptr) {
        _blastLayer = engine::make<engine::Sprite>();
        _blastLayer->setTouchable(false);
    }
    _container->addChild(_blastLayer.get());
}

void Game::onShowBlastArea(const SelectionEvent& event) {
    if (_blastLayer == nullptr) {
        return;
    }
    _blastAreas.push_back(engine::make<BlastArea>(_blastLayer.get(), &event.area, event.row,
                                                  event.column, event.bombType, event.color));
}

void Game::hideBlastAreas() {
    for (const engine::Ref<BlastArea>& area : _blastAreas) {
        area->removeFromParent(true);
    }
    _blastAreas.clear();
}

// Centres the board in the layout's boardSpace. On mobile the board is also scaled to fill that
// space; elsewhere the scale stays 1. Without a boardSpace record the container stays where it is.
void Game::fit() {
    if (_board == nullptr) {
        return;
    }
    const bool landscape = Context::isLandscape();
    const std::optional<engine::Rectangle> space = core::LayoutManager::askRectangle(
        engine::Value(landscape ? "GameScreen.boardSpace" : "GameScreen_Portrait.boardSpace"));
    double scale = 1;
    if (space) {
        engine::Rectangle room = *space;
        const double width = _board->columns() * Gem::GEM_SLOT_SIZE.x;
        const double height = _board->rows() * Gem::GEM_SLOT_SIZE.y;
        if (Context::isMobile()) {
            // The space takes the real stage while its margins stay as laid out: a wider stage
            // widens it to the right, a taller one makes it taller and centres it.
            const engine::Point reference = core::LayoutManager::getDefaultLayoutSize(landscape);
            // With a reference layout 1000 wide and a room of 800, the margins take 200, so a
            // stage of 1200 gives a room of 1000.
            room.width = core::AlignUtil::STAGE_WIDTH - (reference.x - room.width);
            room.height = core::AlignUtil::STAGE_HEIGHT - (reference.y - room.height);
            if (!landscape) {
                room.y = static_cast<int>((core::AlignUtil::STAGE_HEIGHT - room.height) / 2);
            }
            // A board without columns or rows would divide by zero, so its scale stays 1.
            // Otherwise the tighter direction decides: 560 by 630 units in a room of 700 by 700
            // give the smaller of 1.25 and 1.11.
            if (width > 0 && height > 0) {
                scale = std::min(room.width / width, room.height / height);
            }
        }
        const engine::Point corner{room.x + (room.width - width * scale) / 2,
                                   room.y + (room.height - height * scale) / 2};
        if (_introRunning) {
            // The intro ends with the board at rest: in its new place.
            _restCorner = corner;
            _restScale = {scale, scale};
            return;
        }
        _container->setScaleX(scale);
        _container->setScaleY(scale);
        _container->setX(corner.x);
        _container->setY(corner.y);
    }
    tellBoardPlace();
}

void Game::tellBoardPlace() {
    if (_board == nullptr || !Context::container().has<GameModel>()) {
        return;
    }
    // Where the board stands on the stage, with every scale above it: the screen places and
    // scales the game as a whole.
    const engine::Point origin = _board->localToGlobal({0, 0});
    // One unit of the board, measured on the stage, gives the total scale: points at (100, 50) and
    // (101.25, 50) mean 1.25. hypot keeps the result right under a rotation too.
    const engine::Point unit = _board->localToGlobal({1, 0});
    Context::gameModel().setBoardPos(origin);
    Context::gameModel().setBoardScale(std::hypot(unit.x - origin.x, unit.y - origin.y));
}

// Steps whose object is absent do nothing, so this may run before the first start and twice in a
// row. The intro is finished before the layers leave, so its timeline no longer moves the
// container.
void Game::onEndGame() {
    hideBlastAreas();
    removeComboTooltip();
    finishIntro();
    if (SetupMap::SHOW_LEVEL_INTRO) {
        _container->setPivot(0, 0);
        _container->setVisible(false);
    }
    if (_board != nullptr) {
        _board->removeFromParent(true);
        _board = nullptr;
    }
    for (engine::Ref<engine::Sprite>* layer : {&_frame, &_jellyLayer, &_exitColumns}) {
        if (*layer != nullptr) {
            (*layer)->removeFromParent(true);
            *layer = nullptr;
        }
    }
}

void Game::onScoreUpdate(const ScoreEvent& event) {
    // The point (0, 0) counts as no position, so such a score gets no pop-up.
    if (event.pos == engine::Point{}) {
        return;
    }
    using core::LayoutManager;
    core::TextStyle style = LayoutManager::askStyle(engine::Value("GameScreen.txtScore"));
    engine::Value color;
    // The first matching case wins. Collectables index their list directly, while colours count
    // from 1, so colour 1 reads entry 0. Colour 0 reaches no lookup, and a result that is not a
    // number leaves the style's own colour.
    if (event.boss) {
        color = LayoutManager::ask("Colors.txtScoreBossColor");
        style.width *= 2;
        style.height *= 2;
        style.size *= 2;
    } else if (event.collectable != 0) {
        color = LayoutManager::ask("Colors.txtScoreColectableColors")[event.collectable];
    } else if (event.color == -1) {
        color = LayoutManager::ask("Colors.txtScoreJellyColor");
    } else if (event.color > 0) {
        color = LayoutManager::ask("Colors.txtScoreColors")[event.color - 1];
    }
    if (color.isNumber()) {
        style.color = static_cast<std::uint32_t>(color.asNumber());
    }
    engine::Ref<engine::TextField> text = core::DisplayUtil::createTextFieldFromStyle(style);
    text->setText(std::to_string(event.score));
    text->setTouchable(false);
    text->setPivot(text->width() / 2, text->height() / 2);
    // event.pos is a stage position, and the text is a child of the game, so it needs the game's
    // own coordinates. The centred pivot makes it grow from that point.
    const engine::Point at = globalToLocal(event.pos);
    text->setPosition(at.x, at.y);
    text->setScale(0);
    addChild(text.get());
    using engine::DisplayObject;
    using engine::Tween;
    auto timeline = engine::Timeline::make(text.get());
    timeline
        ->append(Tween::to(text.get(), POP_GROW_TIME)
                     ->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, 1)
                     .property(&DisplayObject::scaleY, &DisplayObject::setScaleY, 1))
        .append(Tween::to(text.get(), event.boss ? BOSS_POP_RISE_TIME : POP_RISE_TIME)
                    ->property(&DisplayObject::y, &DisplayObject::setY, at.y - POP_RISE),
                -POP_OVERLAP)
        .append(Tween::to(text.get(), POP_FADE_TIME)
                    ->property(&DisplayObject::alpha, &DisplayObject::setAlpha, 0),
                -POP_OVERLAP)
        .appendCall([text] { text->removeFromParent(true); });
}

// Takes the first run of the goal's colour that has reached the amount or is the last in the list.
// For a goal of 5 in colour 3, runs of 2 and 6 in that colour give the 6, and a single run of 2
// gives that run. A short run followed only by another colour gives nothing.
std::optional<ColorRun> Game::comboTipRun(const std::vector<ColorRun>& runs, int color,
                                          int amount) {
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const ColorRun& run = runs[index];
        if (run.color == color && (index + 1 == runs.size() || run.quantity >= amount)) {
            return run;
        }
    }
    return std::nullopt;
}

void Game::onUpdateComboTooltip(const SelectionEvent& event) {
    // The old tooltip goes before the tests, so an event without combos simply hides it.
    removeComboTooltip();
    if (event.combos.empty() || _board == nullptr || !Context::container().has<GameModel>() ||
        !Context::container().has<core::LayersManager>()) {
        return;
    }
    const ComboVO* goal = Context::gameModel().currentCombo();
    if (goal == nullptr) {
        return;
    }
    const std::optional<ColorRun> run = comboTipRun(event.combos, goal->color, goal->amount);
    if (!run) {
        return;
    }
    _comboTooltip = engine::make<core::ToolTip>(std::to_string(run->quantity) + "/" +
                                                std::to_string(goal->amount));
    // The tooltip's layer lies outside the game, so the position in the board becomes a stage
    // position, then moves one slot to the right. For the same reason onEndGame has to remove the
    // tooltip separately.
    const engine::Point at = _board->localToGlobal(event.pos);
    _comboTooltip->setPosition(at.x + Gem::GEM_SLOT_SIZE.x, at.y);
    Context::layersManager().addChild(_comboTooltip.get(), core::LayersManager::TOP_LAYER);
}

void Game::removeComboTooltip() {
    if (_comboTooltip != nullptr) {
        _comboTooltip->removeFromParent(true);
        _comboTooltip = nullptr;
    }
}

void Game::onPauseGame(const GameEvent& event) {
    if (_board != nullptr && event.lockBoard != 0) {
        _board->pause();
    }
}

void Game::onResumeGame(const GameEvent& event) {
    // Only the pause is undone: a move, a turn or an ending under way goes on as it was.
    if (_board != nullptr) {
        _board->resume(event.drop);
    }
}

void Game::onEndPending() {
    if (_board != nullptr && !_board->moving()) {
        _board->checkGameEnding();
    }
}

void Game::onCheckEndingAndReshuffle() {
    // After more moves are bought: the goal first, then whether a move exists, then the hint.
    if (_board == nullptr || _board->moving()) {
        return;
    }
    if (!_board->checkGameEnding()) {
        _board->checkReshuffle();
        _board->startHint();
    }
}

void Game::onExecuteHelper(const HelperEvent& event) {
    if (_board == nullptr) {
        return;
    }
    if (event.helper == Board::SWITCH_MODE || event.helper == Board::SMASH_MODE ||
        event.helper == Board::WAND_MODE) {
        _board->setMode(event.helper);
    } else if (event.helper == "detonator") {
        // The game may end within these 0.2 seconds, so the board is tested again when the call
        // comes due. The helper is marked active at once, without waiting for the blast.
        after(DETONATOR_DELAY, [this] {
            if (_board != nullptr) {
                _board->explodeBombs();
            }
        });
    }
    setActiveHelper(event.helper);
}

void Game::onDispose() {
    onEndGame();
    Sprite::onDispose();
}

// The intros, as the intro clip's frames and the board's way in. E is the squash that ends most
// of them.
namespace {

using IntroTween = Game::IntroTween;

constexpr double FULL_TURN = 2 * M_PI;
constexpr double SQUASH_A = 0.91;
constexpr double SQUASH_B = 1.02;
constexpr double SQUASH_C = 0.94;

// Appends 25 frames of vertical squash: 0.91, 1.02, 0.94 and back to 1. The tweens passed in have
// to end with toBottom, so that the squash presses the board against its lower edge and not its
// middle.
std::vector<IntroTween> withSquash(std::vector<IntroTween> tweens) {
    tweens.push_back({.frames = 7, .scaleY = SQUASH_A});
    tweens.push_back({.frames = 7, .scaleY = SQUASH_B});
    tweens.push_back({.frames = 6, .scaleY = SQUASH_C});
    tweens.push_back({.frames = 5, .scaleY = 1});
    return tweens;
}

// Takes 36 frames: to 100 above the rest position at 0.78 of the size, down to rest already
// squashed, then the bounce. After toBottom no step may move y, because yFromRest is measured for
// a pivot at the centre.
std::vector<IntroTween> dropAndBounce() {
    return {{.frames = 1, .alpha = 1},
            {.frames = 10, .scaleX = 0.78, .scaleY = 0.78, .yFromRest = -100},
            {.frames = 7, .scaleX = 1, .scaleY = SQUASH_A, .yFromRest = 0, .toBottom = true},
            {.frames = 7, .scaleY = SQUASH_B},
            {.frames = 6, .scaleY = SQUASH_C},
            {.frames = 5, .scaleY = 1}};
}

} // namespace

// Numbers without an entry, such as 7, give nullopt, and playIntro then ends at once. The clip
// outlasts the board's way in: intro 6 waits 40 frames and tweens for 1 + 75 + 25, up to frame
// 141, while its clip is given 145.
std::optional<Game::Intro> Game::introOf(int number) {
    switch (number) {
    case 1:
        return Intro{
            1, 65, 125,
            withSquash(
                {{.frames = 1, .alpha = 1},
                 {.frames = 6, .scaleX = 1, .scaleY = 0.97, .yFromRest = 0, .toBottom = true}})};
    case 2:
        return Intro{
            2, 95, 135,
            withSquash(
                {{.frames = 1, .alpha = 1},
                 {.frames = 6, .rotation = 0, .xFromRest = 0, .yFromRest = 0, .toBottom = true}})};
    case 3:
        return Intro{3, 53, 125,
                     withSquash({{.frames = 1, .alpha = 1},
                                 {.frames = 32, .yFromRest = 0, .toBottom = true}})};
    case 4:
        return Intro{4, 95, 160, dropAndBounce()};
    case 5:
        return Intro{5, 105, 185,
                     withSquash({{.frames = 1, .alpha = 1},
                                 {.frames = 20, .scaleY = 0.97, .toBottom = true}})};
    case 6:
        return Intro{6, 40, 145,
                     withSquash({{.frames = 1, .alpha = 1},
                                 {.frames = 75, .xFromRest = 0, .toBottom = true}})};
    case 8:
        return Intro{8, 82, 124, dropAndBounce()};
    case 9:
        // There is no alpha step because setIntroStart does not hide this one; it waits below the
        // stage instead.
        return Intro{9,
                     148,
                     200,
                     {{.frames = 15, .scaleY = SQUASH_A, .yFromRest = 0, .toBottom = true},
                      {.frames = 7, .scaleY = SQUASH_B},
                      {.frames = 6, .scaleY = SQUASH_C},
                      {.frames = 5, .scaleY = 1}}};
    case 10:
        // Four full turns end upright, so finishIntro can set the rotation to 0 without a visible
        // jump.
        return Intro{10, 55, 110,
                     withSquash({{.frames = 1, .alpha = 1},
                                 {.frames = 20,
                                  .scaleX = 1,
                                  .scaleY = 1,
                                  .rotation = 4 * FULL_TURN,
                                  .toBottom = true}})};
    default:
        return std::nullopt;
    }
}

// One of three rules is enough: the highest completed level lies in the inclusive showEveryGame
// range, the session count is 1 outside a first run, or the count is a multiple of showAfterGames.
// With 3 there, sessions 3, 6 and 9 show an intro; a 0 turns that rule off before it could divide
// by zero.
bool Game::introWanted(const engine::Value& settings, int maxCompletedLevel, int gameSessions,
                       bool firstRun) {
    const engine::Value& every = settings["showEveryGame"];
    if (every.isList() && every.size() >= 2 && maxCompletedLevel >= every[0].asInt() &&
        maxCompletedLevel <= every[1].asInt()) {
        return true;
    }
    if (!firstRun && gameSessions == 1) {
        return true;
    }
    const int after = settings["showAfterGames"].asInt();
    return after > 0 && gameSessions > 0 && gameSessions % after == 0;
}

// The ways out lead through done: at once when no intro is wanted or found, otherwise when the
// clip finishes. An intro still running is cut off first, without its callback. done calls
// finishIntro before the callback, which therefore finds the container at rest.
void Game::playIntro(const std::function<void()>& callback) {
    finishIntro();
    _container->setVisible(true);
    const auto done = [this, callback] {
        finishIntro();
        if (callback) {
            callback();
        }
    };
    const engine::Value& settings =
        Context::hasInstance() ? Context::config()["LEVEL_INTRO"] : engine::Value();
    // The order of the tests matters: without a context the settings are empty, and isObject stops
    // the chain before the container is asked.
    if (!settings.isObject() || !Context::container().has<GameModel>() ||
        !introWanted(settings, Context::userModel().maxCompletedLevel(),
                     Context::gameModel().gameSessionsCounter(), SetupMap::FIRST_RUN)) {
        done();
        return;
    }
    const engine::Value& allowed =
        settings[Context::isMobile() ? "allowedAnimMobile" : "allowedAnim"];
    if (!allowed.isList() || allowed.size() == 0) {
        done();
        return;
    }
    // Which intro plays is only seen, so it draws from the sequence of looks.
    const auto pick = static_cast<std::size_t>(engine::Random::nextForShow() *
                                               static_cast<double>(allowed.size()));
    // The draw is scaled by the list's length and cut to a whole index: 0.5 over four entries
    // takes index 2.
    const std::optional<Intro> intro = introOf(allowed[pick].asInt());
    if (!intro) {
        done();
        return;
    }
    startIntro(*intro, done);
}

void Game::startIntro(const Intro& intro, const std::function<void()>& done) {
    _introRunning = true;
    // Saved before pivotCenter, because finishIntro sets them with the pivot back at (0, 0). _rest
    // is read after it, because the tweens move the container by its centre.
    _restCorner = {_container->x(), _container->y()};
    _restScale = {_container->scaleX(), _container->scaleY()};
    core::AlignUtil::pivotCenter(_container.get());
    _rest = {_container->x(), _container->y()};
    // Flattened before the size is read, so that setIntroStart gets the flat height: a board 600
    // high counts as 24.
    if (intro.number == 9) {
        _container->setScaleY(0.04 * _restScale.y);
    }
    setIntroStart(intro.number, {_container->width(), _container->height()});
    _tml = engine::Timeline::make(this, engine::TimeUnit::Frames);
    _tml->delay(intro.delay);
    for (const IntroTween& step : intro.tweens) {
        _tml->append(introTween(step));
        if (step.toBottom) {
            _tml->appendCall([this] { pivotToBottom(); });
        }
    }
    // The clip decides when the intro is over, not the timeline: done leads to finishIntro, which
    // stops what is left of the tweens.
    _intro = engine::make<LevelIntroAnim>(intro.number, intro.clipFrames, done);
}

// Sets the starting pose. The pivot is at the centre, so half the size beyond an edge is just out
// of sight: in intro 3 a board 600 high starts at y = -300, its lower edge at 0.
void Game::setIntroStart(int number, engine::Point size) {
    const double stageWidth = core::AlignUtil::STAGE_WIDTH;
    const double stageHeight = core::AlignUtil::STAGE_HEIGHT;
    const auto half = [](double length) { return static_cast<int>(length / 2); };
    constexpr double START_DROP_Y = 540;
    constexpr double SMALL = 0.1;
    constexpr double TILT = -16 * M_PI / 180;
    constexpr double SIDE_SHIFT = 100;
    constexpr double BEYOND_RIGHT = 300;
    constexpr double FLAT = 0.3;
    constexpr double TINY = 0.01;
    Sprite& box = *_container;
    const auto scaleBoth = [&box, this](double scale) {
        box.setScaleX(scale * _restScale.x);
        box.setScaleY(scale * _restScale.y);
    };
    // The first step of the other intros raises alpha to 1 once the delay is over; until then the
    // container is invisible.
    if (number != 9) {
        box.setAlpha(0);
    }
    switch (number) {
    case 1:
    case 4:
    case 8:
        scaleBoth(SMALL);
        box.setY(START_DROP_Y);
        break;
    case 2:
        box.setY(stageHeight + half(size.y));
        box.setX(_rest.x - SIDE_SHIFT);
        box.setRotation(TILT);
        break;
    case 3:
        box.setY(-half(size.y));
        break;
    case 5:
        box.setScaleY(FLAT * _restScale.y);
        break;
    case 6:
        box.setX(stageWidth + half(size.x) + BEYOND_RIGHT);
        break;
    case 9:
        box.setY(stageHeight + size.y);
        break;
    case 10:
        scaleBoth(TINY);
        break;
    default:
        break;
    }
}

// An unset field leaves its property alone, while a set 0 is a target: yFromRest = 0 brings the
// container to its rest height. With a fit of 1.25, a scaleY of 0.91 becomes 1.1375.
std::shared_ptr<engine::Tween> Game::introTween(const IntroTween& step) {
    using engine::DisplayObject;
    auto tween = engine::Tween::toInFrames(_container.get(), step.frames);
    tween->ease(engine::Ease::Linear);
    if (step.alpha) {
        tween->property(&DisplayObject::alpha, &DisplayObject::setAlpha, *step.alpha);
    }
    // Scales are the fit's own times the intro's.
    if (step.scaleX) {
        tween->property(&DisplayObject::scaleX, &DisplayObject::setScaleX,
                        *step.scaleX * _restScale.x);
    }
    if (step.scaleY) {
        tween->property(&DisplayObject::scaleY, &DisplayObject::setScaleY,
                        *step.scaleY * _restScale.y);
    }
    if (step.rotation) {
        tween->property(&DisplayObject::rotation, &DisplayObject::setRotation, *step.rotation);
    }
    if (step.xFromRest) {
        tween->property(&DisplayObject::x, &DisplayObject::setX, _rest.x + *step.xFromRest);
    }
    if (step.yFromRest) {
        tween->property(&DisplayObject::y, &DisplayObject::setY, _rest.y + *step.yFromRest);
    }
    return tween;
}

// Scaling works around the pivot, so after landing the pivot goes to the lower edge and the squash
// leaves that edge in place. Pivot and y take the same whole-number shift: for bounds from 0 to
// 601 and a pivot of 300.5, that is 300.
void Game::pivotToBottom() {
    const engine::Rectangle own = _container->getBounds(_container.get());
    const double shift = std::trunc(own.y + own.height - _container->pivotY());
    _container->setPivotY(_container->pivotY() + shift);
    _container->setY(_container->y() + shift);
}

void Game::finishIntro() {
    if (_tml != nullptr) {
        _tml->kill();
        _tml = nullptr;
    }
    if (_intro != nullptr) {
        // An intro cut short calls nobody back.
        const engine::Ref<LevelIntroAnim> intro = std::exchange(_intro, nullptr);
        if (!intro->completed()) {
            intro->dispose();
        }
    }
    // The saved rest values count only after startIntro. Without this test onEndGame would write
    // stale ones over the place that fit gave the container.
    if (!std::exchange(_introRunning, false)) {
        return;
    }
    // The pivot returns to (0, 0) because _restCorner is a corner, not a centre. If fit ran during
    // the intro, the values are those of the new layout.
    _container->setPivot(0, 0);
    _container->setPosition(_restCorner.x, _restCorner.y);
    _container->setScaleX(_restScale.x);
    _container->setScaleY(_restScale.y);
    _container->setRotation(0);
    _container->setAlpha(1);
}

} // namespace fendle

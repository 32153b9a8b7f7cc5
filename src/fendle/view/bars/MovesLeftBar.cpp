/*
 * Shows the game model's move count and turns two kinds of helper event into extra moves. Starting
 * a game, a change of the count and a direct init all lead to the same read of the model, so
 * repeated or reordered events still show the current number. For a matching helper the bar writes
 * the new total to the model first and then redraws from it.
 */
#include "fendle/view/bars/MovesLeftBar.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/SoundsManager.h"
#include "core/utils/DisplayUtil.h"
#include "fendle/Context.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/HelperEvent.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"

namespace fendle {
namespace {

using engine::Value;

engine::Ref<engine::Image> laidOutImage(std::string_view texture, const std::string& path) {
    auto image = engine::make<engine::Image>(Context::assetsManager().getTexture(texture));
    core::LayoutManager::apply(image.get(), Value(path));
    return image;
}

engine::Ref<engine::TextField> styledText(const std::string& path) {
    return core::DisplayUtil::createTextFieldFromStyle(core::LayoutManager::askStyle(Value(path)));
}

} // namespace

// On mobile the header texture serves as the support and _header stays null. On the web the
// support is added first, so the header is drawn over it.
void MovesLeftBar::onCreate() {
    Sprite::onCreate();
    const std::string root = Context::isLandscape() ? "MovesLeftBar" : "MovesLeftBar_Portrait";
    if (Context::isMobile()) {
        _support = laidOutImage("bars/movesHeader", root + ".support");
        addChild(_support);
    } else {
        _support = laidOutImage("movesBar", root + ".support");
        addChild(_support);
        _header = laidOutImage("bars/movesHeader", root + ".header");
        addChild(_header);
    }
    _lblMovesLeft = styledText(root + ".lblMovesLeft");
    _lblMovesLeft->setText(Context::langManager().getLang("movesLeft_label"));
    addChild(_lblMovesLeft);
    _txtMovesLeft = styledText(root + ".txtMovesLeft");
    // A dash stands in until init or one of the events supplies a real count.
    _txtMovesLeft->setText("-");
    addChild(_txtMovesLeft);
    // The bar only displays, so it takes no touches itself.
    setTouchable(false);
    setupListeners();
}

void MovesLeftBar::setupListeners(bool add) {
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    if (dispatcher == nullptr) {
        return;
    }
    if (!add) {
        unlisten(dispatcher, GameEvent::START_GAME);
        unlisten(dispatcher, GameEvent::GAME_STARTED);
        unlisten(dispatcher, ScoreEvent::MOVES_LEFT_CHANGE);
        unlisten(dispatcher, HelperEvent::EXECUTE_HELPER);
        return;
    }
    listen(dispatcher, GameEvent::START_GAME, [this] { showMovesLeft(); });
    listen(dispatcher, GameEvent::GAME_STARTED, [this] { showMovesLeft(); });
    listen(dispatcher, ScoreEvent::MOVES_LEFT_CHANGE, [this] { showMovesLeft(); });
    listen(dispatcher, HelperEvent::EXECUTE_HELPER,
           [this](const HelperEvent& event) { addMovesFrom(event.helper); });
}

// The level number is ignored; the count comes from the game model, which must already hold the
// level's moves.
void MovesLeftBar::init(int /*level*/) {
    showMovesLeft();
}

void MovesLeftBar::showMovesLeft() {
    _txtMovesLeft->setText(std::to_string(Context::gameModel().movesLeft()));
}

// Helpers other than the two moves boosters are ignored. With 3 moves left and an extraMoves
// parameter of 5, the model is set to 8. If the helper has no record the extra is 0, so the count
// stays as it was while the sound still plays.
void MovesLeftBar::addMovesFrom(const std::string& helper) {
    if (helper != HelpersModel::EXTRA_MOVES && helper != HelpersModel::MOVES_BONUS) {
        return;
    }
    const HelperVO* record = Context::helpersModel().getHelper(helper);
    const int extra = record != nullptr ? record->params["extraMoves"].asInt() : 0;
    GameModel& game = Context::gameModel();
    game.setMovesLeft(game.movesLeft() + extra);
    Context::soundsManager().playSound(EXTRA_MOVES_SOUND);
    showMovesLeft();
}

void MovesLeftBar::onDispose() {
    // The listeners go first, since their handlers use _txtMovesLeft, which is cleared below.
    setupListeners(false);
    removeChildren(0, -1, true);
    _support = nullptr;
    _header = nullptr;
    _lblMovesLeft = nullptr;
    _txtMovesLeft = nullptr;
    Sprite::onDispose();
}

} // namespace fendle

/*
 * Builds a plate from two pictures, a fixed label and a number, then waits for START_GAME, whose
 * level is written into the number field. The backing pictures are added before the texts, so the
 * texts are drawn on top of them.
 */
#include "fendle/view/bars/CurrentLevelBar.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/DisplayUtil.h"
#include "fendle/Context.h"
#include "fendle/events/GameEvent.h"

namespace fendle {
namespace {

using engine::Value;

engine::Ref<engine::TextField> styledText(std::string_view path) {
    return core::DisplayUtil::createTextFieldFromStyle(
        core::LayoutManager::askStyle(Value(std::string(path))));
}

} // namespace

void CurrentLevelBar::onCreate() {
    Sprite::onCreate();
    const core::AssetsManager& assets = Context::assetsManager();
    _support = engine::make<engine::Image>(assets.getTexture("bars/helper"));
    core::LayoutManager::apply(_support.get(), Value("CurrentLevelBar.support"));
    addChild(_support);
    _levelSupport = engine::make<engine::Image>(assets.getTexture("bars/levelNoHolder"));
    core::LayoutManager::apply(_levelSupport.get(), Value("CurrentLevelBar.levelSupport"));
    addChild(_levelSupport);
    _lblLevel = styledText("CurrentLevelBar.lblLevel");
    _lblLevel->setText(Context::langManager().getLang("currentLevel_label"));
    addChild(_lblLevel);
    // The number gets no text here; the field is filled by the first START_GAME that arrives after
    // the bar is created.
    _txtLevel = styledText("CurrentLevelBar.txtLevel");
    addChild(_txtLevel);
    // The plate only shows something, so touches pass through to whatever lies beneath it.
    setTouchable(false);
    listen(Context::dispatcher(), GameEvent::START_GAME,
           [this](const GameEvent& event) { _txtLevel->setText(std::to_string(event.level)); });
}

void CurrentLevelBar::onDispose() {
    // There may be no dispatcher left at this point, and then there is nothing to detach from.
    if (engine::EventDispatcher* dispatcher = Context::dispatcher()) {
        unlisten(dispatcher, GameEvent::START_GAME);
    }
    removeChildren(0, -1, true);
    _support = nullptr;
    _levelSupport = nullptr;
    _lblLevel = nullptr;
    _txtLevel = nullptr;
    Sprite::onDispose();
}

} // namespace fendle

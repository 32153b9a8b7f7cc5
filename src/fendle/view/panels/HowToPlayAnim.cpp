#include "fendle/view/panels/HowToPlayAnim.h"

#include <algorithm>
#include <utility>

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayersManager.h"
#include "core/managers/PopUpManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/LogUtil.h"
#include "fendle/Context.h"

namespace fendle {

bool HowToPlayAnim::isAvailable() {
    return Context::assetsManager().getVectorClip(CLIP_NAME) != nullptr;
}

std::unique_ptr<HowToPlayAnim>& HowToPlayAnim::kept() {
    static std::unique_ptr<HowToPlayAnim> lesson;
    return lesson;
}

void HowToPlayAnim::show(const engine::Callback<>& onClose) {
    std::unique_ptr<HowToPlayAnim>& lesson = kept();
    auto closing = [onClose] { onClose(); };
    if (lesson && lesson->isShowing()) {
        lesson->_onClose = closing;
        return;
    }
    lesson = std::make_unique<HowToPlayAnim>(closing);
}

HowToPlayAnim* HowToPlayAnim::shown() {
    const std::unique_ptr<HowToPlayAnim>& lesson = kept();
    return lesson && lesson->isShowing() ? lesson.get() : nullptr;
}

HowToPlayAnim::HowToPlayAnim(std::function<void()> onClose) : _onClose(std::move(onClose)) {
    engine::ClipView* clip = Context::assetsManager().getVectorClip(CLIP_NAME);
    if (clip == nullptr) {
        core::LogUtil::log({"->> ERROR! HowToPlayAnim::createChildren: animation is not found"});
        return;
    }
    _clip = clip;
    Context::layersManager().addChild(clip, core::LayersManager::TOP_LAYER);
    place();
    listen(Context::dispatcher(), core::ScreenEvent::RESIZE, [this] { place(); });
    Context::popUpManager().addBackgroundScreen();
    _clip->setText(MESSAGE_SLOT, Context::langManager().getLang(MESSAGE_TEXT));
    for (const std::string_view button : {OK_BUTTON, CLOSE_BUTTON}) {
        _clip->onButton(button, {this, [this] { close(); }});
    }
    // The clip is kept between showings: each one tells its lesson from the start.
    _clip->gotoAndPlay(0);
}

HowToPlayAnim::~HowToPlayAnim() {
    takeDown();
}

void HowToPlayAnim::place() {
    // The whole clip shows, as large as the stage allows and centred on it; its shade is drawn
    // beyond its edges by the backdrop under it.
    const engine::Rectangle stage = core::AlignUtil::stageRect();
    const double width = _clip->clipWidth();
    const double height = _clip->clipHeight();
    if (width <= 0 || height <= 0) {
        return;
    }
    const double scale = std::min(stage.width / width, stage.height / height);
    _clip->setScale(scale);
    _clip->setPosition(stage.x + (stage.width - width * scale) / 2,
                       stage.y + (stage.height - height * scale) / 2);
}

void HowToPlayAnim::close() {
    if (_clip == nullptr) {
        return;
    }
    if (_onClose) {
        // The callback may end this object's showing, and the object with it.
        const engine::Lifetime alive = lifetime();
        std::exchange(_onClose, nullptr)();
        if (!alive.isAlive()) {
            return;
        }
    }
    takeDown();
}

void HowToPlayAnim::takeDown() {
    if (_clip == nullptr) {
        return;
    }
    if (!Context::hasInstance()) {
        // The game has gone, and its clip and backdrop with it.
        _clip = nullptr;
        return;
    }
    unlisten(Context::dispatcher(), core::ScreenEvent::RESIZE);
    _clip->stop();
    for (const std::string_view button : {OK_BUTTON, CLOSE_BUTTON}) {
        _clip->onButton(button, nullptr);
    }
    // The assets manager keeps the clip for the next showing.
    _clip->removeFromParent();
    _clip = nullptr;
    Context::popUpManager().removeBackgroundScreen();
}

} // namespace fendle

/*
 * Keeps full-frame clips fitted to the stage: a clip is fitted when shown, and all shown clips are
 * fitted again when the stage changes size.
 */
#include "engine/scene/ClipOverlay.h"

#include <algorithm>

#include "engine/scene/Stage.h"
#include "engine/scene/StageEvent.h"

namespace engine {

ClipOverlay::ClipOverlay(Stage& stage) : _stage(stage) {}

void ClipOverlay::onCreate() {
    DisplayObjectContainer::onCreate();
    listen(&_stage, StageEvent::RESIZE, [this] { fitAll(); });
}

void ClipOverlay::show(ClipView* clip) {
    if (clip == nullptr || isDisposed()) {
        return;
    }
    addChild(clip);
    fit(*clip);
    _stage.addChild(this);
}

void ClipOverlay::hide(ClipView* clip) {
    if (isShowing(clip)) {
        removeChild(clip);
    }
}

void ClipOverlay::fit(ClipView& clip) const {
    // A clip without a size of its own counts as large as the stage and so gets a scale of 1.
    const double width = clip.clipWidth() > 0 ? clip.clipWidth() : _stage.stageWidth();
    const double height = clip.clipHeight() > 0 ? clip.clipHeight() : _stage.stageHeight();
    // The smaller ratio fits both sides: 400 by 300 on a stage of 800 by 450 is scaled by 1.5,
    // leaving 100 at the left and right.
    const double scale = std::min(_stage.stageWidth() / width, _stage.stageHeight() / height);
    clip.setScale(scale);
    clip.setPosition((_stage.stageWidth() - width * scale) / 2,
                     (_stage.stageHeight() - height * scale) / 2);
}

void ClipOverlay::fitAll() {
    for (int i = 0; i < numChildren(); ++i) {
        if (auto* clip = dynamic_cast<ClipView*>(getChildAt(i))) {
            fit(*clip);
        }
    }
}

} // namespace engine

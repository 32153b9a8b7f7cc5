/*
 * Counts a load as soon as it is asked for, raises the loading curtain, and queues the art either
 * in the same call or from a delayed call on the screen.
 */
#include "fendle/view/screens/ScreenArt.h"

#include <utility>

#include "core/utils/TimerUtil.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"

namespace fendle {

void ScreenArt::load(Enqueue enqueue, double pause) {
    ++_attempts;
    if (auto* app = dynamic_cast<GameApp*>(&Context::root())) {
        app->showLoading();
    }
    if (pause == 0) {
        start(enqueue);
        return;
    }
    // The delayed call outlives this method, so it takes over the enqueue function instead of
    // referring to it.
    _screen.after(pause, [this, enqueue = std::move(enqueue)] { start(enqueue); });
}

void ScreenArt::start(const Enqueue& enqueue) {
    core::AssetsManager& assets = Context::assetsManager();
    enqueue(assets);
    assets.loadQueue({&_screen, [this](double ratio) {
                          if (ratio >= 1) {
                              core::TimerUtil::callLater({&_screen, [this] { _showAgain(); }});
                          }
                      }});
}

} // namespace fendle

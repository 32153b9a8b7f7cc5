#include "fendle/WobbinMobile.h"

#include "fendle/Context.h"
#include "fendle/view/components/StartArt.h"

namespace fendle {

void WobbinMobile::init() {
    Context::registerEnvironment(Context::MOBILE_ENVIRONMENT);
    GameBase::init();
}

void WobbinMobile::showPreloading() {
    if (!isPreloadingNeeded()) {
        return;
    }
    // The splash is drawn at the logical stage's size, which follows every turn of the device.
    if (preloading() == nullptr) {
        setPreloading(StartArt::splash(stage().stageWidth(), stage().stageHeight()));
    }
    preloading()->setPosition(0, 0);
    preloading()->setWidth(stage().stageWidth());
    preloading()->setHeight(stage().stageHeight());
}

} // namespace fendle

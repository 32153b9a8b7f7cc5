/*
 * Checks that InjectorMap::map fills the context container, for the web and the mobile build, and
 * that core::Framework points at the same objects. A ShellContext runs the map when it is made and
 * owns the stage and root the managers work on. The managers are reached through static accessors
 * of Context, so they can be asked for only while a ShellContext is alive.
 */
#include <gmock/gmock.h>

#include "core/Framework.h"
#include "core/managers/AnimationsManager.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayersManager.h"
#include "core/managers/LogManager.h"
#include "core/managers/MobileStorageManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/managers/SoundsManager.h"
#include "core/service/ServerQueue.h"
#include "fendle/ShellContext.h"
#include "fendle/controller/EventsMap.h"
#include "fendle/controller/InjectorMap.h"
#include "fendle/controller/SoundsMap.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"

namespace fendle {
namespace {

TEST(InjectorMap, MakesEveryManagerOnceAndTellsTheFrameworkOfThem) {
    for (const bool mobile : {false, true}) {
        // The context lives for one pass of the loop, so the web build is torn down before the
        // mobile one is made and the two do not share managers.
        ShellContext build(mobile, &InjectorMap::map);
        Context::Container& made = Context::container();
        EXPECT_TRUE(made.has<core::AssetsManager>());
        EXPECT_TRUE(made.has<core::LogManager>());
        EXPECT_TRUE(made.has<core::ServerQueue>());
        EXPECT_TRUE(made.has<EventsMap>());
        EXPECT_TRUE(made.has<SoundsMap>());
        EXPECT_TRUE(made.has<UserModel>());
        EXPECT_TRUE(made.has<LevelsModel>());
        // Comparing addresses shows that the framework was given the container's own instance, not
        // a second one of the same type.
        EXPECT_EQ(core::Framework::assetsManager, &Context::assetsManager());
        EXPECT_EQ(core::Framework::animationsManager, &Context::animationsManager());
        EXPECT_EQ(core::Framework::soundsManager, &Context::soundsManager());
        EXPECT_EQ(core::Framework::langManager, &Context::langManager());
        EXPECT_EQ(core::Framework::popUpManager, &Context::popUpManager());
        EXPECT_EQ(core::Framework::screensManager, &Context::screensManager());
        EXPECT_EQ(core::Framework::stage, build.stage.get());
        // The layers stand on the root, and the store is the build's own.
        EXPECT_EQ(Context::layersManager().root(), build.root.get());
        EXPECT_EQ(build.root->numChildren(), core::LayersManager::DEFAULT_LAYERS);
        // The cast succeeds only for the mobile store, so the comparison checks both builds: a
        // mobile store must be there on mobile and must not be there on the web.
        EXPECT_EQ(dynamic_cast<core::MobileStorageManager*>(&Context::storageManager()) != nullptr,
                  mobile);
        EXPECT_EQ(Context::storageManager().storeName(), "com.vorbex.VovuzAzuzSO");
    }
    // The last context is gone here, and with it the framework's pointer has been cleared, so
    // nothing is left pointing at a destroyed manager.
    EXPECT_EQ(core::Framework::assetsManager, nullptr);
}

TEST(InjectorMap, LeavesTheQueueSilentWhileThePlayerIsUnidentified) {
    ShellContext web(false, &InjectorMap::map);
    Context::serverQueue().enqueueCall("LivesService", "removeLife");
    // A second of running gives the queue the time to send. The call must still wait afterwards,
    // neither sent nor dropped, because no player is known yet.
    web.host.run(1);
    EXPECT_TRUE(web.host.scriptedHttp().requests().empty());
    EXPECT_TRUE(Context::serverQueue().hasCallsInQueue());
}

} // namespace
} // namespace fendle

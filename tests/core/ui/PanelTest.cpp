/*
 * Checks the order of a panel's life: created, content ready, closing, removed, and last the close
 * callback. The fixture listens on the panel's parent, so an event has to bubble to be seen.
 * Events and callbacks share one log, compared whole, so one that is extra, repeated or out of
 * order fails the test.
 */
#include <gmock/gmock.h>

#include "core/events/PanelEvent.h"
#include "core/ui/Panel.h"

namespace core {
namespace {

using testing::ElementsAre;

/// Writes each life-cycle event that reaches the root, and the close callback, into one log.
struct PanelLife : testing::Test {
    PanelLife() {
        for (const auto* type : {&PanelEvent::ON_CREATE, &PanelEvent::ON_CONTENT_READY,
                                 &PanelEvent::ON_CLOSE, &PanelEvent::ON_REMOVE}) {
            scope.listen(root, *type, [this, type](const PanelEvent& event) {
                // An event that names another panel is marked, which spoils the comparison.
                log.push_back(std::string(type->name) + (event.panel == panel ? "" : " stray"));
            });
        }
        root->addChild(panel);
    }

    engine::Callback<> noting(const char* what) {
        return {&scope, [this, what] { log.emplace_back(what); }};
    }

    engine::Clock clock;
    engine::Scope scope;
    engine::Ref<engine::Sprite> root = engine::make<engine::Sprite>();
    engine::Ref<Panel> panel = engine::make<Panel>();
    std::vector<std::string> log;
};

TEST_F(PanelLife, IsCreatedThenReady) {
    EXPECT_EQ(panel->offsets, (engine::Point{0, 0}));
    EXPECT_FALSE(panel->ready());
    panel->init();
    EXPECT_TRUE(panel->ready());
    EXPECT_THAT(log, ElementsAre("onPanelCreate", "onContentReady"));
}

TEST_F(PanelLife, RunsTheFirstCloseCallbackOnceAfterItsRemoval) {
    panel->init();
    panel->initObj = engine::Value::object({{"level", 3}});
    panel->close(noting("first callback"));
    EXPECT_TRUE(panel->isClosing());
    EXPECT_FALSE(panel->touchable());
    panel->close(noting("second callback"));
    // Closing only announces itself; the removal event and the callback come with dispose(). The
    // second dispose() adds nothing, and the second close() has lost its callback.
    panel->dispose();
    panel->dispose();
    EXPECT_THAT(log, ElementsAre("onPanelCreate", "onContentReady", "onPanelClose", "onPanelRemove",
                                 "first callback"));
    EXPECT_TRUE(panel->initObj.isUndefined());
}

TEST_F(PanelLife, IsRemovedWithoutACallbackWhenNeverClosed) {
    panel->dispose();
    // After disposal a close neither sends its event nor runs its callback.
    panel->close(noting("callback"));
    EXPECT_THAT(log, ElementsAre("onPanelRemove"));
}

} // namespace
} // namespace core

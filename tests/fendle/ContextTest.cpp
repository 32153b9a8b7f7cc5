/*
 * Checks the container that holds one instance for each type, and the life of the Context around
 * it. A Context is made on a root sprite with a function that may fill the container; while the
 * object lives, static calls answer from it, and hasInstance turns false once it is gone. Named
 * writes its name to a list when destroyed, which makes the order of destruction visible.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Object.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "fendle/Context.h"
#include "fendle/events/BoardEvent.h"

namespace fendle {
namespace {

struct Named {
    // The list is borrowed and must outlive the object; null means that the end goes unrecorded.
    explicit Named(std::string name, std::vector<std::string>* ended = nullptr)
        : name(std::move(name)), ended(ended) {}
    ~Named() {
        if (ended != nullptr) {
            ended->push_back(name);
        }
    }
    std::string name;
    std::vector<std::string>* ended;
};
struct Special : Named {
    using Named::Named;
};

TEST(Context, ContainerKeepsOneInstanceATypeAndEndsThemInReverse) {
    std::vector<std::string> ended;
    {
        Context::Container container;
        container.add<Named>(std::make_shared<Named>("first", &ended));
        // An instance of a subclass answers for the type it is registered under.
        container.add<Special>(std::make_shared<Special>("second", &ended));
        // Replacing ends the old instance at once but keeps its type's place: Named was registered
        // first, so at the end Special goes first and gives "second" before "replaced".
        container.add<Named>(std::make_shared<Special>("replaced", &ended));
        EXPECT_EQ(ended, std::vector<std::string>{"first"});
        EXPECT_EQ(container.get<Named>()->name, "replaced");
        EXPECT_EQ(container.get<Special>()->name, "second");
        EXPECT_FALSE(container.has<int>());
        EXPECT_EQ(container.get<int>(), nullptr);
    }
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "second", "replaced"}));
}

TEST(Context, LivesAsLongAsItsObjectAndAnswersWithItsRoot) {
    auto root = engine::make<engine::Sprite>();
    EXPECT_FALSE(Context::hasInstance());
    EXPECT_EQ(Context::dispatcher(), nullptr);
    {
        bool mapped = false;
        Context context(*root, [&](Context::Container& container) {
            // Instances made by the map may already reach the root.
            mapped = Context::dispatcher() == root.get();
            container.add<Named>(std::make_shared<Named>("model"));
        });
        EXPECT_TRUE(mapped);
        EXPECT_TRUE(Context::hasInstance());
        EXPECT_EQ(Context::container().get<Named>()->name, "model");
        EXPECT_TRUE(Context::config().isNull());
    }
    EXPECT_FALSE(Context::hasInstance());
}

TEST(Context, WithoutEnvironmentIsTheWebAndAlwaysLandscape) {
    auto root = engine::make<engine::Sprite>();
    Context context(*root, {});
    EXPECT_FALSE(Context::isMobile());
    EXPECT_TRUE(Context::isLandscape());
}

TEST(Context, EveryWriteOfThePointerIsAnnounced) {
    auto root = engine::make<engine::Sprite>();
    Context context(*root, {});
    int moves = 0;
    root->addEventListener(BoardEvent::POINTER_MOVED, engine::Owner::forever(), [&] { ++moves; });
    EXPECT_EQ(Context::pointerPos(), nullptr);
    // The same point is written twice to show that an unchanged value is announced as well.
    Context::setPointerPos({3, 4});
    Context::setPointerPos({3, 4});
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(Context::pointerPos()->x, 3);
}

} // namespace
} // namespace fendle

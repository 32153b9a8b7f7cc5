/*
 * Checks how containers order, adopt, release and dispose of their children. Most tests build a
 * small tree of sprites and quads and read back its state, and one logs stage events to check
 * their order. One-letter names let a whole child list be compared as a short string.
 */
#include <gmock/gmock.h>

#include "engine/scene/Quad.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

using testing::ElementsAre;

std::string namesIn(const DisplayObjectContainer& container) {
    std::string names;
    for (int i = 0; i < container.numChildren(); ++i) {
        names += container.getChildAt(i)->name();
    }
    return names;
}

Ref<Quad> named(const char* name) {
    auto quad = make<Quad>(1, 1);
    quad->setName(name);
    return quad;
}

TEST(Containers, KeepTheirChildrenInOrder) {
    const auto sprite = make<Sprite>();
    const auto a = named("a");
    const auto b = named("b");
    const auto c = named("c");
    const auto d = named("d");
    sprite->addChild(a);
    sprite->addChild(b);
    sprite->addChildAt(c, 0);
    EXPECT_EQ(namesIn(*sprite), "cab");
    // Adding a child that is already there moves it to the end, so no child is listed twice.
    sprite->addChild(c);
    EXPECT_EQ(namesIn(*sprite), "abc");
    // An index past the end means the end, giving "abcd" before the next line moves d to 1.
    sprite->addChildAt(d, 99);
    sprite->setChildIndex(d, 1);
    EXPECT_EQ(namesIn(*sprite), "adbc");
    sprite->swapChildren(a, c);
    EXPECT_EQ(namesIn(*sprite), "cdba");
    EXPECT_EQ(sprite->getChildByName("b"), b);
    EXPECT_EQ(sprite->getChildIndex(a), 3);
    // Four children fill 0 to 3, and an index beyond them gives null instead of failing.
    EXPECT_EQ(sprite->getChildAt(4), nullptr);
    // The end index is left out: d at 1 and b at 2 go, while a at 3 stays.
    sprite->removeChildren(1, 3);
    EXPECT_EQ(namesIn(*sprite), "ca");
    EXPECT_EQ(b->parent(), nullptr);
}

TEST(Containers, TakeAChildFromItsOldParentAndRefuseTheirAncestors) {
    const auto outer = make<Sprite>();
    const auto inner = make<Sprite>();
    const auto quad = named("q");
    outer->addChild(inner);
    outer->addChild(quad);
    // No removal is needed first, because the new parent takes the quad out of the old one.
    inner->addChild(quad);
    EXPECT_EQ(outer->numChildren(), 1);
    EXPECT_EQ(quad->parent(), inner);
    // The search goes below the direct children, as the quad now sits inside inner.
    EXPECT_TRUE(outer->contains(quad));
    // Outer already holds inner, so taking it in would close a loop in the tree.
    inner->addChild(outer);
    EXPECT_EQ(outer->parent(), nullptr);
}

TEST(Containers, TellWhatComesOntoTheStageAndLeavesIt) {
    Scope scope;
    std::vector<std::string> log;
    const auto stage = make<Stage>(10, 10);
    const auto sprite = make<Sprite>();
    const auto quad = named("q");
    sprite->setName("s");
    sprite->addChild(quad);
    for (DisplayObject* object : std::initializer_list<DisplayObject*>{sprite, quad}) {
        scope.listen(object, Event::ADDED_TO_STAGE,
                     [&log, object] { log.push_back(object->name() + " added"); });
        scope.listen(object, Event::REMOVED_FROM_STAGE, [&log, object] {
            // Tells whether the object has already left the stage when it hears of its removal.
            // The expected log wants "removed", so stage() must be null by then.
            log.push_back(object->name() + (object->stage() ? " still on" : " removed"));
        });
    }
    stage->addChild(sprite);
    sprite->removeChild(quad);
    sprite->addChild(quad);
    sprite->removeFromParent();
    // Neither the quad nor this sprite is on the stage, so the move must log nothing.
    const auto loose = make<Sprite>();
    loose->addChild(quad);
    EXPECT_THAT(
        log, ElementsAre("s added", "q added", "q removed", "q added", "s removed", "q removed"));
}

TEST(Containers, DisposeOfTheirChildrenAndLeaveTheirParent) {
    Clock clock;
    const auto outer = make<Sprite>();
    auto inner = make<Sprite>();
    const Weak<DisplayObject> quad = inner->addChild(make<Quad>(1, 1));
    outer->addChild(inner);
    const Weak<Sprite> weakInner = inner;
    // From here the tree alone keeps the inner sprite, so taking it out must empty the weak
    // references.
    inner = nullptr;

    outer->getChildAt(0)->dispose();
    EXPECT_EQ(outer->numChildren(), 0);
    EXPECT_EQ(quad.get(), nullptr);
    EXPECT_EQ(weakInner.get(), nullptr);

    // A disposed object is not taken in again.
    const auto gone = make<Quad>(1, 1);
    gone->dispose();
    outer->addChild(gone);
    EXPECT_EQ(outer->numChildren(), 0);
}

TEST(Containers, DisposeOfAChildOnRemovalWhenAsked) {
    const auto sprite = make<Sprite>();
    const auto quad = make<Quad>(1, 1);
    sprite->addChild(quad);
    // The second argument asks for disposal. The local reference keeps the object, so its state
    // can still be read.
    sprite->removeChild(quad, true);
    EXPECT_TRUE(quad->isDisposed());
}

} // namespace
} // namespace engine

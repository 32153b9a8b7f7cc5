/*
 * Tests how objects live and how events travel: disposal, freeing, delayed calls, listeners and
 * bubbling. A Node writes to a shared log when it is disposed of and when its destructor runs, and
 * handlers add their own entries, so the log gives the order of what happened.
 */
#include <gmock/gmock.h>

#include "engine/base/Object.h"

namespace engine {
namespace {

using testing::ElementsAre;

struct HitEvent : Event {
    static constexpr EventType<HitEvent> HIT{"hit"};
    static constexpr EventType<HitEvent> CHANGE{"change"};

    int damage = 0;
};

class Node : public Object {
public:
    explicit Node(std::vector<std::string>& log) : _log(log) {}
    ~Node() override { _log.emplace_back("freed"); }

    // A weak link, so that a child does not keep its parent alive.
    Weak<Node> parent;

private:
    void onDispose() override { _log.emplace_back("disposed"); }
    EventDispatcher* eventParent() const override { return parent.get(); }

    std::vector<std::string>& _log;
};

struct Objects : testing::Test {
    // Stands first and is therefore destroyed last of the members; nodes hold a reference to it.
    std::vector<std::string> log;
    Clock clock;
    Scope scope;
};

TEST_F(Objects, MayBeDisposedOfAndDroppedInsideTheirOwnHandler) {
    Ref<Node> node = make<Node>(log);
    const Weak<Node> weak = node;
    // The lambda captures node by reference and so does not keep it alive. Although the last
    // reference is dropped inside the handler, the memory must last until the handler returns, and
    // the second delay must not fire.
    node->after(0.1, [&] {
        node->dispose();
        node.dispose();
        log.emplace_back("handler done");
    });
    node->after(0.2, [&] { log.emplace_back("too late"); });

    clock.advanceTo(1000);
    EXPECT_THAT(log, ElementsAre("disposed", "handler done", "freed"));
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(Objects, WaitForNothingOnceDisposedOf) {
    const auto node = make<Node>(log);
    node->dispose();
    EXPECT_FALSE(node->after(0, [] {}).isPending());
}

TEST_F(Objects, ListenersComeAndGoDuringADispatch) {
    EventDispatcher source;
    Scope leaving;
    scope.listen(&source, HitEvent::HIT, [&](const HitEvent& event) {
        log.push_back("first " + std::to_string(event.damage));
        // Takes effect at once: the second listener is skipped in this same dispatch, while one
        // added now first hears the next.
        leaving.cancelAll();
        scope.listen(&source, HitEvent::HIT, [&] { log.emplace_back("added"); });
    });
    leaving.listen(&source, HitEvent::HIT, [&] { log.emplace_back("removed"); });

    source.dispatch(HitEvent::HIT, {.damage = 1});
    source.dispatch(HitEvent::HIT, {.damage = 2});
    EXPECT_THAT(log, ElementsAre("first 1", "first 2", "added"));
}

TEST_F(Objects, ANameSharedByTwoEventClassesReachesOnlyItsOwnListeners) {
    EventDispatcher source;
    scope.listen(&source, HitEvent::CHANGE, [&] { log.emplace_back("heard"); });
    source.dispatch(Event::CHANGE);
    EXPECT_TRUE(log.empty());
}

TEST_F(Objects, AnEventBubblesAlongThePathItStartedOn) {
    const auto parent = make<Node>(log);
    const auto child = make<Node>(log);
    child->parent = parent;
    // Cuts the link midway; the parent still hears the event because the path is fixed before the
    // first handler runs.
    scope.listen(child, HitEvent::HIT, [&] { child->parent = nullptr; });
    scope.listen(parent, HitEvent::HIT, [&](const HitEvent& event) {
        log.emplace_back(event.target == child ? "from the child" : "from elsewhere");
    });

    child->bubble(HitEvent::HIT);
    EXPECT_THAT(log, ElementsAre("from the child"));
}

TEST_F(Objects, KeepTheirMemoryThroughAssignedReferences) {
    Ref<Node> first = make<Node>(log);
    Ref<Node> second;
    second = first;
    first = nullptr;
    Object::freeUnreferenced();
    EXPECT_TRUE(log.empty());

    Ref<Node> third;
    third = std::move(second);
    EXPECT_EQ(second.get(), nullptr);
    // Drops the last reference to the first node. The new node is still held, so freed is logged
    // once, and without disposed: freeing alone does not call onDispose.
    third = make<Node>(log);
    Object::freeUnreferenced();
    EXPECT_THAT(log, ElementsAre("freed"));
}

} // namespace
} // namespace engine

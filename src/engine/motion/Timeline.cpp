/*
 * Places child animations at start times of its own and turns each rendered time into an elapsed
 * time for every child still alive. Adding a child takes it off the runner and gives it the
 * timeline's unit, so that the timeline moves it from then on. The end is worked out afresh from
 * the children each time, so appending and unknown labels follow what has been added so far.
 */
#include "engine/motion/Timeline.h"

#include <algorithm>

#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"

namespace engine {

Timeline::Timeline(const Owner* owner, TimeUnit unit)
    : AnimationSettings(owner, unit), _owner(owner) {}

std::shared_ptr<Timeline> Timeline::make(const Owner* owner, TimeUnit unit) {
    auto timeline = std::make_shared<Timeline>(owner, unit);
    timeline->play();
    return timeline;
}

Timeline& Timeline::append(std::shared_ptr<Animation> child, double offset) {
    return insert(std::move(child), std::max(duration() + offset, 0.0));
}

Timeline& Timeline::insert(std::shared_ptr<Animation> child, double at) {
    // Off the runner first, or the child would be moved both by the frames and by this timeline.
    Tweener::current().detach(*child);
    child->_parent = this;
    child->adoptUnit(unit(), Clock::current().frameRate());
    _children.push_back({std::move(child), at});
    return *this;
}

Timeline& Timeline::insert(std::shared_ptr<Animation> child, const std::string& label,
                           double offset) {
    return insert(std::move(child), std::max(labelTime(label) + offset, 0.0));
}

Timeline& Timeline::appendCall(std::function<void()> function, double offset) {
    return insertCall(std::move(function), std::max(duration() + offset, 0.0));
}

Timeline& Timeline::insertCall(std::function<void()> function, double at) {
    // A tween of no length carries the call. It is made directly, not through `Tween::to`, so it
    // does not start on the runner by itself.
    auto call = std::make_shared<Tween>(_owner, 0, unit(), false);
    call->onComplete(std::move(function));
    return insert(std::move(call), at);
}

Timeline& Timeline::addLabel(const std::string& name, double at) {
    _labels[name] = at;
    return *this;
}

double Timeline::labelTime(const std::string& name) const {
    const auto label = _labels.find(name);
    return label != _labels.end() ? label->second : duration();
}

double Timeline::duration() const {
    double end = 0;
    for (const Child& child : _children) {
        end = std::max(end, child.start + child.animation->totalDuration());
    }
    return end;
}

void Timeline::render(double time) {
    const bool backwards = time < _renderedAt;
    _renderedAt = time;
    // Going backwards, the earlier children are drawn last, so that what they show wins.
    const std::size_t count = _children.size();
    // A callback may end the timeline, which leaves the remaining children untouched. Children
    // added during the pass wait for the next one, as `count` is already read.
    for (std::size_t step = 0; step < count && isAlive(); ++step) {
        renderChild(_children[backwards ? count - 1 - step : step], time, backwards);
    }
}

void Timeline::renderChild(Child& child, double time, bool backwards) const {
    Animation& animation = *child.animation;
    if (!animation.isAlive()) {
        return;
    }
    const double since = time - child.start;
    const double total = animation.totalDuration();
    // A child of length 3 that starts at 2 gets BEFORE_START at time 1, 2 at time 4, and 3 at time
    // 9.
    const double elapsed = since < 0 ? Animation::BEFORE_START : std::min(since, total);
    if (elapsed != animation._elapsed) {
        animation.moveTo(elapsed);
    }
    // Short of its end the child may complete again later; at or past it, only a forward pass
    // completes it.
    if (since < total) {
        animation._completed = false;
    } else if (!backwards) {
        animation.complete();
    }
}

void Timeline::scaleTimes(double factor) {
    Animation::scaleTimes(factor);
    for (Child& child : _children) {
        child.start *= factor;
        child.animation->scaleTimes(factor);
    }
    for (auto& label : _labels) {
        label.second *= factor;
    }
    // Scaled too, so that the next `render` still compares times of one scale when it looks for
    // the direction.
    _renderedAt *= factor;
}

} // namespace engine

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/motion/Animation.h"

namespace engine {

/// Plays tweens, calls and other timelines at set times of its own, one after another or
/// overlapping, and can itself be delayed, repeated, paused, restarted and played backwards.
///
/// It starts on the runner when it is made and belongs to an owner, with which its calls end. Its
/// times are in its own unit; what is added in the other unit is converted at the clock's frame
/// rate. Children may be added while it plays; it lasts until the last of them ends.
///
///     auto timeline = Timeline::make(this, TimeUnit::Frames);
///     timeline->append(Tween::toInFrames(icon, 4)->property(...))
///         .append(Tween::toInFrames(icon, 8)->property(...), -2)
///         .appendCall([this] { land(); });
class Timeline : public AnimationSettings<Timeline> {
public:
    static std::shared_ptr<Timeline> make(const Owner* owner, TimeUnit unit = TimeUnit::Seconds);

    /// Adds the animation after the present end, moved by the offset; a negative one overlaps.
    Timeline& append(std::shared_ptr<Animation> child, double offset = 0);
    Timeline& append(Animation& child, double offset = 0) {
        return append(child.shared_from_this(), offset);
    }
    /// Adds the animation at a time of the timeline.
    Timeline& insert(std::shared_ptr<Animation> child, double at);
    Timeline& insert(Animation& child, double at) { return insert(child.shared_from_this(), at); }
    /// Adds the animation at a label, moved by the offset.
    Timeline& insert(std::shared_ptr<Animation> child, const std::string& label, double offset = 0);
    Timeline& appendCall(std::function<void()> function, double offset = 0);
    Timeline& insertCall(std::function<void()> function, double at);

    Timeline& addLabel(const std::string& name, double at);
    /// A label at the present end.
    Timeline& appendLabel(const std::string& name) { return addLabel(name, duration()); }
    /// The time of a label, or the end for a name that is not a label.
    double labelTime(const std::string& name) const;

    /// The time at which the last child ends.
    double duration() const override;
    std::size_t childCount() const { return _children.size(); }

    // For `make_shared` only.
    Timeline(const Owner* owner, TimeUnit unit);

private:
    struct Child {
        std::shared_ptr<Animation> animation;
        double start;
    };

    void render(double time) override;
    void renderChild(Child& child, double time, bool backwards) const;
    void scaleTimes(double factor) override;

    const Owner* _owner;
    std::vector<Child> _children;
    std::map<std::string, double> _labels;
    double _renderedAt = 0;
};

} // namespace engine

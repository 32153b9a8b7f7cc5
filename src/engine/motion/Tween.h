#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/motion/Animation.h"
#include "engine/motion/Easing.h"
#include "engine/motion/Path.h"

namespace engine {

/// A number of a target that tweens read and write. Its key names it, so that a newer tween of the
/// same target takes it over from older ones.
struct TweenProperty {
    std::uint64_t key = 0;
    std::function<double()> get;
    std::function<void(double)> set;

    /// A pair of member functions, such as `&DisplayObject::x` and `&DisplayObject::setX`.
    template <class Target, class Value, class Result, class Argument>
    static TweenProperty of(const Owner* target, Value (Target::*getter)() const,
                            Result (Target::*setter)(Argument)) {
        static_assert(std::is_base_of_v<Owner, Target>);
        auto* object = static_cast<Target*>(const_cast<Owner*>(target));
        return {keyOfMember(setter), [object, getter] { return double((object->*getter)()); },
                [object, setter](double value) {
                    (object->*setter)(static_cast<std::decay_t<Argument>>(value));
                }};
    }

    /// A pair of functions, named so that tweens of the same name take over from each other.
    static TweenProperty named(std::string_view name, std::function<double()> get,
                               std::function<void(double)> set);

private:
    template <class Member>
    static std::uint64_t keyOfMember(Member member) {
        unsigned char bytes[sizeof(Member)];
        std::memcpy(bytes, &member, sizeof(Member));
        return hash(typeid(Member).hash_code(),
                    {reinterpret_cast<const char*>(bytes), sizeof(bytes)});
    }
    static std::uint64_t hash(std::uint64_t seed, std::string_view bytes);
};

/// Moves numbers of one target from where they stand to given values (`to`), or from given values
/// to where they stand (`from`), along an easing curve; or flies the target along a path.
///
/// A tween starts on the runner when it is made, and belongs to its target: it ends with it. A
/// `from` tween shows its start values at once, also during its delay. A `to` tween starts from
/// the values that its numbers have when it is made, or, when it waits first or plays inside a
/// timeline, when it begins. At its start it takes its numbers over from the target's older tweens.
///
///     Tween::to(star, 0.5)->property(&Image::scale, &Image::setScale, 0).ease(Ease::BackIn);
class Tween : public AnimationSettings<Tween> {
public:
    static std::shared_ptr<Tween> to(const Owner* target, double seconds);
    static std::shared_ptr<Tween> from(const Owner* target, double seconds);
    static std::shared_ptr<Tween> toInFrames(const Owner* target, int frames);
    static std::shared_ptr<Tween> fromInFrames(const Owner* target, int frames);
    /// A call after a delay, on behalf of an owner.
    static std::shared_ptr<Tween> delayedCall(const Owner* owner, double seconds,
                                              std::function<void()> function);
    static std::shared_ptr<Tween> delayedCallInFrames(const Owner* owner, int frames,
                                                      std::function<void()> function);

    /// Tweens a number to the value, or from it for a `from` tween.
    Tween& property(TweenProperty property, double value);
    /// As `property`, with the value taken as a change from where the number stands.
    Tween& propertyBy(TweenProperty property, double change);

    template <class Target, class Value, class Result, class Argument>
    Tween& property(Value (Target::*getter)() const, Result (Target::*setter)(Argument),
                    double value) {
        return property(TweenProperty::of(_target, getter, setter), value);
    }
    template <class Target, class Value, class Result, class Argument>
    Tween& propertyBy(Value (Target::*getter)() const, Result (Target::*setter)(Argument),
                      double change) {
        return propertyBy(TweenProperty::of(_target, getter, setter), change);
    }

    /// Flies the target from where it stands along a curve of the points; a `from` tween flies it
    /// backwards, ending where it stands.
    Tween& along(PathShape shape, std::vector<Point> points, TweenProperty x, TweenProperty y);
    /// Turns the target along the path, the angle in radians plus an offset.
    Tween& turning(TweenProperty rotation, double offset = 0);

    Tween& ease(Ease curve) {
        _ease = curve;
        return *this;
    }
    /// Writes whole numbers, rounded half up.
    Tween& rounded() {
        _rounded = true;
        return *this;
    }

    const Owner* target() const { return _target; }
    double duration() const override { return _duration; }
    /// Whether it still writes the number of that key.
    bool animates(std::uint64_t propertyKey) const;

    // For `make_shared` only.
    Tween(const Owner* target, double duration, TimeUnit unit, bool isFrom);

private:
    friend class Tweener;

    struct Track {
        TweenProperty property;
        double value = 0;
        bool relative = false;
        double start = 0;
        double end = 0;
        bool active = true;
    };

    struct Flight {
        PathShape shape;
        std::vector<Point> points;
        TweenProperty x;
        TweenProperty y;
        std::optional<TweenProperty> rotation;
        double rotationOffset = 0;
        std::optional<Path> path;
        bool xActive = true;
        bool yActive = true;
        bool rotationActive = true;
    };

    static std::shared_ptr<Tween> start(std::shared_ptr<Tween> tween);

    /// Stops writing the numbers that a newer tween of the target now moves.
    void giveUp(const std::vector<std::uint64_t>& propertyKeys);
    std::vector<std::uint64_t> propertyKeys() const;
    /// When it was made, among all tweens.
    std::uint64_t order() const { return _order; }
    /// Hands the numbers to this tween, now that it writes them.
    void takeOver(const std::vector<std::uint64_t>& propertyKeys) const;

    Tween& addTrack(TweenProperty property, double value, bool relative);
    void capture(Track& track) const;
    /// Whether the values read when it was made are the ones to start from.
    bool startsWhereMade() const;
    void captureFlight();
    void write(const TweenProperty& property, double value) const;
    void begin() override;
    void render(double time) override;
    void renderBeforeStart() override;
    void scaleTimes(double factor) override;
    void renderFlight(double fraction) const;

    const Owner* _target;
    double _duration;
    bool _isFrom;
    Ease _ease = DEFAULT_EASE;
    bool _rounded = false;
    std::uint64_t _order;
    std::vector<Track> _tracks;
    std::optional<Flight> _flight;
};

} // namespace engine

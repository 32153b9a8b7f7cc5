#pragma once

#include <memory>

namespace engine {

/// Tells whether an owner is still there. It may safely outlive the owner.
class Lifetime {
public:
    /// A lifetime that is already over.
    Lifetime() = default;

    bool isAlive() const { return _alive && *_alive; }

private:
    friend class Owner;
    explicit Lifetime(std::shared_ptr<const bool> alive) : _alive(std::move(alive)) {}

    std::shared_ptr<const bool> _alive;
};

/// Something that waits for things: listeners, timers, tweens, loads and requests.
///
/// Everything deferred is registered for an owner, and ends when that owner is destroyed or
/// disposed of. A callback therefore never has to ask whether its object still exists.
class Owner {
public:
    Owner() = default;
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    virtual ~Owner() { end(); }

    Lifetime lifetime() const {
        if (!_alive && !_ended) {
            _alive = std::make_shared<bool>(true);
        }
        return Lifetime(_alive);
    }

    /// The owner of callbacks that capture nothing which could go away.
    static const Owner* forever();

protected:
    /// Ends everything registered so far. The owner may go on to register more.
    void renew() {
        if (_alive) {
            *_alive = false;
            _alive.reset();
        }
    }

    /// Ends everything registered so far, and whatever is registered from now on.
    void end() {
        renew();
        _ended = true;
    }

    bool hasEnded() const { return _ended; }

private:
    mutable std::shared_ptr<bool> _alive;
    bool _ended = false;
};

} // namespace engine

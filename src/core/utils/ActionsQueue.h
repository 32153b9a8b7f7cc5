#pragma once

#include <deque>
#include <functional>

#include "engine/base/Actor.h"
#include "engine/base/Callback.h"

namespace core {

/// An ordered list of steps that its owner runs one at a time, when it chooses: step by step, all
/// at once, one per timer tick or one per event, with a completion callback whenever a run leaves
/// the list empty.
///
/// A step is taken out of the list before it runs, so a step may push further steps, which delays
/// the completion until they have run too. The game screen runs its level-start sequence on one.
class ActionsQueue : public engine::Actor {
public:
    using Action = engine::Callback<>;
    using Completion = std::function<void()>;

    explicit ActionsQueue(Completion completion = nullptr) : _completion(std::move(completion)) {}

    void pushAction(Action action) { _actions.push_back(std::move(action)); }
    void unshiftAction(Action action) { _actions.push_front(std::move(action)); }
    /// Take an action out without running it; empty when there is none.
    Action popAction();
    Action shiftAction();
    void reverseActions();
    void clearActions() { _actions.clear(); }

    /// Runs the action at that position, if there is one.
    void executeAction(std::size_t position);
    void executeFirst() { executeAction(0); }
    void executeNext() { executeFirst(); }
    void executeLast();

    /// Runs every action, those queued meanwhile included. An empty queue completes nothing.
    void instantExecution(Completion completion = nullptr);

    /// Runs the first action once every `seconds`, as many times as there are actions now; the
    /// first runs one interval after the start.
    void delayedExecution(double seconds, Completion completion = nullptr);

    /// Runs the first action now, and the next one at each event of that type from the
    /// dispatcher, until a run empties the queue.
    template <class Payload>
    void eventExecution(engine::EventDispatcher* dispatcher, const engine::EventType<Payload>& type,
                        Completion completion = nullptr) {
        setCompletion(std::move(completion));
        _stopListening = [this, dispatcher, type] { unlisten(dispatcher, type); };
        listen(dispatcher, type, [this] { executeFirst(); });
        executeFirst();
    }

    std::size_t actionsNo() const { return _actions.size(); }
    /// The action that stood first after the last run took its own: empty when none did.
    const Action& nextAction() const { return _nextAction; }
    const Action& lastCalledAction() const { return _lastCalledAction; }

    /// Drops everything the queue holds; it is not used afterwards.
    void destroy();

private:
    void setCompletion(Completion completion);
    void complete();

    std::deque<Action> _actions;
    Completion _completion;
    Action _nextAction;
    Action _lastCalledAction;
    std::function<void()> _stopListening;
};

} // namespace core

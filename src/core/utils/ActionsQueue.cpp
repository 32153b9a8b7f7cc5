/*
 * Runs queued steps through `executeAction`, the one place where a step is taken out, called and
 * followed by the check for completion; the instant, timed and event-driven runs only decide when
 * that happens. A completion given to a run replaces the stored one and stays for later runs,
 * while an empty one leaves the stored one in place.
 */
#include "core/utils/ActionsQueue.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace core {

ActionsQueue::Action ActionsQueue::popAction() {
    if (_actions.empty()) {
        return {};
    }
    Action action = std::move(_actions.back());
    _actions.pop_back();
    return action;
}

ActionsQueue::Action ActionsQueue::shiftAction() {
    if (_actions.empty()) {
        return {};
    }
    Action action = std::move(_actions.front());
    _actions.pop_front();
    return action;
}

void ActionsQueue::reverseActions() {
    std::reverse(_actions.begin(), _actions.end());
}

void ActionsQueue::executeAction(std::size_t position) {
    if (position >= _actions.size()) {
        return;
    }
    const auto taken = _actions.begin() + static_cast<std::ptrdiff_t>(position);
    const Action action = std::move(*taken);
    _actions.erase(taken);
    // Noted before the call, so a step that the action itself puts at the front does not show up
    // here.
    _nextAction = _actions.empty() ? Action() : _actions.front();

    action();
    _lastCalledAction = action;
    if (_actions.empty()) {
        complete();
    }
}

void ActionsQueue::executeLast() {
    if (!_actions.empty()) {
        executeAction(_actions.size() - 1);
    }
}

void ActionsQueue::instantExecution(Completion completion) {
    setCompletion(std::move(completion));
    // The completion is called from inside this loop, so whatever it queues is run here too, and
    // the completion then comes again.
    while (!_actions.empty()) {
        executeFirst();
    }
}

void ActionsQueue::delayedExecution(double seconds, Completion completion) {
    setCompletion(std::move(completion));
    // The ticks are counted now: what is queued after the start waits for another run.
    auto ticksLeft = std::make_shared<std::size_t>(_actions.size());
    if (*ticksLeft == 0) {
        return;
    }
    auto tick = std::make_shared<engine::Scheduled>();
    *tick = every(seconds, [this, ticksLeft, tick] {
        // With three actions at the start the counter goes 2, 1, 0, and the third tick cancels the
        // timer before running its action. A tick that finds the queue already emptied runs
        // nothing.
        if (--*ticksLeft == 0) {
            tick->cancel();
        }
        executeFirst();
    });
}

void ActionsQueue::destroy() {
    _actions.clear();
    _completion = nullptr;
    _nextAction = {};
    _lastCalledAction = {};
    if (_stopListening) {
        std::exchange(_stopListening, nullptr)();
    }
    renew();
}

void ActionsQueue::setCompletion(Completion completion) {
    if (completion) {
        _completion = std::move(completion);
    }
}

void ActionsQueue::complete() {
    if (_completion) {
        // The completion may refill the queue or replace itself.
        const Completion completion = _completion;
        completion();
    }
    if (_stopListening) {
        // The member is emptied before the stored function is called, so the listener is removed
        // once.
        std::exchange(_stopListening, nullptr)();
    }
}

} // namespace core

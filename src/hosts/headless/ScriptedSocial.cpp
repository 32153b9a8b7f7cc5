/*
 * Hands out preset answers to social requests: answer() picks the status, later() carries it to
 * the callback, and setSignedIn() is the one place where the state and the token change and
 * watchers are told.
 */
#include "hosts/headless/ScriptedSocial.h"

#include "hosts/common/Later.h"

namespace hosts {

using engine::Failure;

// Missing support outranks the set outcome, even a success.
engine::Status ScriptedSocial::answer() const {
    if (!_isSupported) {
        return Failure{.kind = Failure::Kind::Unsupported, .message = "no login service"};
    }
    return _outcome;
}

void ScriptedSocial::setSignedIn(bool signedIn, std::string token) {
    const bool changed = signedIn != _isSignedIn;
    _isSignedIn = signedIn;
    _token = signedIn ? std::move(token) : std::string();
    // Both fields are set before this, so a watcher reads the new state; a new token alone tells
    // nobody.
    if (changed) {
        _watchers.notify(signedIn);
    }
}

void ScriptedSocial::watchSignedIn(engine::Callback<bool> changed) {
    _watchers.add(std::move(changed));
}

void ScriptedSocial::signIn(const std::vector<std::string>&,
                            engine::Callback<const engine::Status&> done) {
    const engine::Status outcome = answer();
    if (outcome) {
        // Watchers hear of the sign-in before `done` is queued.
        setSignedIn(true, _signInToken);
    }
    later(std::move(done), outcome);
}

void ScriptedSocial::requestPublishPermission(const std::string&,
                                              engine::Callback<const engine::Status&> done) {
    later(std::move(done), answer());
}

void ScriptedSocial::requestProfile(engine::Callback<const engine::Result<std::string>&> done) {
    const engine::Status outcome = answer();
    later(std::move(done), outcome ? engine::Result<std::string>(_profile)
                                   : engine::Result<std::string>(outcome.failure()));
}

void ScriptedSocial::showAppRequest(const engine::AppRequestDialog& dialog) {
    if (_isSupported) {
        _dialogs.push_back(dialog);
    }
}

} // namespace hosts

#pragma once

#include <string>
#include <vector>

#include "engine/host/Social.h"
#include "hosts/common/Listeners.h"

namespace hosts {

/// A login service for tests: absent until told otherwise; sign-in, permission and profile
/// requests answer at the clock's next step with the outcome set; the dialogs and pages shown
/// are kept.
class ScriptedSocial : public engine::Social {
public:
    void setSupported(bool supported) { _isSupported = supported; }
    /// Signs in or out at once, with that token, and tells the watchers.
    void setSignedIn(bool signedIn, std::string token = "token");
    void setOutcome(engine::Status outcome) { _outcome = std::move(outcome); }
    /// The token that a successful sign-in gives.
    void setSignInToken(std::string token) { _signInToken = std::move(token); }
    void setProfile(std::string profile) { _profile = std::move(profile); }
    const std::vector<engine::AppRequestDialog>& dialogs() const { return _dialogs; }
    const std::vector<std::string>& pages() const { return _pages; }

    bool isSupported() const override { return _isSupported; }
    void start(const std::string&) override {}
    bool isSignedIn() const override { return _isSignedIn; }
    std::string accessToken() const override { return _isSignedIn ? _token : std::string(); }
    void watchSignedIn(engine::Callback<bool> changed) override;
    /// Signs in with the sign-in token ("token" unless set) when the outcome is a success.
    void signIn(const std::vector<std::string>& permissions,
                engine::Callback<const engine::Status&> done) override;
    void signOut() override { setSignedIn(false); }
    void requestPublishPermission(const std::string& permission,
                                  engine::Callback<const engine::Status&> done) override;
    void requestProfile(engine::Callback<const engine::Result<std::string>&> done) override;
    void showAppRequest(const engine::AppRequestDialog& dialog) override;
    void showPage(const std::string& pageId) override { _pages.push_back(pageId); }

private:
    engine::Status answer() const;

    Listeners<bool> _watchers;
    std::vector<engine::AppRequestDialog> _dialogs;
    std::vector<std::string> _pages;
    engine::Status _outcome;
    std::string _profile = R"({"id":"1"})";
    std::string _token;
    std::string _signInToken = "token";
    bool _isSupported = false;
    bool _isSignedIn = false;
};

} // namespace hosts

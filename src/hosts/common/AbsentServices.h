#pragma once

#include "engine/host/Page.h"
#include "engine/host/Social.h"
#include "engine/host/Store.h"

namespace hosts {

/// The login service of a host that has none: every request fails as unsupported, later.
class AbsentSocial : public engine::Social {
public:
    bool isSupported() const override { return false; }
    void start(const std::string&) override {}
    bool isSignedIn() const override { return false; }
    std::string accessToken() const override { return {}; }
    void watchSignedIn(engine::Callback<bool>) override {}
    void signIn(const std::vector<std::string>&,
                engine::Callback<const engine::Status&> done) override;
    void signOut() override {}
    void requestPublishPermission(const std::string&,
                                  engine::Callback<const engine::Status&> done) override;
    void requestProfile(engine::Callback<const engine::Result<std::string>&> done) override;
    void showAppRequest(const engine::AppRequestDialog&) override {}
    void showPage(const std::string&) override {}
};

/// The store of a host that has none: every purchase fails as unsupported, later.
class AbsentStore : public engine::Store {
public:
    bool isSupported() const override { return false; }
    void purchase(const engine::Purchase&, engine::Callback<const engine::Status&> done) override;
};

/// The page of a program that runs outside a browser: there is none.
class AbsentPage : public engine::Page {
public:
    bool isPresent() const override { return false; }
    std::map<std::string, std::string> launchParameters() const override { return {}; }
    std::string call(const std::string&, const std::vector<std::string>&) override {
        return "null";
    }
    void expose(const std::string&, engine::Callback<const std::vector<std::string>&>) override {}
};

} // namespace hosts

#pragma once

#include <map>

#include "engine/host/Host.h"
#include "hosts/browser/BrowserAudio.h"
#include "hosts/browser/BrowserDevice.h"
#include "hosts/browser/BrowserFetches.h"
#include "hosts/browser/BrowserFiles.h"
#include "hosts/browser/BrowserHttp.h"
#include "hosts/browser/BrowserImages.h"
#include "hosts/browser/BrowserKeyValueStore.h"
#include "hosts/browser/BrowserPage.h"

namespace engine {

/// The browser as the program's platform.
class BrowserHost : public Host {
public:
    Files& files() override { return _files; }
    Http& http() override { return _http; }
    Audio& audio() override { return _audio; }
    KeyValueStore& keyValueStore() override { return _store; }
    Credentials& credentials() override { return _credentials; }
    Device& device() override { return _device; }
    Social& social() override { return _social; }
    Page& page() override { return _page; }
    Images& images() override { return _images; }

    /// Once a frame: lets go of requests that nobody waits for any more.
    void sweep() { _fetches.sweep(); }

private:
    /// A page has no protected storage: secrets are kept for as long as the page lasts.
    class PageCredentials : public Credentials {
    public:
        std::optional<std::string> read(const std::string& key) override;
        Status store(const std::string& key, const std::string& secret) override;
        Status erase(const std::string& key) override;

    private:
        std::map<std::string, std::string> _secrets;
    };

    /// The web build signs in through its page, so the device's login service is not there.
    class NoSocial : public Social {
    public:
        bool isSupported() const override { return false; }
        void start(const std::string&) override {}
        bool isSignedIn() const override { return false; }
        std::string accessToken() const override { return {}; }
        void watchSignedIn(Callback<bool>) override {}
        void signIn(const std::vector<std::string>&, Callback<const Status&> done) override;
        void signOut() override {}
        void requestPublishPermission(const std::string&, Callback<const Status&> done) override;
        void requestProfile(Callback<const Result<std::string>&> done) override;
        void showAppRequest(const AppRequestDialog&) override {}
        void showPage(const std::string&) override {}
    };

    BrowserFetches _fetches;
    BrowserFiles _files{_fetches};
    BrowserHttp _http{_fetches};
    BrowserAudio _audio;
    BrowserKeyValueStore _store;
    PageCredentials _credentials;
    BrowserDevice _device;
    NoSocial _social;
    BrowserPage _page;
    BrowserImages _images;
};

} // namespace engine

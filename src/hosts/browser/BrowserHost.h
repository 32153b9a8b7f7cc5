#pragma once

#include "engine/host/Host.h"
#include "hosts/browser/BrowserAudio.h"
#include "hosts/browser/BrowserDevice.h"
#include "hosts/browser/BrowserFetches.h"
#include "hosts/browser/BrowserFiles.h"
#include "hosts/browser/BrowserHttp.h"
#include "hosts/browser/BrowserImages.h"
#include "hosts/browser/BrowserKeyValueStore.h"
#include "hosts/browser/BrowserPage.h"
#include "hosts/common/AbsentServices.h"
#include "hosts/common/MemoryStores.h"
#include "hosts/common/PageStore.h"

namespace hosts {

/// The browser as the program's platform.
class BrowserHost : public engine::Host {
public:
    engine::Files& files() override { return _files; }
    engine::Http& http() override { return _http; }
    engine::Audio& audio() override { return _audio; }
    engine::KeyValueStore& keyValueStore() override { return _store; }
    engine::Credentials& credentials() override { return _credentials; }
    engine::Device& device() override { return _device; }
    engine::Social& social() override { return _social; }
    engine::Store& store() override { return _purchases; }
    engine::Page& page() override { return _page; }
    engine::Images& images() override { return _images; }

    /// Once a frame: lets go of requests that nobody waits for any more.
    void sweep() { _fetches.sweep(); }

private:
    BrowserFetches _fetches;
    BrowserFiles _files{_fetches};
    BrowserHttp _http{_fetches};
    BrowserAudio _audio;
    BrowserKeyValueStore _store;
    /// A page has no protected storage: secrets last as long as the page.
    MemoryCredentials _credentials;
    BrowserDevice _device;
    /// The web build signs in through its page, not through a login service of the device.
    AbsentSocial _social;
    BrowserPage _page;
    /// Purchases are booked by the server that serves the page.
    PageStore _purchases{_http, _page};
    BrowserImages _images;
};

} // namespace hosts

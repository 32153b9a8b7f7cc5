#pragma once

#include "engine/base/Current.h"
#include "engine/host/Audio.h"
#include "engine/host/Credentials.h"
#include "engine/host/Device.h"
#include "engine/host/Files.h"
#include "engine/host/Http.h"
#include "engine/host/Images.h"
#include "engine/host/KeyValueStore.h"
#include "engine/host/Page.h"
#include "engine/host/Social.h"
#include "engine/host/Store.h"

namespace engine {

/// The platform the program runs on: every service it takes from outside.
///
/// A program makes one host before anything else, as it makes its `Clock` and `Random`, and
/// everything reaches it as `Host::current()`. Each service is there on every host; where a
/// platform lacks one, a silent stand-in says so or quietly does nothing.
class Host : public Current<Host> {
public:
    virtual ~Host() = default;

    virtual Files& files() = 0;
    virtual Http& http() = 0;
    virtual Audio& audio() = 0;
    virtual KeyValueStore& keyValueStore() = 0;
    virtual Credentials& credentials() = 0;
    virtual Device& device() = 0;
    virtual Social& social() = 0;
    virtual Store& store() = 0;
    virtual Page& page() = 0;
    virtual Images& images() = 0;
};

} // namespace engine

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/FormEncoding.h"
#include "engine/data/Json.h"
#include "fendle/config/SetupMap.h"
#include "fendle/model/ModelContext.h"
#include "fendle/service/MobileCallsMap.h"

namespace fendle {

/// A calls map of either build in a context of its own, with a server at "http://api.test"
/// that answers every post, and a player who has an id.
class CallsContext : public ModelContext {
public:
    static constexpr const char* API = "http://api.test";
    static constexpr const char* SECRET = "0123456789abcdef0123456789abcdef";

    explicit CallsContext(bool mobile = false) : ModelContext(mobile) {
        SetupMap::API_PATH = API;
        SetupMap::SECRET_KEY = SECRET;
        SetupMap::PLATFORM = mobile ? "Android" : "FB";
        SetupMap::SEND_STATS = true;
        SetupMap::USE_DEBUG_HASH = false;
        SetupMap::SKIP_MAC_SENDING = false;
        CallsMap::hasLiked = false;
        CallsMap::STATS_ENDPOINT = std::string(API) + "/stats";
        CallsMap::AWS_INIT_ENDPOINT = std::string(API) + "/streamCredentials";
        CallsMap::AWS_RELAY_ENDPOINT = std::string(API) + "/streamRelay";
        CallsMap::IS_BROWSER_AWS_COMPAT = false;
        CallsMap::FUNNEL_ENDPOINT = std::string(API) + "/funnel";
        host.scriptedHttp().route(API, [this](const engine::HttpRequest&) {
            return engine::HttpResponse{.status = 200, .body = engine::bytesOf(answer)};
        });
        if (mobile) {
            auto made = std::make_shared<MobileCallsMap>();
            mobileCalls = made.get();
            calls = made.get();
            Context::registerCallsMap(made, made.get());
        } else {
            auto made = std::make_shared<CallsMap>();
            calls = made.get();
            Context::registerCallsMap(made);
        }
        user().setFacebookId("1001");
    }

    /// Signs the player in with a token, or out with none.
    void connect(const std::string& token) { user().setToken(token); }

    struct Post {
        std::string path;
        engine::Value fields;
    };
    /// Every post so far, its path below the API and its form decoded.
    std::vector<Post> posts() {
        host.run(0.1);
        std::vector<Post> sent;
        for (const engine::HttpRequest& request : host.scriptedHttp().requests()) {
            sent.push_back({request.url.substr(std::string_view(API).size()),
                            engine::FormEncoding::decode(engine::textOf(request.body))});
        }
        return sent;
    }
    std::vector<std::string> paths() {
        std::vector<std::string> sent;
        for (const Post& post : posts()) {
            sent.push_back(post.path);
        }
        return sent;
    }

    engine::Value record() { return Context::storageManager().getUserData(); }

    CallsMap* calls = nullptr;
    MobileCallsMap* mobileCalls = nullptr;
    /// What the server answers.
    std::string answer = "{}";
};

} // namespace fendle

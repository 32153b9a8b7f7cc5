/*
 * Runs the game from its start through its loading chain inside a test, against a server in the
 * same process. The constructor fills the host's memory with packaged files and routes its HTTP to
 * the server; start() then sets the static settings, makes the game and attaches it to the host.
 * Requests pass through the test's intercept first and go to forward() if it gives no answer.
 * Alerts and screen changes are recorded by listeners added just before loading begins. The host
 * outlives the game, so files and store carry over from one start to the next.
 */
#include "fendle/controller/ChainFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/events/ScreenEvent.h"
#include "core/managers/ScreensManager.h"
#include "engine/data/Amf0.h"
#include "engine/host/Bytes.h"
#include "engine/render/GlDevice.h"
#include "engine/render/NullDevice.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/InjectorMap.h"
#include "fendle/controller/LoadController.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/LoadingIndicator.h"
#include "fendle/view/screens/StartScreen.h"
#include "hosts/desktop/ServerLink.h"
#include "hosts/desktop/ServerStore.h"

namespace fendle {

namespace {

using engine::Value;

// routeServer() gives both hosts the same handler. The first is the host of API, the second the
// loopback address.
constexpr const char* HOSTS[] = {"http://server.test", "http://127.0.0.1"};
constexpr int BAD_GATEWAY = 502;

/// The content build's files: beside the test program's folder, as beside the game's.
std::filesystem::path assetsFolder() {
    // The link /proc/self/exe exists on Linux and names the running program. Two steps up leave
    // its folder: /build/tests/program gives /build, and so /build/assets.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
}

engine::Bytes fileBytes(const std::filesystem::path& path) {
    // A file that cannot be opened gives empty bytes and no error, as the iterator of a failed
    // stream is at its end at once.
    std::ifstream file(path, std::ios::binary);
    return engine::Bytes(std::istreambuf_iterator<char>(file), {});
}

/// The file's name under the web build's folders, where it has one.
std::string webName(const std::string& name) {
    // For example, graphics/mobile/game.atf becomes graphics/web/game.atf, and mobileData.bin
    // becomes webData.bin.
    const std::string mobileGraphics = "graphics/mobile/";
    if (name.starts_with(mobileGraphics)) {
        return "graphics/web/" + name.substr(mobileGraphics.size());
    }
    if (name.starts_with("mobileData.")) {
        return "webData." + name.substr(std::string("mobileData.").size());
    }
    // An empty name tells loadPackagedAssets() that the file has no web counterpart.
    return {};
}

} // namespace

/// The headless host with a page that hands over launch parameters.
class ChainFixture::PageHost : public hosts::HeadlessHost {
public:
    class ParameterPage : public hosts::AbsentPage {
    public:
        std::map<std::string, std::string> parameters;
        bool present = false;
        std::vector<PageCall> calls;
        bool isPresent() const override { return present; }
        std::map<std::string, std::string> launchParameters() const override { return parameters; }
        std::string call(const std::string& function,
                         const std::vector<std::string>& arguments) override {
            // The answer is "null" with or without a page, but a call is kept only while the page
            // is present.
            if (present) {
                calls.push_back({function, arguments});
            }
            return "null";
        }
    };

    explicit PageHost(hosts::DeviceProfile::Kind device)
        : HeadlessHost(Options{.device = device}),
          _link(scriptedHttp(), API, ""),
          _serverStore(_link) {}

    engine::Page& page() override { return _parameterPage; }
    engine::Store& store() override { return _serverStore; }
    ParameterPage& parameterPage() { return _parameterPage; }

private:
    ParameterPage _parameterPage;
    // The link must stay declared before the store, because members are built in this order and
    // the store is constructed from the link.
    hosts::ServerLink _link;
    hosts::ServerStore _serverStore;
};

ChainFixture::ChainFixture(bool withConfiguration, hosts::DeviceProfile::Kind device)
    : _host(std::make_unique<PageHost>(device)),
      _platform(SetupMap::PLATFORM),
      _isBuyer(SetupMap::IS_BUYER) {
    // The platform and buyer settings are already saved by the initialisers above, before a start
    // can change them, so the destructor can put them back.
    loadPackagedAssets();
    if (withConfiguration) {
        addConfiguration();
    }
    routeServer();
}

ChainFixture::~ChainFixture() {
    // The game goes down first, while the environment and settings it ran with are still in place.
    stop();
    Context::registerEnvironment("");
    // The settings that a start decides by the device and the player's purchases.
    SetupMap::PLATFORM = _platform;
    UserModel::PLATFORM = _platform;
    SetupMap::IS_BUYER = _isBuyer;
}

void ChainFixture::loadPackagedAssets() {
    const std::filesystem::path folder = assetsFolder();
    std::vector<std::string> webFiles;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string name = std::filesystem::relative(entry.path(), folder).generic_string();
        // Web files are held back for a second pass. Directory iteration has no fixed order, so a
        // mobile file's copy under its web name could otherwise replace a web file that was added
        // earlier.
        if (name.starts_with("graphics/web/") || name.starts_with("webData.")) {
            webFiles.push_back(name);
            continue;
        }
        const engine::Bytes content = fileBytes(entry.path());
        _host->memoryFiles().addAsset("/assets/" + name, content);
        if (const std::string web = webName(name); !web.empty()) {
            _host->memoryFiles().addAsset("/assets/" + web, content);
        }
    }
    // The web build's own pictures and data, where they were made, stand in place of the mobile
    // ones.
    for (const std::string& name : webFiles) {
        _host->memoryFiles().addAsset("/assets/" + name, fileBytes(folder / name));
    }
}

void ChainFixture::addConfiguration() {
    addAsset("/assets/config.json", std::string(R"({"apiPath": ")") + API +
                                        R"(", "dataRev": 4, "selectAllFriends": true,
        "facebookPermissions": "public_profile, email, user_friends"})");
}

void ChainFixture::addAsset(const std::string& path, const std::string& text) {
    _host->memoryFiles().addAsset(path, engine::bytesOf(text));
}

void ChainFixture::routeServer() {
    const auto answer = [this](const engine::HttpRequest& request) {
        // The intercept is looked up at each request, so a test can set, change or clear it at any
        // time after the fixture is made.
        if (intercept) {
            if (std::optional<engine::HttpResponse> given = intercept(request)) {
                return *given;
            }
        }
        return forward(request);
    };
    for (const char* host : HOSTS) {
        _host->scriptedHttp().route(host, answer);
    }
}

engine::HttpResponse ChainFixture::forward(const engine::HttpRequest& request) {
    const std::size_t pathStart = request.url.find('/', request.url.find("//") + 2);
    const std::string path = request.url.substr(pathStart);
    std::string type = "application/x-www-form-urlencoded";
    for (const auto& [name, value] : request.headers) {
        if (name == "Content-Type" || name == "content-type") {
            type = value;
        }
    }
    httplib::Client& http = server.client().http();
    // Whatever is not a GET is sent as a POST, with the body unchanged and the content type found
    // above or the form type.
    const httplib::Result answer =
        request.method == "GET"
            ? http.Get(path.c_str())
            : http.Post(path.c_str(), std::string(request.body.begin(), request.body.end()),
                        type.c_str());
    // No answer at all from the server becomes a 502 response, so the game sees a failed request.
    if (!answer) {
        return engine::HttpResponse{.status = BAD_GATEWAY};
    }
    return engine::HttpResponse{.status = answer->status, .body = engine::bytesOf(answer->body)};
}

ChainFixture::Intercept ChainFixture::nullAnswerTo(const std::string& target) {
    return answerTo(target, nullptr);
}

ChainFixture::Intercept ChainFixture::answerTo(const std::string& target,
                                               const engine::Value& result) {
    // The target and the result are captured by value, because the function is called long after
    // the arguments of answerTo() are gone.
    return [target,
            result](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
        const auto packet = engine::Amf0::readPacket(request.body);
        if (!packet) {
            // A body that is no remoting packet is left to the server.
            return std::nullopt;
        }
        engine::RemotingPacket reply{.version = packet->version};
        for (const engine::RemotingMessage& message : packet->messages) {
            // One message for another target sends the whole packet to the server, because a
            // packet gets a single response and cannot be answered in part.
            if (message.targetUri != target) {
                return std::nullopt;
            }
            // The remoting protocol matches a reply to its call by this address: a call with the
            // response address /1 is answered at /1/onResult.
            reply.messages.push_back({message.responseUri + "/onResult", "null", result});
        }
        const auto written = engine::Amf0::writePacket(reply);
        return engine::HttpResponse{.status = 200, .body = written ? *written : engine::Bytes()};
    };
}

engine::Bytes ChainFixture::packagedFile(const std::string& name) {
    return fileBytes(assetsFolder() / name);
}

void ChainFixture::start(const Start& how) {
    // Taking the old game down first also empties the records, so they hold what happened in one
    // start.
    stop();
    Context::registerEnvironment(how.mobile ? Context::MOBILE_ENVIRONMENT : "");
    _host->parameterPage().parameters = how.page;
    _host->parameterPage().present = how.pagePresent;
    _host->parameterPage().calls.clear();
    // A new start is a new process, whose flags start cleared.
    Context::guestFlag = false;
    SetupMap::MIN_REQUIRED_VERSION.clear();
    // The server keeps a secret for each build, and the game must be given the one of the build
    // being started.
    SetupMap::SECRET_KEY = how.mobile ? server.mobileSecret() : server.webSecret();
    GameApp::Setup setup;
    setup.instances = &InjectorMap::map;
    // The listeners are added before the loading chain begins, so that an alert or screen change
    // from its very first step is recorded too.
    setup.startLoading = [this] {
        for (const auto* type :
             {&OpenAlertEvent::SERVER_ERROR_ALERT, &OpenAlertEvent::UPDATE_APP_ALERT}) {
            Context::dispatcher()->addEventListener(
                *type, &_listening, [this, type](const OpenAlertEvent& event) {
                    // The id is added to a clone, which leaves the event's own parameters as they
                    // were. Parameters that are not an object are replaced by an empty one, since
                    // the id needs an object to be set on.
                    Value seen = event.initObj.isObject() ? event.initObj.clone() : Value::object();
                    seen.set("id", type->name);
                    _alerts.push_back(seen);
                });
        }
        Context::dispatcher()->addEventListener(
            core::ScreenEvent::CHANGE_SCREEN, &_listening,
            [this](const core::ScreenEvent& event) { _screensAsked.push_back(event.screenName); });
        Context::loadController().initLoadingChain();
    };
    if (how.drawn) {
        // The returned picture is dropped; the call is made for its effect on the host, ahead of
        // the GL device.
        _host->picture();
    }
    std::unique_ptr<engine::GraphicsDevice> device;
    if (how.drawn) {
        device = std::make_unique<engine::GlDevice>();
    } else {
        device = std::make_unique<engine::NullDevice>();
    }
    _game = std::make_unique<GameBase>(std::move(device), setup);
    _host->attach(*_game);
    _game->start();
}

void ChainFixture::stop() {
    // The game is destroyed before the records are cleared, so anything that its end still reports
    // is dropped as well. The page's calls are not cleared here but at the next start.
    _game.reset();
    _alerts.clear();
    _screensAsked.clear();
}

bool ChainFixture::runUntil(const std::function<bool()>& condition, double seconds) {
    return _host->runUntil(condition, seconds);
}

std::map<std::string, std::string> ChainFixture::webPage(
    const server::testing::Player& player) const {
    return {{"apiPath", API},    {"gameServer", API},           {"assetPath", "."},
            {"fbid", player.id}, {"accessToken", player.token}, {"servicesHash", player.password},
            {"locale", "en"},    {"firstRun", "false"}};
}

std::string ChainFixture::currentScreen() const {
    // Before the first start there may be no context to ask, and the name is then empty.
    return Context::hasInstance() ? Context::screensManager().currentScreenName() : "";
}

StartScreen* ChainFixture::startScreen() const {
    if (!_game || _game->root() == nullptr) {
        return nullptr;
    }
    // The cast gives null both for a missing start screen and for one of another class.
    return dynamic_cast<StartScreen*>(_game->root()->startScreen());
}

std::vector<std::string> ChainFixture::serverPaths() const {
    std::vector<std::string> paths;
    for (const engine::HttpRequest& request : _host->scriptedHttp().requests()) {
        const std::size_t api = request.url.find("/api");
        if (api != std::string::npos) {
            paths.push_back(request.url.substr(api + 4));
        }
    }
    return paths;
}

} // namespace fendle

namespace fendle {

// Defined here because the header only declares PageHost, and its conversion to the base class
// needs the full type.
hosts::HeadlessHost& ChainFixture::host() {
    return *_host;
}

const std::vector<ChainFixture::PageCall>& ChainFixture::pageCalls() const {
    return _host->parameterPage().calls;
}

} // namespace fendle

/*
 * Runs the whole game headless against a real game server in the same program, so that its screens
 * can be opened, tapped and pictured. start() goes first and in a fixed order: the server with its
 * temporary folder, the host, the packaged files, the HTTP routes, the account, then the game
 * itself; the other calls work on the host and game it leaves behind. Requests of the game pass
 * through forward() to the server and come back through believable(), which fills in a player who
 * has friends and boosters. Waiting is done by running the host in virtual time until a condition
 * holds or its seconds are used up. Several settings are static members of the game's classes, so
 * they outlast one showroom and affect the next.
 */
#include "playtest/Showroom.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <httplib.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "engine/data/Amf0.h"
#include "engine/data/Json.h"
#include "engine/host/Bytes.h"
#include "engine/render/GlDevice.h"
#include "engine/scene/Stage.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/WobbinMobile.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/LoadController.h"
#include "fendle/controller/RunSettings.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/LoadingIndicator.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/screens/GameScreen.h"
#include "hosts/common/Framebuffer.h"
#include "server/EmbeddedServer.h"
#include "server/GameServer.h"
#include "server/Secrets.h"

namespace playtest {

using engine::Value;

namespace {

// API has to begin with this host, because routeServer() registers its handler for the host alone
// and the game's calls go to API.
constexpr const char* API_HOST = "http://server.test";
constexpr const char* API = "http://server.test/api";
// Given to the game when the server gives no answer at all, so a lost connection reaches it as an
// ordinary failed response.
constexpr int BAD_GATEWAY = 502;
constexpr int OK = 200;
/// Virtual seconds that a start, a screen or a level may take before it counts as stuck.
constexpr double START_SECONDS = 60;
// Spent per wait, not per call: openLevel() waits for the screen and then for the board, so it may
// take up to 60 virtual seconds before it gives up.
constexpr double SCREEN_SECONDS = 30;

/// The player's own scores and stars on the levels finished.
constexpr int STARS[Showroom::LEVELS_DONE] = {3, 3, 2, 3, 1, 2, 3, 2, 3, 1, 2, 2};

/// Friends further along and behind the player, each with their own best scores.
struct Friend {
    const char* id;
    const char* name;
    // progress() gives a friend scores for levels 1 up to this one. Against the twelve levels
    // listed in STARS, 16 and 13 are ahead of the player and 9 and 4 are behind.
    int levelsDone;
    // Points that each further level adds to a best score. A different step for each friend keeps
    // their scores on the same level apart.
    int scoreStep;
};
constexpr Friend FRIENDS[] = {
    {"showroom-mira", "Mira", 16, 310},
    {"showroom-tomas", "Tomas", 9, 270},
    {"showroom-ines", "Ines", 13, 355},
    {"showroom-kofi", "Kofi", 4, 240},
};

/// Boosters owned, by name: of those that the levels so far have opened, and one hammer that a
/// friend gave before it opens.
constexpr std::pair<const char*, int> BOOSTERS[] = {{"bonusTile", 2}, {"smash", 1}};

/// A best score that grows with the level and the stars, as a player's do.
int scoreOf(int level, int stars, int step) {
    // Stars weigh more than a level's step, so a later level can score less: with a step of 300,
    // level 4 with three stars gives 1800 + 1200 + 2700 = 5700, and level 5 with one star gives
    // 1800 + 1500 + 900 = 4200.
    constexpr int BASE = 1800;
    constexpr int PER_STAR = 900;
    return BASE + level * step + stars * PER_STAR;
}

// Reads the file to its end without translating line ends. A file that cannot be opened gives
// empty bytes and no error, so callers that care must check for it beforehand.
engine::Bytes fileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return engine::Bytes(std::istreambuf_iterator<char>(file), {});
}

/// The file's name under the web build's folders, where it has one.
std::string webName(const std::string& name) {
    // Only the folder or the stem changes: "graphics/mobile/game1.png" becomes
    // "graphics/web/game1.png" and "mobileData.json" becomes "webData.json". For other names the
    // result is empty, which loadPackage() takes to mean that no second name is needed.
    const std::string mobileGraphics = "graphics/mobile/";
    if (name.starts_with(mobileGraphics)) {
        return "graphics/web/" + name.substr(mobileGraphics.size());
    }
    if (name.starts_with("mobileData.")) {
        return "webData." + name.substr(std::string("mobileData.").size());
    }
    return {};
}

// Builds both lists in level order, with level 1 at index 0. When stars is given it must hold at
// least levelsDone entries; when it is null, odd levels get three stars and even ones two, so four
// levels give 3, 2, 3, 2.
Value progress(int levelsDone, int step, const int* stars) {
    Value scores = Value::list();
    Value starsList = Value::list();
    for (int level = 1; level <= levelsDone; ++level) {
        constexpr int USUAL_STARS = 2;
        const int won = stars != nullptr ? stars[level - 1] : USUAL_STARS + level % 2;
        scores.push(Value(scoreOf(level, won, step)));
        starsList.push(Value(won));
    }
    return Value::object({{"highScores", scores}, {"levelStars", starsList}});
}

} // namespace

std::string_view layoutName(Layout layout) {
    switch (layout) {
    case Layout::Web:
        return "web";
    case Layout::Landscape:
        return "landscape";
    case Layout::Portrait:
        return "portrait";
    }
    // Reached only with a value outside the enumeration. Leaving out a default case lets the
    // compiler warn when a new layout is not handled here.
    return "";
}

// Both device layouts count as mobile. The answer decides the game class, the environment, the
// secret and the way of signing in, so a new layout has to be placed on the right side here.
bool isMobile(Layout layout) {
    return layout != Layout::Web;
}

// The size of the host's picture in pixels. tap() later scales stage coordinates to it, so the
// stage itself may have another size.
engine::Point layoutSize(Layout layout) {
    switch (layout) {
    case Layout::Web:
        return {760, 650};
    case Layout::Landscape:
        return {1024, 768};
    case Layout::Portrait:
        return {768, 1024};
    }
    return {};
}

/// The headless host with a page that hands over the launch parameters.
class Showroom::Host : public hosts::HeadlessHost {
public:
    class ParameterPage : public hosts::AbsentPage {
    public:
        // Stays empty on a device. For the web, start() fills it before the game is built, so the
        // game finds the signed-in player as it starts.
        std::map<std::string, std::string> parameters;
        std::map<std::string, std::string> launchParameters() const override { return parameters; }
    };

    Host(std::uint64_t seed, engine::Point size)
        : HeadlessHost(Options{.seed = seed, .size = size}) {}

    engine::Page& page() override { return _page; }
    // The same object as page() returns, but with its own type, so that start() can reach the
    // parameters.
    ParameterPage& parameterPage() { return _page; }

private:
    ParameterPage _page;
};

// The server's answer to the sign-in, kept for webPage() and signIn(). It does not exist for a new
// player on a device, so neither of those may be called then.
struct Showroom::Account {
    std::string id;
    std::string password;
    std::string token;
};

Showroom::Showroom(Options options) : _options(std::move(options)) {}

Showroom::~Showroom() {
    // The order matters: the game is attached to the host, and the host's routes call into this
    // showroom and its server, so each goes before what it uses.
    _game.reset();
    _host.reset();
    _server.reset();
    fendle::Context::registerEnvironment("");
    fendle::TutorialsModel::TUTORIALS_ENABLED = false;
    // The promotions are fetched once a run, from this showroom's server, which goes now.
    fendle::RunSettings::promoData = Value();
    fendle::RunSettings::livesPromoData = Value();
    // The folder is empty if none was made. The error code keeps a failed removal from throwing
    // out of the destructor.
    if (!_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
}

bool Showroom::startServer() {
    std::string pattern = (std::filesystem::temp_directory_path() / "showroom-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        _failure = "no folder for the game server";
        return false;
    }
    // Set before the server starts, so that the destructor removes the folder even when the start
    // fails.
    _folder = pattern;
    auto started = server::EmbeddedServer::start(
        {.dataFolder = _folder, .gameDataFile = _options.assets / "mobileData.json"});
    if (!started) {
        _failure = "the game server does not start: " + started.failure().message;
        return false;
    }
    _server = std::move(*started);
    return true;
}

bool Showroom::start() {
    if (!startServer()) {
        return false;
    }
    _host = std::make_unique<Host>(_options.seed, layoutSize(_options.layout));
    // The files and routes have to be in place before the game is built, since it loads its
    // configuration and data through the host.
    loadPackage();
    routeServer();
    const bool mobile = isMobile(_options.layout);
    // A web player always comes signed in; on a device, a new player starts as a guest.
    if (!mobile || !_options.newPlayer) {
        httplib::Client http(_server->address());
        const auto answer =
            http.Post((std::string(server::GameServer::API_PATH) + "/signIn").c_str(),
                      "username=Ada", "application/x-www-form-urlencoded");
        Value body;
        if (answer) {
            if (const auto read = engine::Json::read(answer->body)) {
                body = read.value();
            }
        }
        // The missing answer is tested first because the status can only be read from one that
        // came. A body that was not JSON is still a default value here and fails the object test.
        if (!answer || answer->status != OK || !body.isObject()) {
            _failure = "the game server signs nobody in";
            return false;
        }
        _player = std::make_unique<Account>(Account{
            body["userId"].asText(), body["servicesHash"].asText(), body["token"].asText()});
        if (mobile) {
            // This only makes the profile available. The signed-in state is set later by signIn(),
            // so the game still begins with a guest.
            hosts::ScriptedSocial& social = _host->scriptedSocial();
            social.setSupported(true);
            social.setProfile(R"({"id": ")" + _player->id + R"(", "name": "Ada"})");
        } else {
            _host->parameterPage().parameters = webPage();
        }
    }
    fendle::Context::registerEnvironment(mobile ? fendle::Context::MOBILE_ENVIRONMENT : "");
    fendle::Context::guestFlag = false;
    fendle::SetupMap::MIN_REQUIRED_VERSION.clear();
    // The secrets are read from the server's own data folder, so this has to follow startServer().
    // The web and mobile builds each have their own.
    const auto secrets = server::Secrets::load(_folder);
    fendle::SetupMap::SECRET_KEY = !secrets ? "" : mobile ? secrets->mobile() : secrets->web();
    fendle::TutorialsModel::TUTORIALS_ENABLED = _options.newPlayer;
    _host->picture();
    if (mobile) {
        _game = std::make_unique<fendle::WobbinMobile>(std::make_unique<engine::GlDevice>(),
                                                       fendle::GameApp::programSetup());
    } else {
        _game = std::make_unique<fendle::GameBase>(std::make_unique<engine::GlDevice>(),
                                                   fendle::GameApp::programSetup());
    }
    _host->attach(*_game);
    _game->start();
    const bool loaded = runUntil(
        [] {
            // The instance is tested first, since the other two calls go through it and the
            // condition is already polled before the game has made one.
            return fendle::Context::hasInstance() &&
                   fendle::Context::loadController().gameDataLoaded() &&
                   !fendle::Context::screensManager().currentScreenName().empty();
        },
        START_SECONDS);
    if (!loaded) {
        _failure = "the game never loaded";
        return false;
    }
    // On a device the language is the player's own: the guest's at the start, and the account's
    // once signed in, since the sign-in answer carries the account's language.
    const auto showLocale = [this, mobile] {
        if (mobile && _options.locale != fendle::Context::userModel().locale()) {
            fendle::Context::userModel().setLocale(_options.locale);
        }
    };
    showLocale();
    // A new player is left on whatever screen the game opens by itself, with tutorials on; signing
    // in and going to the map are for the returning player.
    if (_options.newPlayer) {
        run(2);
        return true;
    }
    if (mobile && !signIn()) {
        _failure = "the player never signed in";
        return false;
    }
    showLocale();
    if (currentScreen() != fendle::GameApp::MAP_SCREEN &&
        !openScreen(fendle::GameApp::MAP_SCREEN)) {
        _failure = "the map never showed";
        return false;
    }
    run(2);
    return true;
}

// Waits for both signs of the change, the account's id and the end of the guest state, and gives
// up after START_SECONDS.
bool Showroom::signIn() {
    // As a player does on a device: the guest of the first start signs in, and the account keeps
    // the guest's progress.
    _host->scriptedSocial().setSignedIn(true, _player->token);
    return runUntil(
        [this] {
            return fendle::Context::userModel().userId() == _player->id &&
                   !fendle::Context::isRegisteredGuest();
        },
        START_SECONDS);
}

void Showroom::loadPackage() {
    const std::filesystem::path& folder = _options.assets;
    // The order in which a folder is walked is unspecified, so web files are set aside and added
    // after the loop. Added at once, they could be overwritten by a mobile file that takes the
    // same web name.
    std::vector<std::string> webFiles;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string name = std::filesystem::relative(entry.path(), folder).generic_string();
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
    // The web build's own pictures and data stand in place of the mobile ones.
    for (const std::string& name : webFiles) {
        _host->memoryFiles().addAsset("/assets/" + name, fileBytes(folder / name));
    }
    // The mobile build keeps the pieces of colours 5 and 6 and the rainbow in its first pieces'
    // atlas, which the web splits in three; a web level that is shown with the mobile pictures
    // finds them there under the web's names.
    for (const char* split : {"game2", "game8"}) {
        for (const char* kind : {".atf", ".png", ".xml"}) {
            const std::filesystem::path whole =
                folder / "graphics/mobile" / ("game1" + std::string(kind));
            // A package need not have all three kinds of file. Those that exist are added twice,
            // so game1.png also serves as game2.png and game8.png.
            if (std::filesystem::exists(whole)) {
                _host->memoryFiles().addAsset("/assets/graphics/web/" + std::string(split) + kind,
                                              fileBytes(whole));
            }
        }
    }
    if (!isMobile(_options.layout) && !_options.webAssets.empty() &&
        std::filesystem::exists(_options.webAssets / "webData.json")) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(_options.webAssets)) {
            if (entry.is_regular_file()) {
                const std::string name =
                    std::filesystem::relative(entry.path(), _options.webAssets).generic_string();
                _host->memoryFiles().addAsset("/assets/" + name, fileBytes(entry.path()));
            }
        }
    }
    _host->memoryFiles().addAsset(
        "/assets/config.json",
        engine::bytesOf(
            std::string(R"({"apiPath": ")") + API +
            R"(", "selectAllFriends": true, "facebookPermissions": "public_profile"})"));
}

void Showroom::routeServer() {
    // The mobile init names the server by its own address, and the game goes there next.
    for (const std::string& host : {std::string(API_HOST), _server->address()}) {
        _host->scriptedHttp().route(host, [this](const engine::HttpRequest& request) {
            return believable(request, forward(request));
        });
    }
}

engine::HttpResponse Showroom::forward(const engine::HttpRequest& request) {
    const std::size_t pathStart = request.url.find('/', request.url.find("//") + 2);
    const std::string path = request.url.substr(pathStart);
    std::string type = "application/x-www-form-urlencoded";
    for (const auto& [name, value] : request.headers) {
        if (name == "Content-Type" || name == "content-type") {
            type = value;
        }
    }
    httplib::Client http(_server->address());
    const httplib::Result answer =
        request.method == "GET"
            ? http.Get(path.c_str())
            : http.Post(path.c_str(), std::string(request.body.begin(), request.body.end()),
                        type.c_str());
    if (!answer) {
        return engine::HttpResponse{.status = BAD_GATEWAY};
    }
    // Only the status and the body are passed on; the server's headers do not reach the game.
    return engine::HttpResponse{.status = answer->status, .body = engine::bytesOf(answer->body)};
}

engine::HttpResponse Showroom::believable(const engine::HttpRequest& request,
                                          engine::HttpResponse answer) const {
    if (_options.newPlayer) {
        return answer;
    }
    // Requests that are not remoting packets, or answers that cannot be read as one, go back
    // unchanged.
    const auto asked = engine::Amf0::readPacket(request.body);
    auto told = engine::Amf0::readPacket(answer.body);
    if (!asked || !told) {
        return answer;
    }
    bool changed = false;
    for (engine::RemotingMessage& message : told->messages) {
        for (const engine::RemotingMessage& question : asked->messages) {
            // A packet can carry several calls, so answers are matched by address: a question with
            // the response address "/1" is answered at "/1/onResult". An answer with another
            // ending, such as an error, is left as it came.
            if (question.targetUri != "InitService.initGame" ||
                message.targetUri != question.responseUri + "/onResult" ||
                !message.body["userData"].isObject()) {
                continue;
            }
            Value user = message.body["userData"];
            const Value done = progress(LEVELS_DONE, 300, STARS);
            user.set("highScores", done["highScores"]);
            user.set("levelStars", done["levelStars"]);
            user.set("coins", Value(COINS));
            // Friends that the server already reported are kept and the invented ones follow them,
            // while the helpers below are replaced as a whole.
            Value friends =
                message.body["friends"].isList() ? message.body["friends"] : Value::list();
            for (const Friend& buddy : FRIENDS) {
                Value entry = progress(buddy.levelsDone, buddy.scoreStep, nullptr);
                entry.set("userId", Value(buddy.id));
                entry.set("username", Value(buddy.name));
                entry.set("photoPath", Value(""));
                friends.push(entry);
            }
            message.body.set("friends", friends);
            Value helpers = Value::list();
            for (const auto& [name, amount] : BOOSTERS) {
                helpers.push(Value::object({{"name", name}, {"amount", amount}}));
            }
            message.body.set("helpers", helpers);
            changed = true;
        }
    }
    // The packet is written anew only if something was changed; other answers keep the exact bytes
    // of the server.
    if (!changed) {
        return answer;
    }
    // If the packet cannot be written, the answer still holds the server's own body.
    if (const auto written = engine::Amf0::writePacket(*told)) {
        answer.body = *written;
    }
    return answer;
}

// Needs the account from the sign-in. The language is given here for the web, while on a device
// start() sets it on the user model.
std::map<std::string, std::string> Showroom::webPage() const {
    return {{"apiPath", API},
            {"gameServer", API},
            {"assetPath", "."},
            {"fbid", _player->id},
            {"accessToken", _player->token},
            {"servicesHash", _player->password},
            {"locale", _options.locale},
            {"firstRun", _options.newPlayer ? "true" : "false"},
            {"xPromoAPI", std::string(API) + "/livesPromotion"}};
}

hosts::HeadlessHost& Showroom::host() {
    return *_host;
}

void Showroom::run(double seconds) {
    _host->run(seconds);
}

engine::Bitmap Showroom::picture() {
    return _host->picture();
}

bool Showroom::runUntil(const std::function<bool()>& condition, double seconds) {
    return _host->runUntil(condition, seconds);
}

// Empty until the game has made its context, so it can be polled at any time.
std::string Showroom::currentScreen() const {
    return fendle::Context::hasInstance() ? fendle::Context::screensManager().currentScreenName()
                                          : "";
}

// The event only asks for the change, so the result comes from the wait: false means that the
// screen was not there, free of its loading indicator, within SCREEN_SECONDS.
bool Showroom::openScreen(std::string_view name, Value initObj) {
    core::ScreenEvent event;
    event.screenName = std::string(name);
    event.initObj = std::move(initObj);
    fendle::Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
    return waitForScreen(name, SCREEN_SECONDS);
}

bool Showroom::waitForScreen(std::string_view name, double seconds) {
    // The screen is there for a player once the loading clouds have drawn back from it.
    return runUntil(
        [this, name] {
            return currentScreen() == name && find<fendle::LoadingIndicator>() == nullptr;
        },
        seconds);
}

bool Showroom::openLevel(int level, Value boosters) {
    // Every level played costs a life, and a long look at the game plays many.
    fendle::Context::livesModel().refillLives();
    if (!openScreen(fendle::GameApp::GAME_SCREEN,
                    Value::object({{"level", level}, {"boosters", std::move(boosters)}}))) {
        return false;
    }
    // The screen can show before a move is possible. This second wait ends when the board exists
    // and is unlocked and the model says that play has begun.
    return runUntil(
        [] {
            // The cast gives null for a missing screen or one of another type. The tests then go
            // from the screen to the game to the board, so that none is used before it is known to
            // exist.
            auto* screen = dynamic_cast<fendle::GameScreen*>(
                fendle::Context::screensManager().getScreen(fendle::GameApp::GAME_SCREEN).get());
            return screen != nullptr && screen->game() != nullptr &&
                   screen->game()->board() != nullptr && !screen->game()->board()->locked() &&
                   fendle::Context::gameModel().playing();
        },
        SCREEN_SECONDS);
}

void Showroom::closePopUps() {
    constexpr double CLOSING = 1;
    core::PopUpManager& popUps = fendle::Context::popUpManager();
    // Counts the panels again after each round, since some may still be there or have opened
    // meanwhile. After three rounds, or 3 virtual seconds, it stops even if panels remain.
    for (int tries = 0; tries < 3 && popUps.panelsNo() > 0; ++tries) {
        popUps.closeAllPanels();
        run(CLOSING);
    }
}

bool Showroom::writePng(const engine::Bitmap& picture, const std::filesystem::path& path) {
    return static_cast<bool>(hosts::savePng(picture, path.string()));
}

void Showroom::tap(const engine::DisplayObject& object) {
    // The bounds are in stage coordinates and the host is tapped in pixels, so the centre is
    // scaled. On a stage 512 wide shown 1024 pixels wide, an object at x 100 with width 50 has its
    // centre at 125 and is tapped at 250.
    const engine::Rectangle bounds = object.getBounds(nullptr);
    const engine::Stage& stage = fendle::Context::stage();
    const engine::Point pixels = _host->size();
    _host->tap({(bounds.x + bounds.width / 2) * pixels.x / stage.stageWidth(),
                (bounds.y + bounds.height / 2) * pixels.y / stage.stageHeight()});
    // Lets the game run briefly, so that it can react to the tap before the caller looks at the
    // result.
    constexpr double TAP_SETTLES = 0.1;
    run(TAP_SETTLES);
}

} // namespace playtest

/*
 * Opens the parts of the game server and wires them to HTTP. `open` prepares the data folder,
 * loads secrets, rules and database, builds the service and the handlers that share it, then
 * registers the routes and binds the port; the first step that fails ends it with that failure.
 * After that `run` blocks while the HTTP library's worker threads call the lambdas registered in
 * `route`, and `stop` ends it from another thread. Those lambdas reach the shared parts through
 * `this`, so the server object must outlive `run`.
 */
#include "server/GameServer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iostream>
#include <thread>

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include "engine/data/FormEncoding.h"
#include "server/Endpoints.h"
#include "server/Gateway.h"
#include "server/HostingPage.h"
#include "server/SamplePictures.h"
#include "server/StaticSite.h"

namespace server {
namespace {

using engine::Failure;

constexpr const char* DATABASE_FILE = "server.sqlite";
// The age is one year in seconds, 365 * 24 * 3600, and `immutable` spares even the check on
// reload. It fits only addresses whose content stays the same.
constexpr const char* REVISION_CACHING = "public, max-age=31536000, immutable";
constexpr const char* NO_CACHING = "no-cache";
constexpr int NOT_MODIFIED = 304;
constexpr int BAD_REQUEST = 400;
constexpr int NOT_FOUND = 404;
constexpr int TOO_LARGE = 413;
constexpr int SERVER_ERROR = 500;
constexpr time_t KEEP_ALIVE_SECONDS = 5;
constexpr std::size_t KEEP_ALIVE_REQUESTS = 100000;

/// The HTTP library listens with a queue of five connections, which a hundred players who come
/// at once overflow; the listening socket of the port is found and given the system's longest.
void widenBacklog(int port) {
    std::error_code error;
    // This folder names each open descriptor of the process by its number. Where it cannot be
    // opened, the error code keeps the iterator from throwing, the loop has nothing to visit and
    // the queue stays as it was.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        int listening = 0;
        socklen_t size = sizeof listening;
        sockaddr_storage address{};
        socklen_t addressSize = sizeof address;
        // Only a socket in the listening state reports SO_ACCEPTCONN, so client connections are
        // passed over; on a plain file the call itself fails.
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressSize) != 0) {
            continue;
        }
        // The port's place depends on the address family, and it is stored in network byte order:
        // the bytes 0x1f 0x68 become 8040.
        const int bound = address.ss_family == AF_INET6
                              ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                              : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
        // Calling `listen` again on a socket that already listens changes the length of its queue
        // and leaves its connections alone.
        if (bound == port) {
            ::listen(fd, SOMAXCONN);
        }
    }
}

double systemMilliseconds() {
    using namespace std::chrono;
    return static_cast<double>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// The description goes into the JSON as it stands, so it must hold no quote, backslash or control
// character. The callers here pass fixed texts.
void writeError(httplib::Response& response, int status, const std::string& description) {
    response.status = status;
    response.set_content(
        R"({"status":"error","code":"badRequest","description":")" + description + "\"}",
        "application/json");
}

engine::Status prepareFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that exists already is no error, so a later start with the same folder passes too.
    std::filesystem::create_directories(folder, error);
    if (error) {
        return Failure{.kind = Failure::Kind::Refused,
                       .message = "cannot make the data folder " + folder.string()};
    }
    // The folder holds the keys and the players' digests: its owner alone goes in.
    ::chmod(folder.c_str(), 0700);
    return {};
}

} // namespace

engine::Result<std::unique_ptr<GameServer>> GameServer::open(ServerOptions options) {
    // The defaults come first because an empty std::function throws when it is called, and both
    // the service and the sample friends below use the clock.
    if (!options.clock) {
        options.clock = systemMilliseconds;
    }
    if (!options.log) {
        options.log = [](const std::string& line) { std::cerr << line << '\n'; };
    }
    // The folder has to exist before the secrets and the database are opened, as both are kept in
    // it.
    if (auto made = prepareFolder(options.dataFolder); !made) {
        return made.failure();
    }
    auto secrets = Secrets::load(options.dataFolder);
    if (!secrets) {
        return secrets.failure();
    }
    auto rules = GameRules::load(options.gameDataFile);
    if (!rules) {
        return rules.failure();
    }
    auto database = Database::open(options.dataFolder / DATABASE_FILE);
    if (!database) {
        return database.failure();
    }
    // The constructor is private, which std::make_unique cannot reach; a member function may call
    // `new` itself.
    std::unique_ptr<GameServer> server(new GameServer());
    // The service takes over the database, secrets and rules, and the locals are spent afterwards.
    // The clock and the log are passed as copies, since `options` is still read below.
    server->_service = std::make_unique<GameService>(std::move(*database), std::move(*secrets),
                                                     std::move(*rules), options.clock, options.log);
    if (options.sampleFriends) {
        server->_service->transaction(
            [&](Accounts& accounts) { accounts.addSampleFriends(options.clock()); });
    }
    // Members are destroyed in reverse order of declaration, so `_http` and these handlers go
    // before the service that they are given here.
    server->_gateway = std::make_unique<Gateway>(*server->_service);
    server->_endpoints =
        std::make_unique<Endpoints>(*server->_service, options.dataRevision, options.deal);
    server->_site = std::make_unique<StaticSite>(options.siteFolder);
    server->_page = std::make_unique<HostingPage>(*server->_service, options.deal);
    // The options are moved only after their last use as a local; `bind` and `address` read them
    // from the member.
    server->_options = std::move(options);
    server->route();
    if (!server->bind()) {
        return Failure{.kind = Failure::Kind::Refused,
                       .message = "cannot listen at " + server->_options.listenAddress + " port " +
                                  std::to_string(server->_options.port)};
    }
    return server;
}

// The header only declares the held types, and unique_ptr needs them complete to delete them, so
// the destructor has to be defined here.
GameServer::~GameServer() = default;

std::string GameServer::address() const {
    // This is the port that was bound, which differs from the one in the options when that is 0.
    return "http://" + _options.listenAddress + ":" + std::to_string(_port);
}

std::string GameServer::baseOf(const httplib::Request& request) const {
    const std::string host = request.get_header_value("Host");
    const bool plain = std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' ||
               c == '[' || c == ']';
    });
    return host.empty() || !plain ? address() : "http://" + host;
}

void GameServer::route() {
    _http = std::make_unique<httplib::Server>();
    // A connection occupies one worker for as long as it is kept alive, so the pool's size bounds
    // how many are served at once. The keep-alive timeout below gives the worker of an idle
    // connection back. The library deletes the queue.
    _http->new_task_queue = [] { return new httplib::ThreadPool(THREADS); };
    _http->set_payload_max_length(MAX_BODY);
    _http->set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    _http->set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    // An answer goes out as headers and body in two writes; without this the second waits for
    // the client's delayed acknowledgement of the first.
    _http->set_socket_options([](int socket) {
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    });

    // A pattern has to match the whole path, so this takes "/api" alone and leaves "/api/..." to
    // the routes below.
    _http->Post(API_PATH, [this](const httplib::Request& request, httplib::Response& response) {
        const std::string answer = _gateway->answer(request.body);
        if (answer.empty()) {
            return writeError(response, BAD_REQUEST, "the body is no AMF remoting packet");
        }
        response.set_content(answer, Gateway::CONTENT_TYPE);
    });
    // The two routes below capture this lambda by copy, because the local is gone once `route`
    // returns while the routes live on.
    const auto endpoint = [this](const httplib::Request& request, const std::string& body,
                                 httplib::Response& response) {
        // Only the prefix is cut and the slash stays: "/api/promotions" becomes "/promotions".
        const std::string path = request.path.substr(std::string_view(API_PATH).size());
        const std::string base = baseOf(request);
        engine::Value form = engine::FormEncoding::decode(body);
        // The hosting page's script signs its requests with the visitor's cookie.
        if (!form.has("userId")) {
            // A form that names its own user is taken as it stands. Otherwise the signed members
            // are set after those of the body, and without a usable cookie the form goes on
            // unsigned.
            if (auto signedForm = _page->signedForm(request.get_header_value("Cookie"))) {
                for (const auto& [name, value] : signedForm->members()) {
                    form.set(name, value);
                }
            }
        }
        const EndpointAnswer answer = _endpoints->answer(path, form, base);
        response.status = answer.status;
        response.set_content(answer.body, answer.contentType);
    };
    // The forms are read here rather than by the HTTP library, which refuses any form longer than
    // a few kilobytes: a batch of statistics is often longer.
    _http->Post(R"(/api/.+)",
                [endpoint](const httplib::Request& request, httplib::Response& response,
                           const httplib::ContentReader& content) {
                    std::string body;
                    const bool read = content([&body](const char* data, std::size_t size) {
                        body.append(data, size);
                        // Returning false stops the reading, so a body beyond MAX_BODY, 1048576
                        // bytes, is held only up to the chunk that crossed the limit.
                        return body.size() <= MAX_BODY;
                    });
                    if (!read) {
                        return writeError(response, TOO_LARGE, "the request is too large");
                    }
                    endpoint(request, body, response);
                });
    // GET routes are tried in the order they are registered, so this one and those after it must
    // stay ahead of the catch-all "/.*", which would look for their paths among the site's files.
    _http->Get(R"(/api/(promotions|livesPromotion))",
               [endpoint](const httplib::Request& request, httplib::Response& response) {
                   endpoint(request, "", response);
               });
    _http->Get(HostingPage::SCRIPT_PATH, [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Cache-Control", NO_CACHING);
        response.set_content(HostingPage::script(), "application/javascript");
    });
    _http->Get(
        R"(/(index\.html)?)", [this](const httplib::Request& request, httplib::Response& response) {
            // The page is asked for uncompressed, since `visit` builds its answer from the text.
            auto file = _site->file("/", false);
            if (!file) {
                return writeError(response, NOT_FOUND, "no web game is served here");
            }
            const HostingPage::Visit visit = _page->visit(
                file->body, request.get_header_value("Cookie"), baseOf(request), _site->revision());
            // The page carries the visitor's credentials: it is never kept by any cache.
            response.set_header("Cache-Control", "no-store");
            response.set_header("Set-Cookie", visit.cookie);
            response.set_content(visit.page, file->contentType);
        });
    // The pattern admits only letters, digits and underscores as the name, so no slash or dot
    // reaches the lookup.
    _http->Get(R"(/promotions/(\w+)\.png)",
               [](const httplib::Request& request, httplib::Response& response) {
                   auto picture = SamplePictures::png(request.matches[1]);
                   if (!picture) {
                       return writeError(response, NOT_FOUND, "no such sample game");
                   }
                   response.set_header("Cache-Control", REVISION_CACHING);
                   response.set_content(*picture, "image/png");
               });
    _http->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        const bool gzip =
            request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
        auto file = _site->file(request.path, gzip);
        if (!file) {
            return writeError(response, NOT_FOUND, "no such file");
        }
        response.set_header("Cache-Control",
                            request.has_param("rev") ? REVISION_CACHING : NO_CACHING);
        // A file asked for without a revision is checked again at each use: unchanged, it is
        // not sent again.
        response.set_header("ETag", file->tag);
        // The same address answers with gzip or plain content, and this makes caches keep the two
        // apart.
        response.set_header("Vary", "Accept-Encoding");
        // The tag has to equal the header exactly; anything else, such as a list of tags, gets the
        // whole file. The headers set above go out with the 304 as well, which has no body.
        if (request.get_header_value("If-None-Match") == file->tag) {
            response.status = NOT_MODIFIED;
            return;
        }
        if (file->compressed) {
            response.set_header("Content-Encoding", "gzip");
        }
        response.set_content(file->body, file->contentType);
    });
    // The library calls this for every answer with an error status. It gives a body to the
    // refusals that the library makes itself when a payload passes the limit; answers with other
    // statuses keep the body they have.
    _http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.status == TOO_LARGE) {
            writeError(response, TOO_LARGE, "the request is too large");
        }
    });
    // Whatever a handler throws ends here, such as a database failure that the service passes on.
    // The client gets a fixed text and the log gets the path.
    _http->set_exception_handler([this](const httplib::Request& request,
                                        httplib::Response& response, const std::exception_ptr&) {
        _service->log("failed to answer " + request.path);
        writeError(response, SERVER_ERROR, "the server could not answer");
    });
}

bool GameServer::bind() {
    // With port 0 the system picks a free port and the library returns it, or -1 on failure. The
    // other branch turns its false into the same -1, so one test serves both.
    if (_options.port == 0) {
        _port = _http->bind_to_any_port(_options.listenAddress);
    } else {
        _port = _http->bind_to_port(_options.listenAddress, _options.port) ? _options.port : -1;
    }
    if (_port > 0) {
        // The library's bind calls also start to listen, so the socket can be found from here on,
        // before the first client is served.
        widenBacklog(_port);
    }
    return _port > 0;
}

// Blocks until listening ends. The flag is set even when no port was bound, so that a `stop`
// waiting for the start is released.
void GameServer::run() {
    if (_port > 0) {
        _http->listen_after_bind();
    }
    _finished = true;
}

// This needs a `run` that is under way, about to begin or already over: the wait ends only when
// the library is running or `run` has returned.
void GameServer::stop() {
    // A stop that comes before the server has begun to listen would otherwise be lost.
    while (!_http->is_running() && !_finished) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    _http->stop();
}

} // namespace server

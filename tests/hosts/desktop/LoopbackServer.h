/*
 * Answers HTTP requests on a loopback port chosen by the system, so that tests can talk to a real
 * server within their own process. The constructor opens the port and starts an accepting thread,
 * which gives every connection a thread of its own. That thread reads one request, passes it to
 * the handler, sends the returned text and closes. Handlers can therefore run at the same time,
 * and what they share must allow it.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hosts {

/// A tiny HTTP listener on 127.0.0.1 for tests: one thread a connection, one answer each.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string head;
        std::string body;
    };
    /// Gives the whole answer, status line and all.
    using Handler = std::function<std::string(const Request&)>;

    explicit LoopbackServer(Handler handler) : _handler(std::move(handler)) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one; `getsockname` reads it back
        // below.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(_listener, 16);
        socklen_t length = sizeof(address);
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started last, when the listener and the port are set and all members exist, since the
        // thread uses them at once.
        _acceptor = std::thread([this] { acceptAll(); });
    }

    ~LoopbackServer() {
        // The shutdown wakes the accepting thread out of `accept`. It is joined before the
        // connections, so that the list cannot grow while it is walked. Joining those waits for
        // handlers that still run.
        _isStopping = true;
        ::shutdown(_listener, SHUT_RDWR);
        ::close(_listener);
        _acceptor.join();
        std::lock_guard lock(_mutex);
        for (auto& connection : _connections) {
            connection.join();
        }
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    static std::string answer(int status, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) +
               " Test\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void acceptAll() {
        while (!_isStopping) {
            const int connection = ::accept(_listener, nullptr, nullptr);
            if (connection < 0) {
                return;
            }
            std::lock_guard lock(_mutex);
            _connections.emplace_back([this, connection] { serve(connection); });
        }
    }

    void serve(int connection) {
        std::string received;
        char buffer[4096];
        std::size_t headEnd = std::string::npos;
        std::size_t wanted = 0;
        // Reads until the head and the announced body are in; 4 is the length of the blank line's
        // `\r\n\r\n`. While no head end is found the first test decides alone, so nothing is added
        // to `npos`.
        while (headEnd == std::string::npos || received.size() < headEnd + 4 + wanted) {
            const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
            if (count <= 0) {
                ::close(connection);
                return;
            }
            received.append(buffer, static_cast<std::size_t>(count));
            headEnd = received.find("\r\n\r\n");
            const auto length = received.find("Content-Length: ");
            // Only a match before the end of the head is a header; the same words in a body are
            // ignored. Without the header no body is awaited.
            if (length != std::string::npos && length < headEnd) {
                wanted = std::stoul(received.substr(length + 16));
            }
        }
        Request request;
        request.head = received.substr(0, headEnd);
        request.body = received.substr(headEnd + 4);
        const auto firstSpace = request.head.find(' ');
        request.method = request.head.substr(0, firstSpace);
        // In `POST /form HTTP/1.1` the spaces are at 4 and 10, so 10 - 4 - 1 = 5 characters from 5
        // on give `/form`.
        request.path = request.head.substr(firstSpace + 1,
                                           request.head.find(' ', firstSpace + 1) - firstSpace - 1);
        const std::string reply = _handler(request);
        ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(connection);
    }

    Handler _handler;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _isStopping = false;
    std::thread _acceptor;
    std::mutex _mutex;
    std::vector<std::thread> _connections;
};

} // namespace hosts

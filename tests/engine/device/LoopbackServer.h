/*
 * Runs a small threaded server for HTTP client tests. The constructor binds the socket and starts
 * one accepting thread, which gives each connection a thread of its own that reads one request,
 * calls the handler and closes. `_stopping` is shared by them all: the destructor sets it and then
 * joins the threads, so a handler that stalls has to watch it. When connections overlap, the
 * handler runs on several threads at once, so what it captures must bear that.
 */
#pragma once

#include "TestCertificate.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Engine::Testing {

/// An HTTP server on 127.0.0.1 that hands each request's raw bytes to a handler, which answers with raw bytes: the
/// test sees exactly what went over the wire and can misbehave on purpose. Given a certificate, it speaks TLS.
class LoopbackServer final {
public:
    // Valid only during the handler's call: `send` refers to locals of `Serve`, and `stopping` to
    // the server's own flag.
    struct Exchange {
        std::string request; ///< head and body, as received
        std::function<void(std::string_view)> send;
        const std::atomic<bool>& stopping;
    };
    using Handler = std::function<void(Exchange&)>;

    explicit LoopbackServer(Handler handler, const TestCertificate* certificate = nullptr)
        : _handler(std::move(handler))
    {
        if (certificate) {
            _tls = SSL_CTX_new(TLS_server_method());
            if (!_tls || SSL_CTX_use_certificate(_tls, certificate->Certificate()) != 1
                || SSL_CTX_use_PrivateKey(_tls, certificate->Key()) != 1)
                throw std::runtime_error("cannot set up the test TLS server");
        }
        _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed port lets the system choose a free one, so servers can run side by side;
        // getsockname then reads back which it was.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(_listener, 32) != 0
            || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on loopback");
        _port = ntohs(address.sin_port);
        // Started last: the threads use `_listener` and `_tls`, which must be set by then.
        _acceptor = std::thread([this] { AcceptLoop(); });
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer()
    {
        // The order matters: the flag ends the loops, the acceptor is joined before `_workers` is
        // walked because it alone adds to it, and the TLS context goes once no worker uses it.
        _stopping = true;
        ::shutdown(_listener, SHUT_RDWR);
        _acceptor.join();
        ::close(_listener);
        for (auto& worker : _workers)
            worker.join();
        SSL_CTX_free(_tls);
    }

    std::string Url(std::string_view path = "/", std::string_view host = "127.0.0.1") const
    {
        return std::string(_tls ? "https://" : "http://") + std::string(host) + ":" + std::to_string(_port)
            + std::string(path);
    }
    int Connections() const { return _connections; }

    /// Lets a handler stall until the test ends, as a server that never answers.
    static void StallUntilStopped(const std::atomic<bool>& stopping)
    {
        while (!stopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

private:
    void AcceptLoop()
    {
        while (!_stopping) {
            // Waits 20 ms at most, so the flag is looked at again even when nobody connects.
            pollfd waiting { _listener, POLLIN, 0 };
            if (::poll(&waiting, 1, 20) <= 0)
                continue;
            const int connection = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            // Counted before the TLS handshake, so a connection whose client refuses the
            // certificate counts too.
            ++_connections;
            std::lock_guard lock(_lock);
            _workers.emplace_back([this, connection] { Serve(connection); });
        }
    }

    void Serve(int connection)
    {
        SSL* tls = nullptr;
        if (_tls) {
            tls = SSL_new(_tls);
            SSL_set_fd(tls, connection);
            if (SSL_accept(tls) != 1) { // the client refused the certificate
                SSL_free(tls);
                ::close(connection);
                return;
            }
        }
        const auto receive = [&](char* buffer, int size) {
            return tls ? SSL_read(tls, buffer, size) : static_cast<int>(::recv(connection, buffer, size, 0));
        };
        std::string request;
        char buffer[4096];
        // npos stands for a head that has not fully arrived.
        std::size_t expected = std::string::npos;
        while (expected == std::string::npos || request.size() < expected) {
            pollfd waiting { connection, POLLIN, 0 };
            // Bytes OpenSSL has already decrypted no longer show on the socket, so polling then
            // would wait for data that is here. Two seconds of silence end the reading, and the
            // handler gets what came so far.
            if (_stopping || ((!tls || SSL_pending(tls) == 0) && ::poll(&waiting, 1, 2000) <= 0))
                break;
            const auto count = receive(buffer, sizeof buffer);
            if (count <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(count));
            const auto headEnd = request.find("\r\n\r\n");
            if (expected == std::string::npos && headEnd != std::string::npos) {
                std::size_t bodyLength = 0;
                if (const auto at = request.find("Content-Length: "); at != std::string::npos && at < headEnd)
                    bodyLength = std::stoul(request.substr(at + 16));
                // With the lines `POST / HTTP/1.1` and `Content-Length: 2` and the body `{}`, the
                // head ends at 34, so 34 + 4 + 2 = 40 bytes are awaited.
                expected = headEnd + 4 + bodyLength;
            }
        }
        Exchange exchange { request,
            [&](std::string_view bytes) {
                if (tls)
                    SSL_write(tls, bytes.data(), static_cast<int>(bytes.size()));
                else
                    ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            },
            _stopping };
        _handler(exchange);
        if (tls) {
            SSL_shutdown(tls);
            SSL_free(tls);
        }
        ::close(connection);
    }

    Handler _handler;
    SSL_CTX* _tls = nullptr;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping = false;
    std::atomic<int> _connections = 0;
    std::thread _acceptor;
    std::mutex _lock;
    std::vector<std::thread> _workers;
};

/// A whole answer with the given status, extra header lines and body.
inline std::string HttpAnswer(int status, std::string_view headers, std::string_view body)
{
    // Each line in `headers` must bring its own line end, as the text goes in as it stands. The
    // body `echo:{}` gives `Content-Length: 7`.
    return "HTTP/1.1 " + std::to_string(status) + " Status\r\n" + std::string(headers)
        + "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + std::string(body);
}

} // namespace Engine::Testing

/*
 * Forwards datagrams between a client and the server through two sockets, one facing each side,
 * and holds them back in a queue ordered by due time. One thread does all the work: it reads both
 * sockets, drops or schedules what arrived, then sends whatever is due out of the opposite socket.
 * The client connects to `Port()` instead of the server's port. Other threads reach into the
 * running shim only through the two atomic flags.
 */
#pragma once

// A UDP relay on loopback that stands between one client and the server and makes the link bad: a fixed delay,
// random jitter (which reorders), random loss, or nothing at all once cut.

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <queue>
#include <random>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace OnlineTest {

// Applies to each direction separately, so a delay of 0.05 adds about 0.1 s to a round trip.
// Jitter goes both ways: 0.05 with a jitter of 0.02 gives 0.03 to 0.07 s. `Loss` is a probability
// from 0 to 1 for each datagram.
struct LinkQuality {
    double DelaySeconds = 0;
    double JitterSeconds = 0;
    double Loss = 0;
};

class OnlineLinkShim {
public:
    OnlineLinkShim(uint16_t serverPort, LinkQuality quality, uint32_t seed)
        : _quality(quality)
        , _random(seed)
    {
        _down = Bind();
        _up = Bind();
        _server.sin_family = AF_INET;
        _server.sin_port = htons(serverPort);
        _server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sockaddr_in bound {};
        socklen_t length = sizeof(bound);
        // The socket was bound to port 0, so the system chose the port and it has to be asked for.
        getsockname(_down, reinterpret_cast<sockaddr*>(&bound), &length);
        _port = ntohs(bound.sin_port);
        // Started last, since `Run` uses the sockets and the server address at once.
        _thread = std::thread([this] { Run(); });
    }
    ~OnlineLinkShim()
    {
        // The thread must have ended before the sockets close, or it would go on polling closed
        // descriptors. It checks the flag each round and waits at most 1 ms in `poll`, so the join
        // is short.
        _stop = true;
        _thread.join();
        close(_down);
        close(_up);
    }

    uint16_t Port() const { return _port; }
    /// Drops everything from now on, both ways, as a killed process would.
    void Cut() { _cut = true; }

private:
    struct Datagram {
        std::chrono::steady_clock::time_point Due;
        bool ToServer;
        std::vector<char> Bytes;
        // With `std::greater` this puts the earliest due time on top of the queue.
        bool operator>(const Datagram& other) const { return Due > other.Due; }
    };

    static int Bind()
    {
        // Non-blocking is required: `Receive` reads until nothing is left and would otherwise hang
        // there, stalling the other direction.
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            throw std::runtime_error("the link shim cannot bind");
        return fd;
    }

    void Receive(int fd, bool toServer)
    {
        char buffer[65536];
        sockaddr_in from {};
        socklen_t length = sizeof(from);
        while (true) {
            const ssize_t size = recvfrom(fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (size < 0)
                return;
            if (toServer) {
                // The client's address is known only from what it sends, so replies go to the
                // latest sender. It is noted even when the datagram itself is then dropped.
                _client = from;
                _hasClient = true;
            }
            // A loss of 0 drops nothing, because the draw is never below 0.
            if (_cut || std::uniform_real_distribution<double>(0, 1)(_random) < _quality.Loss)
                continue;
            const double jitter = std::uniform_real_distribution<double>(-1, 1)(_random) * _quality.JitterSeconds;
            // Jitter larger than the delay could put the due time in the past, so the wait is held
            // at zero or more.
            const auto due = std::chrono::steady_clock::now()
                + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(std::max(0.0, _quality.DelaySeconds + jitter)));
            _queue.push({ due, toServer, std::vector<char>(buffer, buffer + size) });
        }
    }

    void Run()
    {
        while (!_stop) {
            pollfd fds[2] = { { _down, POLLIN, 0 }, { _up, POLLIN, 0 } };
            // The 1 ms limit keeps the loop turning when nothing arrives, so queued datagrams
            // still leave on time.
            poll(fds, 2, 1);
            Receive(_down, true);
            Receive(_up, false);
            const auto now = std::chrono::steady_clock::now();
            while (!_queue.empty() && _queue.top().Due <= now) {
                const auto& datagram = _queue.top();
                // Checked again here so that a cut also discards datagrams that were queued before
                // it.
                if (!_cut) {
                    if (datagram.ToServer)
                        sendto(_up, datagram.Bytes.data(), datagram.Bytes.size(), 0,
                            reinterpret_cast<const sockaddr*>(&_server), sizeof(_server));
                    else if (_hasClient)
                        sendto(_down, datagram.Bytes.data(), datagram.Bytes.size(), 0,
                            reinterpret_cast<const sockaddr*>(&_client), sizeof(_client));
                }
                // Only after sending, as `datagram` refers to the element being removed.
                _queue.pop();
            }
        }
    }

    LinkQuality _quality;
    std::mt19937 _random;
    int _down = -1;
    int _up = -1;
    uint16_t _port = 0;
    sockaddr_in _server {};
    sockaddr_in _client {};
    bool _hasClient = false;
    std::atomic<bool> _cut = false;
    std::atomic<bool> _stop = false;
    std::priority_queue<Datagram, std::vector<Datagram>, std::greater<>> _queue;
    std::thread _thread;
};

} // namespace OnlineTest

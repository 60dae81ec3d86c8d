#include "relay/RelayClient.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/device/Guid.h"
#include "engine/device/NetworkStatus.h"
#include "engine/device/SecureRandom.h"
#include "relay/TransportTimer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <deque>
#include <enet/enet.h>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace Relay {

namespace {
constexpr const char* Tag = "Relay";
/// What arrives while nobody services the client is kept up to this much; past it the connection is dropped.
constexpr size_t MaxBufferedBytes = 256 * 1024 * 1024;
constexpr uint32_t LinkTimeoutMinimumMs = 5000;
constexpr uint32_t LinkTimeoutMaximumMs = 15000;
/// A disconnect that the relay does not acknowledge within this many seconds ends without it.
constexpr double DisconnectGraceSeconds = 1.0;
} // namespace

namespace Detail {

/// The part of a client that the network thread works on. Everything below the mutex is shared.
struct Link {
    enum class InboundKind { Connected, Message, Disconnected };
    struct Inbound {
        InboundKind Kind;
        std::vector<std::byte> Bytes;
        uint32_t Data = 0;
    };

    // Network thread only.
    ENetHost* Host = nullptr;
    ENetPeer* Peer = nullptr;
    bool Connected = false;
    bool Finished = false;
    double DisconnectStarted = 0;

    std::mutex Mutex;
    std::deque<std::vector<std::byte>> Outgoing;
    std::deque<Inbound> Incoming;
    size_t IncomingBytes = 0;
    bool DisconnectRequested = false;
    uint32_t DisconnectCauseCode = 0;
    bool Released = false; // the client is gone; close and forget
    /// The device lost its network: the link ends at once without a word to the relay, whose packets no longer
    /// arrive, as a phone's does when it goes into flight mode.
    bool Severed = false;
    std::atomic<uint32_t> RoundTrip = 0;
    std::atomic<uint64_t> Received = 0;

    /// The port the link sends from, as the relay sees it; set before the link is shared.
    uint16_t Port = 0;
    /// Messages handed to the link to send, and messages that came in, whole. A message is counted as come in only once
    /// it waits in `Incoming`: whoever sees the count reach a number finds that many messages for the next `Service`.
    std::atomic<uint64_t> MessagesQueued = 0;
    std::atomic<uint64_t> MessagesArrived = 0;
    /// The link has ended, or is ending without a word more to the relay.
    std::atomic<bool> Ended = false;
};

namespace {

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

/// A wait for `poll`, in milliseconds; `Forever` waits for a datagram or a wake alone.
constexpr int Forever = -1;

int Sooner(int a, int b)
{
    if (a == Forever)
        return b;
    if (b == Forever)
        return a;
    return std::min(a, b);
}

/// Services every client link of the process on one thread, which sleeps until there is work: a datagram on a link's
/// socket, a wake from the main thread (something to send, a disconnect, a new link, the end), or the moment the
/// transport must act by itself (a resend, a ping, a time-out, its bandwidth throttle).
class Network {
public:
    static Network& Get()
    {
        static Network network;
        return network;
    }

    Network()
    {
        int ends[2];
        if (pipe(ends) != 0) {
            Engine::Log::Error(Tag, "no wake pipe for the relay client's network; it looks every millisecond");
            return;
        }
        for (const int end : ends) {
            fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
            fcntl(end, F_SETFD, FD_CLOEXEC);
        }
        _wakeRead = ends[0];
        _wakeWrite = ends[1];
    }

    /// Hands the link to the network thread, started with the first link; false when it cannot start, and the link
    /// stays the caller's.
    bool Add(const std::shared_ptr<Link>& link)
    {
        {
            std::lock_guard lock(_mutex);
            if (!_thread.joinable()) {
                try {
                    _thread = std::thread([this] { Run(); });
                } catch (const std::system_error& error) {
                    Engine::Log::Warning(Tag, "the relay client's network thread cannot start: {}", error.what());
                    return false;
                }
                pthread_setname_np(_thread.native_handle(), "relay-client");
            }
            _links.push_back(link);
        }
        Wake();
        return true;
    }

    std::vector<LinkTally> Tallies()
    {
        std::vector<LinkTally> tallies;
        std::lock_guard lock(_mutex);
        for (const auto& link : _links)
            if (!link->Ended)
                tallies.push_back({ link->Port, link->MessagesQueued.load(), link->MessagesArrived.load() });
        return tallies;
    }

    /// Makes the network thread look at its links now. Call it after changing what a link shares.
    void Wake()
    {
        // One byte in the pipe stands for every wake until the loop has read it.
        if (_wakeWrite < 0 || _wakePending.exchange(true))
            return;
        const char signal = 0;
        while (write(_wakeWrite, &signal, 1) < 0 && errno == EINTR) { }
    }

    ~Network()
    {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        Wake();
        if (_thread.joinable())
            _thread.join();
        for (auto& link : _links)
            if (link->Host)
                enet_host_destroy(link->Host);
        for (const int end : { _wakeRead, _wakeWrite })
            if (end >= 0)
                close(end);
    }

private:
    void Run()
    {
        std::vector<std::shared_ptr<Link>> links;
        std::vector<pollfd> waits;
        while (true) {
            {
                std::lock_guard lock(_mutex);
                if (_stop)
                    return;
                links = _links;
            }
            bool again = false;
            for (const auto& link : links)
                again |= Pump(*link);
            {
                std::lock_guard lock(_mutex);
                std::erase_if(_links, [](const std::shared_ptr<Link>& link) {
                    if (!link->Finished)
                        return false;
                    if (link->Host)
                        enet_host_destroy(link->Host);
                    link->Host = nullptr;
                    return true;
                });
            }
            int timeout = again ? 0 : Forever;
            waits.clear();
            waits.push_back({ _wakeRead, POLLIN, 0 });
            for (const auto& link : links)
                if (link->Host) {
                    waits.push_back({ link->Host->socket, POLLIN, 0 });
                    timeout = Sooner(timeout, MillisecondsToNextTimer(*link));
                }
            if (_wakeRead < 0)
                timeout = Sooner(timeout, 1);
            Wait(waits, timeout);
        }
    }

    /// Sleeps until a socket or the wake pipe is readable or the time is up.
    void Wait(std::vector<pollfd>& waits, int timeout)
    {
        if (poll(waits.data(), waits.size(), timeout) <= 0 || !(waits[0].revents & POLLIN))
            return;
        // Emptied before the wake is taken back, so that a wake made meanwhile writes again or is seen by the next
        // pump: either way none is lost.
        char drain[64];
        while (read(_wakeRead, drain, sizeof drain) > 0) { }
        _wakePending.exchange(false);
    }

    /// The time until this link must be pumped even if nothing arrives and nobody wakes the loop.
    static int MillisecondsToNextTimer(const Link& link)
    {
        if (link.Finished)
            return Forever;
        int timeout = MillisecondsToTransportTimer(*link.Host);
        if (link.DisconnectStarted > 0) {
            const double graceLeft = link.DisconnectStarted + DisconnectGraceSeconds - Now();
            timeout = Sooner(timeout, std::max(1, int(std::ceil(graceLeft * 1000))));
        }
        return timeout;
    }

    static void Push(Link& link, Link::Inbound inbound)
    {
        std::lock_guard lock(link.Mutex);
        link.IncomingBytes += inbound.Bytes.size();
        link.Incoming.push_back(std::move(inbound));
    }

    /// Sends what is queued, starts a disconnect that was asked for and services the transport. True when the link
    /// wants another pump at once: it has just connected, so what was queued meanwhile may go, or what arrived has
    /// overflowed the buffer, which disconnects it.
    bool Pump(Link& link)
    {
        if (link.Finished || !link.Host)
            return false;
        const bool wasConnected = link.Connected;
        std::deque<std::vector<std::byte>> outgoing;
        bool disconnect = false;
        bool released = false;
        uint32_t cause = 0;
        bool overflow = false;
        bool severed = false;
        {
            std::lock_guard lock(link.Mutex);
            if (link.Connected)
                outgoing.swap(link.Outgoing);
            disconnect = link.DisconnectRequested;
            cause = link.DisconnectCauseCode;
            released = link.Released;
            overflow = link.IncomingBytes > MaxBufferedBytes;
            severed = link.Severed;
        }
        if (severed) {
            enet_peer_reset(link.Peer);
            Finish(link, uint32_t(DisconnectCause::ClientTimeout));
            return false;
        }
        if (overflow && !disconnect) {
            disconnect = true;
            cause = uint32_t(DisconnectCause::Exception);
            std::lock_guard lock(link.Mutex);
            link.DisconnectRequested = true;
            link.DisconnectCauseCode = cause;
        }
        for (auto& bytes : outgoing) {
            ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
            if (enet_peer_send(link.Peer, 0, packet) != 0)
                enet_packet_destroy(packet);
        }
        if ((disconnect || released) && link.DisconnectStarted == 0) {
            link.DisconnectStarted = Now();
            if (link.Connected) {
                enet_peer_disconnect_later(link.Peer, cause);
            } else {
                enet_peer_reset(link.Peer);
                Finish(link, cause);
                return false;
            }
        }
        if (link.DisconnectStarted > 0 && Now() - link.DisconnectStarted > DisconnectGraceSeconds) {
            enet_peer_reset(link.Peer);
            Finish(link, cause);
            return false;
        }
        ENetEvent event;
        while (!link.Finished && enet_host_service(link.Host, &event, 0) > 0) {
            switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                link.Connected = true;
                enet_peer_timeout(link.Peer, 0, LinkTimeoutMinimumMs, LinkTimeoutMaximumMs);
                Push(link, { Link::InboundKind::Connected, {}, 0 });
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                Push(link,
                    { Link::InboundKind::Message,
                        std::vector<std::byte>(reinterpret_cast<const std::byte*>(event.packet->data),
                            reinterpret_cast<const std::byte*>(event.packet->data) + event.packet->dataLength),
                        0 });
                ++link.MessagesArrived; // only now: a relay settling with the link may read the count at any moment
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                Finish(link, link.DisconnectStarted > 0 ? cause : event.data);
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
            }
        }
        if (link.Peer)
            link.RoundTrip = link.Peer->roundTripTime;
        // Datagram bytes, transport headers and acknowledgements included.
        link.Received += link.Host->totalReceivedData;
        link.Host->totalReceivedData = 0;
        enet_host_flush(link.Host);
        std::lock_guard lock(link.Mutex);
        return !link.Finished && ((link.Connected && !wasConnected) || link.IncomingBytes > MaxBufferedBytes);
    }

    void Finish(Link& link, uint32_t data)
    {
        link.Finished = true;
        link.Ended = true;
        link.Connected = false;
        Push(link, { Link::InboundKind::Disconnected, {}, data });
    }

    std::mutex _mutex;
    std::vector<std::shared_ptr<Link>> _links;
    std::thread _thread;
    bool _stop = false;
    int _wakeRead = -1;
    int _wakeWrite = -1;
    std::atomic<bool> _wakePending = false;
};

} // namespace
} // namespace Detail

namespace {

bool Fits(const Properties& properties)
{
    if (properties.size() > Limits::MaxProperties)
        return false;
    for (const auto& [key, value] : properties)
        if (!IsValidKey(key) || !IsValidValue(value))
            return false;
    return true;
}

/// What the relay would refuse as garbage is refused here, so that the connection survives a caller's mistake.
bool IsSendable(const ClientMessage& m)
{
    if (m.RoomName.size() > Limits::MaxNameBytes || !IsValidUtf8(m.RoomName))
        return false;
    const auto& o = m.Options;
    if (o.Plugin.size() > Limits::MaxNameBytes || o.LobbyProperties.size() > Limits::MaxLobbyKeys)
        return false;
    for (const auto& key : o.LobbyProperties)
        if (!IsValidKey(key))
            return false;
    return Fits(m.Changes) && Fits(m.Expected) && Fits(o.CustomProperties);
}

/// Every client of the process, for `AnyAwaitsAnswer`. Main thread only, as the clients are. Never freed: a client that
/// a static holds goes at the process's end, after statics made later than it.
std::vector<const RelayClient*>& LiveClients()
{
    static auto* clients = new std::vector<const RelayClient*>();
    return *clients;
}

/// The number of an answer awaited, for `OldestAwaitedAnswer`; main thread only.
uint64_t NextAnswer()
{
    static uint64_t last = 0;
    return ++last;
}

} // namespace

void OperationResult::ThrowIfFailed() const
{
    if (!Ok())
        throw RelayError(Code, Message);
}

RelayClient::RelayClient(ClientSettings settings)
    : _settings(std::move(settings))
{
    if (_settings.Region.empty())
        throw std::invalid_argument("a relay client needs a region");
    if (_settings.UserId.empty())
        _settings.UserId = Engine::Guid::New().ToString();
    LiveClients().push_back(this);
}

RelayClient::~RelayClient()
{
    std::erase(LiveClients(), this);
    if (_link) {
        std::lock_guard lock(_link->Mutex);
        _link->Released = true;
        if (!_link->DisconnectRequested) {
            _link->DisconnectRequested = true;
            _link->DisconnectCauseCode = uint32_t(DisconnectCause::DisconnectByClientLogic);
        }
    }
    if (_link)
        Detail::Network::Get().Wake();
}

Engine::Task<OperationResult> RelayClient::ConnectAsync(Engine::CancellationToken token)
{
    if (_state == State::Ready)
        return Engine::Task<OperationResult>::FromResult(OperationResult {});
    if (_state != State::Disconnected)
        return Engine::Task<OperationResult>::FromResult(
            OperationResult { ErrorCode::InvalidOperation, "already connecting" });
    // A device that has lost its connection reaches no relay, as it reaches no backend.
    if (Engine::NetworkStatus::Simulated() == Engine::Reachability::NotReachable)
        return Engine::Task<OperationResult>::FromResult(
            OperationResult { ErrorCode::NotConnected, "the device is offline" });
    static std::once_flag once;
    std::call_once(once, [] { enet_initialize(); });

    ENetAddress address {};
    if (enet_address_set_host(&address, _settings.Host.c_str()) != 0)
        return Engine::Task<OperationResult>::FromResult(
            OperationResult { ErrorCode::NotConnected, "unknown relay host '" + _settings.Host + "'" });
    address.port = _settings.Port;
    auto link = std::make_shared<Detail::Link>();
    // Bound at once rather than at the first datagram, so that the link knows its port from the start.
    ENetAddress local {};
    local.host = ENET_HOST_ANY;
    link->Host = enet_host_create(&local, 1, 1, 0, 0);
    if (!link->Host)
        return Engine::Task<OperationResult>::FromResult(
            OperationResult { ErrorCode::NotConnected, "no socket for the relay client" });
    link->Port = link->Host->address.port;
    link->Peer = enet_host_connect(link->Host, &address, 1, 0);
    if (!link->Peer) {
        enet_host_destroy(link->Host);
        return Engine::Task<OperationResult>::FromResult(
            OperationResult { ErrorCode::NotConnected, "the relay client cannot connect" });
    }
    if (!Detail::Network::Get().Add(link)) {
        enet_host_destroy(link->Host);
        return Engine::Task<OperationResult>::FromResult(
            OperationResult { ErrorCode::NotConnected, "the relay client's network cannot start" });
    }
    _link = link;
    _state = State::Connecting;
    _lastCause = DisconnectCause::None;
    _connect.emplace();
    _connectToken = token;
    _connectDeadline = Engine::Time::RealTime() + _settings.ConnectTimeoutSeconds;
    _connectAnswer = NextAnswer();
    return _connect->Task();
}

Engine::Task<OperationResult> RelayClient::Request(
    ClientMessage message, Engine::CancellationToken token, double timeout)
{
    if (_state != State::Ready)
        return Engine::Task<OperationResult>::FromResult(
            OperationResult { ErrorCode::NotConnected, "the relay client is not connected" });
    if (token.IsCancellationRequested())
        return Engine::Task<OperationResult>::FromCanceled();
    if (!IsSendable(message))
        return Engine::Task<OperationResult>::FromResult(
            OperationResult { ErrorCode::InvalidArguments, "a name, property or option is out of bounds" });
    message.RequestId = _nextRequest++;
    Pending pending;
    pending.Token = token;
    pending.Type = message.Type;
    pending.Deadline = Engine::Time::RealTime() + (timeout > 0 ? timeout : _settings.OperationTimeoutSeconds);
    pending.Answer = NextAnswer();
    auto task = pending.Source.Task();
    _pending.emplace(message.RequestId, std::move(pending));
    SendMessage(message);
    return task;
}

void RelayClient::SendMessage(const ClientMessage& message)
{
    if (_link)
        Queue(Encode(message));
}

void RelayClient::Queue(std::vector<std::byte> bytes)
{
    {
        std::lock_guard lock(_link->Mutex);
        _link->Outgoing.push_back(std::move(bytes));
    }
    ++_link->MessagesQueued;
    Detail::Network::Get().Wake();
}

Engine::Task<OperationResult> RelayClient::CreateRoomAsync(
    std::string name, RoomOptions options, Engine::CancellationToken token)
{
    ClientMessage message;
    message.Type = ClientMessageType::CreateRoom;
    message.RoomName = std::move(name);
    message.Options = std::move(options);
    return Request(std::move(message), token);
}

Engine::Task<OperationResult> RelayClient::JoinRoomAsync(std::string name, Engine::CancellationToken token)
{
    ClientMessage message;
    message.Type = ClientMessageType::JoinRoom;
    message.RoomName = std::move(name);
    return Request(std::move(message), token);
}

Engine::Task<OperationResult> RelayClient::JoinOrCreateRoomAsync(
    std::string name, RoomOptions options, Engine::CancellationToken token)
{
    ClientMessage message;
    message.Type = ClientMessageType::JoinRoom;
    message.RoomName = std::move(name);
    message.CreateIfMissing = true;
    message.Options = std::move(options);
    return Request(std::move(message), token);
}

Engine::Task<OperationResult> RelayClient::JoinRandomRoomAsync(JoinRandomArgs args, Engine::CancellationToken token)
{
    ClientMessage message;
    message.Type = ClientMessageType::JoinRandom;
    message.Expected = std::move(args.ExpectedProperties);
    message.ExpectedMaxPlayers = args.MaxPlayers;
    return Request(std::move(message), token);
}

Engine::Task<OperationResult> RelayClient::JoinRandomOrCreateRoomAsync(
    JoinRandomArgs args, RoomOptions options, Engine::CancellationToken token)
{
    ClientMessage message;
    message.Type = ClientMessageType::JoinRandom;
    message.Expected = std::move(args.ExpectedProperties);
    message.ExpectedMaxPlayers = args.MaxPlayers;
    message.CreateIfMissing = true;
    message.Options = std::move(options);
    return Request(std::move(message), token);
}

Engine::Task<OperationResult> RelayClient::RejoinRoomAsync(std::string name, Engine::CancellationToken token)
{
    ClientMessage message;
    message.Type = ClientMessageType::Rejoin;
    message.RoomName = std::move(name);
    return Request(std::move(message), token);
}

Engine::Task<OperationResult> RelayClient::LeaveRoomAsync(
    bool becomeInactive, Engine::CancellationToken token, double timeoutSeconds)
{
    ClientMessage message;
    message.Type = ClientMessageType::LeaveRoom;
    message.BecomeInactive = becomeInactive;
    return Request(std::move(message), token, timeoutSeconds);
}

Engine::Task<OperationResult> RelayClient::SetRoomPropertiesAsync(Properties changes, Engine::CancellationToken token)
{
    ClientMessage message;
    message.Type = ClientMessageType::SetRoomProperties;
    message.Changes = std::move(changes);
    return Request(std::move(message), token);
}

Engine::Task<OperationResult> RelayClient::SetRoomStateAsync(
    std::optional<bool> isOpen, std::optional<bool> isVisible, Engine::CancellationToken token)
{
    ClientMessage message;
    message.Type = ClientMessageType::SetRoomProperties;
    message.SetOpen = isOpen;
    message.SetVisible = isVisible;
    return Request(std::move(message), token);
}

Engine::Task<OperationResult> RelayClient::SetLocalPlayerPropertiesAsync(
    Properties changes, Engine::CancellationToken token)
{
    ClientMessage message;
    message.Type = ClientMessageType::SetPlayerProperties;
    message.Changes = std::move(changes);
    return Request(std::move(message), token);
}

Engine::Task<OperationResult> RelayClient::JoinLobbyAsync(Engine::CancellationToken token)
{
    ClientMessage message;
    message.Type = ClientMessageType::JoinLobby;
    return Request(std::move(message), token);
}

Engine::Task<> RelayClient::DisconnectAsync(DisconnectCause cause)
{
    if (!_link || _state == State::Disconnected)
        return Engine::CompletedTask();
    {
        std::lock_guard lock(_link->Mutex);
        if (!_link->DisconnectRequested) {
            _link->DisconnectRequested = true;
            _link->DisconnectCauseCode = uint32_t(cause);
        }
    }
    Detail::Network::Get().Wake();
    _state = State::Disconnecting;
    _disconnects.emplace_back();
    return _disconnects.back().Task();
}

bool RelayClient::RaiseEvent(uint8_t code, PropertyValue value)
{
    if (!InRoom() || _state != State::Ready || code == 0 || code >= 200 || !IsValidValue(value))
        return false;
    ClientMessage message;
    message.Type = ClientMessageType::RaiseEvent;
    message.EventCode = code;
    message.EventValue = std::move(value);
    SendMessage(message);
    return true;
}

bool RelayClient::SendPluginMessage(std::span<const std::byte> payload)
{
    if (!InRoom() || _state != State::Ready || payload.size() + 1 > Limits::MaxPluginMessageBytes)
        return false;
    std::vector<std::byte> bytes;
    bytes.reserve(payload.size() + 1);
    bytes.push_back(std::byte(ClientMessageType::Plugin));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    Queue(std::move(bytes));
    return true;
}

bool RelayClient::Flush()
{
    if (!_link)
        return false;
    Detail::Network::Get().Wake();
    std::lock_guard lock(_link->Mutex);
    return !_link->Outgoing.empty();
}

void RelayClient::AddCallbackTarget(Engine::Ref<RelayCallbacks> target)
{
    if (!target)
        return;
    for (const auto& existing : _targets)
        if (existing == target)
            return;
    _targets.push_back(std::move(target));
}

void RelayClient::RemoveCallbackTarget(const Engine::Ref<RelayCallbacks>& target)
{
    std::erase_if(_targets, [&](const Engine::Ref<RelayCallbacks>& existing) { return existing == target; });
}

template <typename Fn> void RelayClient::Dispatch(Fn&& fn)
{
    const auto snapshot = _targets;
    std::exception_ptr failure;
    for (const auto& target : snapshot) {
        // Skips targets removed or destroyed by an earlier call of this round.
        const bool registered = std::any_of(
            _targets.begin(), _targets.end(), [&](const Engine::Ref<RelayCallbacks>& t) { return t == target; });
        if (!registered || !target)
            continue;
        const auto keep = target.Lock();
        try {
            fn(*target.Get());
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    // One target that fails takes nothing from the others: each hears of it, and the first failure then reaches the
    // caller.
    if (failure)
        std::rethrow_exception(failure);
}

void RelayClient::Service()
{
    if (!_link)
        return;
    // The client may lose its last owner inside a callback; it stays in memory until this call ends.
    const Engine::Owned<Engine::Object> self(this);
    // A device that has lost its network keeps no link: the link ends as one whose relay stopped answering does.
    if (_state != State::Disconnected && Engine::NetworkStatus::Simulated() == Engine::Reachability::NotReachable) {
        {
            std::lock_guard lock(_link->Mutex);
            _link->Severed = true;
        }
        Detail::Network::Get().Wake();
    }
    // What came in over this link; a callback may end it, or even start another.
    const std::shared_ptr<Detail::Link> link = _link;
    std::deque<Detail::Link::Inbound> incoming;
    {
        std::lock_guard lock(link->Mutex);
        incoming.swap(link->Incoming);
        link->IncomingBytes = 0;
    }
    const auto deliver = [this](Detail::Link::Inbound& inbound) {
        switch (inbound.Kind) {
        case Detail::Link::InboundKind::Connected:
            _state = _state == State::Connecting ? State::Authenticating : _state;
            break;
        case Detail::Link::InboundKind::Message: {
            auto message = DecodeServerMessage(inbound.Bytes);
            if (!message) {
                Engine::Log::Warning(Tag, "the relay sent a message that does not decode; disconnecting");
                DisconnectAsync(DisconnectCause::DisconnectByProtocolError).Forget();
                break;
            }
            Handle(*message);
            break;
        }
        case Detail::Link::InboundKind::Disconnected: {
            DisconnectCause cause = DisconnectCause(inbound.Data);
            if (inbound.Data == 0)
                cause = _state == State::Connecting ? DisconnectCause::ExceptionOnConnect
                                                    : DisconnectCause::ClientTimeout;
            HandleDisconnected(cause);
            break;
        }
        }
    };
    for (size_t next = 0; next < incoming.size(); ++next) {
        if (IsDestroyed())
            break;
        try {
            deliver(incoming[next]);
        } catch (...) {
            // What a callback threw reaches the caller, as any callback's does; what came after it stays for the next
            // Service rather than being lost with this call.
            if (_link == link && !IsDestroyed()) {
                std::lock_guard lock(link->Mutex);
                for (size_t rest = incoming.size(); rest > next + 1; --rest) {
                    link->IncomingBytes += incoming[rest - 1].Bytes.size();
                    link->Incoming.push_front(std::move(incoming[rest - 1]));
                }
            }
            throw;
        }
    }
    CheckPending();
}

bool RelayClient::AwaitsAnswer() const
{
    return OldestAnswer() != 0;
}

bool RelayClient::AnyAwaitsAnswer()
{
    return OldestAwaitedAnswer() != 0;
}

uint64_t RelayClient::OldestAnswer() const
{
    // The connection is sent before any operation can be: while it is awaited, it is the oldest.
    if (_connect && (_state == State::Connecting || _state == State::Authenticating))
        return _connectAnswer;
    uint64_t oldest = 0;
    for (const auto& [request, pending] : _pending)
        if (oldest == 0 || pending.Answer < oldest)
            oldest = pending.Answer;
    return oldest;
}

uint64_t RelayClient::OldestAwaitedAnswer()
{
    uint64_t oldest = 0;
    for (const RelayClient* client : LiveClients())
        if (const uint64_t answer = client->OldestAnswer(); answer != 0 && (oldest == 0 || answer < oldest))
            oldest = answer;
    return oldest;
}

void RelayClient::CheckPending()
{
    const double now = Engine::Time::RealTime();
    if (_connect && (_state == State::Connecting || _state == State::Authenticating)) {
        if (_connectToken.IsCancellationRequested()) {
            auto source = std::move(*_connect);
            _connect.reset();
            DisconnectAsync(DisconnectCause::DisconnectByClientLogic).Forget();
            source.TrySetCanceled();
        } else if (now > _connectDeadline) {
            FinishConnect({ ErrorCode::OperationTimeout, "the relay did not answer in time" });
            DisconnectAsync(DisconnectCause::ExceptionOnConnect).Forget();
        }
    }
    std::vector<std::pair<Engine::CompletionSource<OperationResult>, std::optional<OperationResult>>> done;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->second.Token.IsCancellationRequested()) {
            done.emplace_back(std::move(it->second.Source), std::nullopt);
            it = _pending.erase(it);
        } else if (now > it->second.Deadline) {
            done.emplace_back(std::move(it->second.Source),
                OperationResult { ErrorCode::OperationTimeout, "the relay did not answer in time" });
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [source, result] : done) {
        if (result)
            source.TrySetResult(std::move(*result));
        else
            source.TrySetCanceled();
    }
}

void RelayClient::FinishConnect(OperationResult result)
{
    if (!_connect)
        return;
    auto source = std::move(*_connect);
    _connect.reset();
    source.TrySetResult(std::move(result));
}

void RelayClient::Handle(const ServerMessage& message)
{
    switch (message.Type) {
    case ServerMessageType::Challenge: {
        if (_state != State::Authenticating)
            return;
        ClientMessage hello;
        hello.Type = ClientMessageType::Hello;
        hello.Protocol = Limits::ProtocolVersion;
        hello.UserId = _settings.UserId;
        hello.AppVersion = _settings.AppVersion;
        hello.Region = _settings.Region;
        Engine::SecureRandom::Fill(hello.ClientNonce);
        _clientNonce = hello.ClientNonce;
        hello.Mac = HelloMac(_settings.Password, message.ServerNonce, hello);
        _challenge = message.ServerNonce;
        Queue(Encode(hello));
        return;
    }
    case ServerMessageType::Welcome:
        if (_state != State::Authenticating)
            return;
        if (!SameTag(message.Proof, WelcomeProof(_settings.Password, _challenge, _clientNonce))) {
            Engine::Log::Warning(Tag, "the relay could not prove it knows the password; disconnecting");
            FinishConnect({ ErrorCode::NotConnected, "the relay is not the one this client knows" });
            Dispatch([](RelayCallbacks& t) {
                t.OnCustomAuthenticationFailed("the relay is not the one this client knows");
            });
            DisconnectAsync(DisconnectCause::InvalidAuthentication).Forget();
            return;
        }
        _state = State::Ready;
        FinishConnect({});
        Dispatch([](RelayCallbacks& t) { t.OnConnected(); });
        return;
    case ServerMessageType::Response:
        HandleResponse(message);
        return;
    default:
        break;
    }
    if (message.Type == ServerMessageType::RoomList) {
        if (message.FullList)
            _roomList.clear();
        for (const auto& entry : message.Rooms) {
            if (entry.Removed)
                _roomList.erase(entry.Name);
            else
                _roomList[entry.Name] = entry;
        }
        Dispatch([&](RelayCallbacks& t) { t.OnRoomListUpdate(message.Rooms); });
        return;
    }
    if (!_room)
        return; // room traffic that crossed a leave
    switch (message.Type) {
    case ServerMessageType::PlayerJoined: {
        PlayerInfo* existing = MutablePlayer(message.Player.ActorNumber);
        if (existing)
            *existing = message.Player;
        else {
            _room->Players.push_back(message.Player);
            std::sort(_room->Players.begin(), _room->Players.end(),
                [](const PlayerInfo& a, const PlayerInfo& b) { return a.ActorNumber < b.ActorNumber; });
        }
        const PlayerInfo player = message.Player;
        Dispatch([&](RelayCallbacks& t) { t.OnPlayerEnteredRoom(player); });
        break;
    }
    case ServerMessageType::PlayerLeft: {
        PlayerInfo* existing = MutablePlayer(message.Actor);
        if (!existing)
            return;
        PlayerInfo player = *existing;
        player.IsInactive = message.BecameInactive;
        if (message.BecameInactive)
            existing->IsInactive = true;
        else
            std::erase_if(_room->Players, [&](const PlayerInfo& p) { return p.ActorNumber == message.Actor; });
        Dispatch([&](RelayCallbacks& t) { t.OnPlayerLeftRoom(player); });
        break;
    }
    case ServerMessageType::RoomPropertiesChanged:
        for (const auto& [key, value] : message.Changes) {
            if (std::holds_alternative<std::monostate>(value))
                _room->CustomProperties.Erase(key);
            else
                _room->CustomProperties.InsertOrAssign(key, value);
        }
        if (message.IsOpen)
            _room->IsOpen = *message.IsOpen;
        if (message.IsVisible)
            _room->IsVisible = *message.IsVisible;
        Dispatch([&](RelayCallbacks& t) { t.OnRoomPropertiesUpdate(message.Changes); });
        break;
    case ServerMessageType::PlayerPropertiesChanged: {
        PlayerInfo* player = MutablePlayer(message.Actor);
        if (!player)
            return;
        for (const auto& [key, value] : message.Changes) {
            if (std::holds_alternative<std::monostate>(value))
                player->CustomProperties.Erase(key);
            else
                player->CustomProperties.InsertOrAssign(key, value);
        }
        const PlayerInfo copy = *player;
        Dispatch([&](RelayCallbacks& t) { t.OnPlayerPropertiesUpdate(copy, message.Changes); });
        break;
    }
    case ServerMessageType::MasterChanged: {
        _room->MasterActor = message.Actor;
        const PlayerInfo* player = FindPlayer(message.Actor);
        const PlayerInfo copy = player ? *player : PlayerInfo { message.Actor };
        Dispatch([&](RelayCallbacks& t) { t.OnMasterClientSwitched(copy); });
        break;
    }
    case ServerMessageType::Event: {
        const RelayEvent event { message.Actor, message.EventCode, message.EventValue };
        Dispatch([&](RelayCallbacks& t) { t.OnEvent(event); });
        break;
    }
    case ServerMessageType::Plugin:
        Dispatch([&](RelayCallbacks& t) { t.OnPluginMessage(message.Payload); });
        break;
    default:
        break;
    }
}

void RelayClient::HandleResponse(const ServerMessage& message)
{
    auto found = _pending.find(message.RequestId);
    if (found == _pending.end())
        return; // cancelled or timed out meanwhile; a room it joined is still ours
    Pending pending = std::move(found->second);
    _pending.erase(found);
    OperationResult result { message.Code, message.Message };
    bool joined = false;
    bool left = false;
    if (result.Ok()) {
        switch (pending.Type) {
        case ClientMessageType::CreateRoom:
        case ClientMessageType::JoinRoom:
        case ClientMessageType::JoinRandom:
        case ClientMessageType::Rejoin:
            if (message.Room) {
                _room = *message.Room;
                _inLobby = false;
                joined = true;
            }
            break;
        case ClientMessageType::LeaveRoom:
            _room.reset();
            left = true;
            break;
        case ClientMessageType::JoinLobby:
            _inLobby = true;
            break;
        case ClientMessageType::LeaveLobby:
            _inLobby = false;
            _roomList.clear();
            break;
        default:
            break;
        }
    }
    if (joined)
        Dispatch([](RelayCallbacks& t) { t.OnJoinedRoom(); });
    if (left)
        Dispatch([](RelayCallbacks& t) { t.OnLeftRoom(); });
    // Cancelled before its answer was delivered, the operation ends cancelled, however soon the answer came; what the
    // answer did (a room joined) still holds.
    if (pending.Token.IsCancellationRequested())
        pending.Source.TrySetCanceled();
    else
        pending.Source.TrySetResult(std::move(result));
}

void RelayClient::HandleDisconnected(DisconnectCause cause)
{
    const bool wasReady = _state == State::Ready || _state == State::Disconnecting;
    const bool refused = _state == State::Authenticating && cause == DisconnectCause::InvalidAuthentication;
    _state = State::Disconnected;
    _lastCause = cause;
    _room.reset();
    _inLobby = false;
    _roomList.clear();
    if (_link)
        _received = _link->Received.load();
    _link.reset();
    FinishConnect({ ErrorCode::NotConnected, std::string("the relay connection ended: ") + NameOf(cause) });
    if (refused)
        Dispatch([](RelayCallbacks& t) { t.OnCustomAuthenticationFailed("the relay refused this client's password"); });
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& [_, op] : pending)
        op.Source.TrySetResult({ ErrorCode::NotConnected, std::string("disconnected: ") + NameOf(cause) });
    std::exception_ptr failure;
    try {
        if (wasReady)
            Dispatch([&](RelayCallbacks& t) { t.OnDisconnected(cause); });
    } catch (...) {
        failure = std::current_exception();
    }
    // The link is gone whatever a callback made of it: a disconnect's waiters never wait for another.
    for (auto& waiter : std::exchange(_disconnects, {}))
        waiter.TrySetResult();
    if (failure)
        std::rethrow_exception(failure);
}

PlayerInfo* RelayClient::MutablePlayer(int32_t actor)
{
    if (!_room)
        return nullptr;
    for (auto& player : _room->Players)
        if (player.ActorNumber == actor)
            return &player;
    return nullptr;
}

const PlayerInfo* RelayClient::FindPlayer(int32_t actor) const
{
    return const_cast<RelayClient*>(this)->MutablePlayer(actor);
}

const PlayerInfo* RelayClient::LocalPlayer() const
{
    return _room ? FindPlayer(_room->LocalActor) : nullptr;
}

bool RelayClient::IsMasterClient() const
{
    return _room && _room->MasterActor == _room->LocalActor;
}

int32_t RelayClient::ActivePlayerCount() const
{
    if (!_room)
        return 0;
    return int32_t(
        std::count_if(_room->Players.begin(), _room->Players.end(), [](const PlayerInfo& p) { return !p.IsInactive; }));
}

int32_t RelayClient::RoundTripTime() const
{
    return _link ? int32_t(_link->RoundTrip.load()) : 0;
}

uint64_t RelayClient::BytesReceived() const
{
    return _link ? _link->Received.load() : _received;
}

std::vector<LinkTally> RelayClient::LinkTallies()
{
    return Detail::Network::Get().Tallies();
}

} // namespace Relay

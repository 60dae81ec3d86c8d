#pragma once

#include <cstdint>
#include <exception>
#include <initializer_list>

namespace Engine {

class Clock;

namespace Detail {
struct CancelState;
class WaitNode;

/// A suspended wait's place in the list of its token's state, so that cancelling wakes it without its being asked.
struct CancelWatch {
    WaitNode* prev = nullptr;
    WaitNode* next = nullptr;
    CancelState* state = nullptr;
};

enum class WatchKind : uint8_t {
    Never, // the token cannot be cancelled
    Watched, // a cancellation wakes the wait
    Timed, // the token has a deadline above it, which only asking it reads, or is cancelled already: poll the wait
};

/// Lists `node` with its token's state while it is suspended; `Unwatch` takes it off again (and does nothing for a
/// node that is not listed).
WatchKind Watch(WaitNode& node) noexcept;
void Unwatch(WaitNode& node) noexcept;
} // namespace Detail

/// What a cancelled wait or task throws. Cancellation ends a flow quietly: it is never reported as an error.
class OperationCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "operation canceled"; }
};

/// Asks whether a flow should stop. A default token is never cancelled. Tokens never call back, so a cancellation
/// cannot run code in the middle of someone else's: the waits it ends wake at the scheduler's next run. Main thread
/// only.
class CancellationToken {
public:
    CancellationToken() noexcept = default;
    CancellationToken(const CancellationToken& other) noexcept;
    CancellationToken(CancellationToken&& other) noexcept;
    CancellationToken& operator=(CancellationToken other) noexcept;
    ~CancellationToken();

    static CancellationToken Canceled();

    bool IsCancellationRequested() const noexcept;
    bool CanBeCanceled() const noexcept { return _state != nullptr; }
    /// Throws `OperationCanceled` when cancellation was requested.
    void ThrowIfCancellationRequested() const;

private:
    friend class CancellationSource;
    friend Detail::WatchKind Detail::Watch(Detail::WaitNode& node) noexcept;
    explicit CancellationToken(Detail::CancelState* state) noexcept;
    Detail::CancelState* _state = nullptr;
};

/// Cancels the tokens it hands out: by hand, after a time on a clock, or because a token it is linked to was
/// cancelled. Copies share one state; dropping every copy does not cancel. Main thread only.
class CancellationSource {
public:
    CancellationSource();
    CancellationSource(const CancellationSource& other) noexcept;
    CancellationSource(CancellationSource&& other) noexcept;
    CancellationSource& operator=(CancellationSource other) noexcept;
    ~CancellationSource();

    /// A source that is also cancelled as soon as any of `tokens` is.
    static CancellationSource Linked(std::initializer_list<CancellationToken> tokens);

    CancellationToken Token() const noexcept;
    void Cancel() noexcept;
    /// Cancels once `clock` has run `seconds` from now. The clock must outlive the source.
    void CancelAfter(double seconds, const Clock& clock);
    bool IsCancellationRequested() const noexcept;

private:
    Detail::CancelState* _state;
};

} // namespace Engine

#pragma once

#include <exception>
#include <initializer_list>

namespace Engine {

class Clock;

namespace Detail {
struct CancelState;
}

/// What a cancelled wait or task throws. Cancellation ends a flow quietly: it is never reported as an error.
class OperationCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "operation canceled"; }
};

/// Asks whether a flow should stop. A default token is never cancelled. Tokens are polled, never call back, so a
/// cancellation cannot run code in the middle of someone else's. Main thread only.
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

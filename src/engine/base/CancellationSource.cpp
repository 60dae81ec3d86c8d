#include "engine/base/CancellationSource.h"

#include "engine/base/Time.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace Engine::Detail {

struct CancelState {
    uint32_t refs = 1;
    bool canceled = false;
    const Clock* clock = nullptr;
    double deadline = std::numeric_limits<double>::infinity();
    std::vector<CancelState*> parents; // owned references

    ~CancelState();
};

namespace {

void Retain(CancelState* state) noexcept
{
    if (state)
        ++state->refs;
}

void Release(CancelState* state) noexcept
{
    if (state && --state->refs == 0)
        delete state;
}

bool IsCanceled(CancelState* state) noexcept
{
    if (!state)
        return false;
    if (state->canceled)
        return true;
    if (state->clock && state->clock->Now() >= state->deadline)
        state->canceled = true;
    for (CancelState* parent : state->parents)
        if (IsCanceled(parent))
            state->canceled = true;
    return state->canceled;
}

} // namespace

CancelState::~CancelState()
{
    for (CancelState* parent : parents)
        Release(parent);
}

} // namespace Engine::Detail

namespace Engine {

using Detail::CancelState;

CancellationToken::CancellationToken(CancelState* state) noexcept
    : _state(state)
{
    Detail::Retain(_state);
}
CancellationToken::CancellationToken(const CancellationToken& other) noexcept
    : CancellationToken(other._state)
{
}
CancellationToken::CancellationToken(CancellationToken&& other) noexcept
    : _state(std::exchange(other._state, nullptr))
{
}
CancellationToken& CancellationToken::operator=(CancellationToken other) noexcept
{
    std::swap(_state, other._state);
    return *this;
}
CancellationToken::~CancellationToken()
{
    Detail::Release(_state);
}

CancellationToken CancellationToken::Canceled()
{
    CancellationSource source;
    source.Cancel();
    return source.Token();
}

bool CancellationToken::IsCancellationRequested() const noexcept
{
    return Detail::IsCanceled(_state);
}

void CancellationToken::ThrowIfCancellationRequested() const
{
    if (IsCancellationRequested())
        throw OperationCanceled();
}

CancellationSource::CancellationSource()
    : _state(new CancelState)
{
}
CancellationSource::CancellationSource(const CancellationSource& other) noexcept
    : _state(other._state)
{
    Detail::Retain(_state);
}
CancellationSource::CancellationSource(CancellationSource&& other) noexcept
    : _state(std::exchange(other._state, nullptr))
{
}
CancellationSource& CancellationSource::operator=(CancellationSource other) noexcept
{
    std::swap(_state, other._state);
    return *this;
}
CancellationSource::~CancellationSource()
{
    Detail::Release(_state);
}

CancellationSource CancellationSource::Linked(std::initializer_list<CancellationToken> tokens)
{
    CancellationSource source;
    for (const CancellationToken& token : tokens) {
        if (!token._state)
            continue;
        Detail::Retain(token._state);
        source._state->parents.push_back(token._state);
    }
    return source;
}

CancellationToken CancellationSource::Token() const noexcept
{
    return CancellationToken(_state);
}

void CancellationSource::Cancel() noexcept
{
    if (_state)
        _state->canceled = true;
}

void CancellationSource::CancelAfter(double seconds, const Clock& clock)
{
    if (!_state)
        return;
    _state->clock = &clock;
    _state->deadline = clock.Now() + (std::isnan(seconds) ? 0 : seconds);
}

bool CancellationSource::IsCancellationRequested() const noexcept
{
    return Detail::IsCanceled(_state);
}

} // namespace Engine

#include "engine/base/CancellationSource.h"

#include "engine/base/Scheduler.h"
#include "engine/base/Time.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace Engine::Detail {

struct CancelState;

/// One parent-to-child edge of linked sources. The child owns it and a reference to the parent; the parent keeps
/// the edge in a list so that it can tell the child when it is cancelled, and the child unlinks it when it goes.
struct CancelLink {
    CancelState* parent = nullptr;
    CancelState* child = nullptr;
    CancelLink* prevSibling = nullptr;
    CancelLink* nextSibling = nullptr;
};

// A cancellation is pushed down to the linked sources when it happens, and on to the waits suspended on their
// tokens, so that nothing asks a token while it waits. Only a deadline is polled, and only by the tokens that have
// one above them; the waits on those are asked at each run of their phase.
struct CancelState {
    uint32_t refs = 1;
    bool canceled = false;
    bool timed = false; // this state or one of its ancestors has a deadline
    const Clock* clock = nullptr;
    double deadline = std::numeric_limits<double>::infinity();
    std::vector<CancelLink> parents; // each holds a reference to its parent; never grows once linked
    CancelLink* children = nullptr;
    WaitNode* watchers = nullptr; // suspended waits on tokens of this state, which its cancellation wakes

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

/// Takes every wait off `state`'s list and hands each to `hand`.
template <typename Hand> void ReleaseWatchers(CancelState* state, Hand hand) noexcept
{
    while (WaitNode* node = state->watchers) {
        Unwatch(*node);
        hand(*node);
    }
}

void MarkCanceled(CancelState* state) noexcept
{
    if (state->canceled)
        return;
    state->canceled = true;
    ReleaseWatchers(state, [](WaitNode& node) { WakeCanceled(node); });
    for (CancelLink* link = state->children; link; link = link->nextSibling)
        MarkCanceled(link->child);
}

void MarkTimed(CancelState* state) noexcept
{
    if (state->timed)
        return;
    state->timed = true;
    ReleaseWatchers(state, [](WaitNode& node) { PollForDeadline(node); });
    for (CancelLink* link = state->children; link; link = link->nextSibling)
        MarkTimed(link->child);
}

/// Whether a deadline of this state or above has passed; one that has cancels its own state, and so everything
/// linked below it.
bool PollDeadlines(CancelState* state) noexcept
{
    if (state->clock && state->clock->Now() >= state->deadline) {
        MarkCanceled(state);
        return true;
    }
    for (const CancelLink& link : state->parents)
        if (link.parent->timed && !link.parent->canceled && PollDeadlines(link.parent))
            return true;
    return state->canceled;
}

bool IsCanceled(CancelState* state) noexcept
{
    if (!state)
        return false;
    if (state->canceled)
        return true;
    return state->timed && PollDeadlines(state);
}

} // namespace

WatchKind Watch(WaitNode& node) noexcept
{
    Unwatch(node);
    CancelState* state = node.token._state;
    if (!state)
        return WatchKind::Never;
    if (state->timed || state->canceled)
        return WatchKind::Timed; // asking it at the next run finds out
    CancelWatch& watch = node.cancelWatch;
    watch.state = state;
    watch.prev = nullptr;
    watch.next = state->watchers;
    if (state->watchers)
        state->watchers->cancelWatch.prev = &node;
    state->watchers = &node;
    return WatchKind::Watched;
}

void Unwatch(WaitNode& node) noexcept
{
    CancelWatch& watch = node.cancelWatch;
    if (!watch.state)
        return;
    if (watch.prev)
        watch.prev->cancelWatch.next = watch.next;
    else
        watch.state->watchers = watch.next;
    if (watch.next)
        watch.next->cancelWatch.prev = watch.prev;
    watch = {};
}

CancelState::~CancelState()
{
    for (CancelLink& link : parents) {
        if (link.prevSibling)
            link.prevSibling->nextSibling = link.nextSibling;
        else
            link.parent->children = link.nextSibling;
        if (link.nextSibling)
            link.nextSibling->prevSibling = link.prevSibling;
        Release(link.parent);
    }
    // The children hold references to this state, so none is left when it goes.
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
    CancelState* child = source._state;
    // The edges are linked into their parents' lists by address, so the vector must not move once they are.
    child->parents.reserve(tokens.size());
    for (const CancellationToken& token : tokens) {
        CancelState* parent = token._state;
        if (!parent)
            continue;
        Detail::Retain(parent);
        Detail::CancelLink& link = child->parents.emplace_back();
        link.parent = parent;
        link.child = child;
        link.nextSibling = parent->children;
        if (parent->children)
            parent->children->prevSibling = &link;
        parent->children = &link;
        child->canceled = child->canceled || parent->canceled;
        child->timed = child->timed || parent->timed;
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
        Detail::MarkCanceled(_state);
}

void CancellationSource::CancelAfter(double seconds, const Clock& clock)
{
    if (!_state)
        return;
    _state->clock = &clock;
    _state->deadline = clock.Now() + (std::isnan(seconds) ? 0 : seconds);
    Detail::MarkTimed(_state);
}

bool CancellationSource::IsCancellationRequested() const noexcept
{
    return Detail::IsCanceled(_state);
}

} // namespace Engine

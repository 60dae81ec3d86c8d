#include "engine/base/Scheduler.h"

#include <array>

namespace Engine {
namespace Detail {

// A ring with a sentinel: unlinking needs no list head, so a node can leave whichever ring it is in.
class SchedulerAccess {
public:
    static void Init(WaitNode& sentinel) noexcept { sentinel._prev = sentinel._next = &sentinel; }
    static bool Empty(const WaitNode& sentinel) noexcept { return sentinel._next == &sentinel; }
    static WaitNode* First(const WaitNode& sentinel) noexcept { return sentinel._next; }
    static WaitNode* Next(const WaitNode& node) noexcept { return node._next; }
    static void SpliceAll(WaitNode& from, WaitNode& to) noexcept
    {
        if (Empty(from))
            return;
        WaitNode* first = from._next;
        WaitNode* last = from._prev;
        first->_prev = to._prev;
        to._prev->_next = first;
        last->_next = &to;
        to._prev = last;
        Init(from);
    }
};

void WaitNode::Unlink() noexcept
{
    if (!_next)
        return;
    _prev->_next = _next;
    _next->_prev = _prev;
    _prev = _next = nullptr;
}

void WaitNode::LinkBefore(WaitNode& position) noexcept
{
    Unlink();
    _prev = position._prev;
    _next = &position;
    _prev->_next = this;
    position._prev = this;
}

} // namespace Detail

namespace {

using Detail::SchedulerAccess;
using Detail::WaitNode;

struct Sentinel final : WaitNode {
    Sentinel() noexcept { SchedulerAccess::Init(*this); }
    ~Sentinel() override
    {
        // Leave whatever is still linked alone; the rings are static and die with the process.
        SchedulerAccess::Init(*this);
    }
    bool IsDue() override { return false; }
};

std::array<Sentinel, FramePhaseCount>& Rings()
{
    static std::array<Sentinel, FramePhaseCount> rings;
    return rings;
}

} // namespace

void Scheduler::Add(WaitNode& node, FramePhase phase) noexcept
{
    node.LinkBefore(Rings()[static_cast<size_t>(phase)]);
}

void Scheduler::Run(FramePhase phase)
{
    WaitNode& ring = Rings()[static_cast<size_t>(phase)];
    Sentinel current;
    SchedulerAccess::SpliceAll(ring, current);
    while (!SchedulerAccess::Empty(current)) {
        WaitNode* node = SchedulerAccess::First(current);
        if (!node->canceled && node->token.IsCancellationRequested())
            node->canceled = true;
        if (!node->canceled && !node->IsDue()) {
            node->LinkBefore(ring);
            continue;
        }
        node->Unlink();
        node->handle.resume();
    }
}

size_t Scheduler::PendingCount() noexcept
{
    size_t count = 0;
    for (WaitNode& ring : Rings())
        for (WaitNode* node = SchedulerAccess::First(ring); node != &ring; node = SchedulerAccess::Next(*node))
            ++count;
    return count;
}

void Scheduler::Clear()
{
    // Destroying one coroutine may resume or destroy others; take one node at a time until all rings stay empty.
    for (bool any = true; any;) {
        any = false;
        for (WaitNode& ring : Rings()) {
            while (!SchedulerAccess::Empty(ring)) {
                WaitNode* node = SchedulerAccess::First(ring);
                node->Unlink();
                node->handle.destroy();
                any = true;
            }
        }
    }
}

} // namespace Engine

#include "engine/base/Scheduler.h"

#include "engine/base/Time.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {
namespace Detail {

/// A binary heap of waits that knows each member's place, so that a wait can leave it from anywhere. Ordered by due
/// frame or time and then by the order the waits were added, or by that order alone. Each entry carries its wait's
/// keys, so that sifting compares without reading the waits, which lie in their coroutines' frames all over memory.
class WaitHeap {
public:
    explicit WaitHeap(bool byOrderOnly) noexcept
        : _byOrderOnly(byOrderOnly)
    {
    }

    bool Empty() const noexcept { return _items.empty(); }
    size_t Size() const noexcept { return _items.size(); }
    WaitNode* Top() const noexcept { return _items.front().node; }
    /// The due frame or time of the top wait.
    double TopKey() const noexcept { return _items.front().key; }

    void Push(WaitNode& node)
    {
        node._where = WaitNode::Where::Heap;
        node._heap = this;
        const auto index = static_cast<uint32_t>(_items.size());
        _items.push_back({ _byOrderOnly ? 0 : node._key, node._order, &node });
        SiftUp(index);
    }

    void Remove(WaitNode& node) noexcept
    {
        const uint32_t index = node._index;
        node._where = WaitNode::Where::None;
        node._heap = nullptr;
        const Item last = _items.back();
        _items.pop_back();
        if (last.node == &node)
            return;
        _items[index] = last;
        last.node->_index = index;
        if (index > 0 && Before(last, _items[(index - 1) / 2]))
            SiftUp(index);
        else
            SiftDown(index);
    }

private:
    struct Item {
        double key; // 0 in a heap by order alone
        uint64_t order;
        WaitNode* node;
    };

    static bool Before(const Item& a, const Item& b) noexcept
    {
        if (a.key != b.key)
            return a.key < b.key;
        return a.order < b.order;
    }

    void Place(uint32_t index, const Item& item) noexcept
    {
        _items[index] = item;
        item.node->_index = index;
    }

    void SiftUp(uint32_t index) noexcept
    {
        const Item item = _items[index];
        while (index > 0) {
            const uint32_t parent = (index - 1) / 2;
            if (!Before(item, _items[parent]))
                break;
            Place(index, _items[parent]);
            index = parent;
        }
        Place(index, item);
    }

    void SiftDown(uint32_t index) noexcept
    {
        const Item item = _items[index];
        const auto size = static_cast<uint32_t>(_items.size());
        for (;;) {
            uint32_t child = 2 * index + 1;
            if (child >= size)
                break;
            if (child + 1 < size && Before(_items[child + 1], _items[child]))
                ++child;
            if (!Before(_items[child], item))
                break;
            Place(index, _items[child]);
            index = child;
        }
        Place(index, item);
    }

    std::vector<Item> _items;
    bool _byOrderOnly;
};

// A ring with a sentinel: unlinking needs no list head, so a node can leave whichever ring it is in.
class SchedulerAccess {
public:
    using Kind = WaitNode::Kind;
    using Where = WaitNode::Where;

    static void Init(WaitNode& sentinel) noexcept { sentinel._prev = sentinel._next = &sentinel; }
    static bool Empty(const WaitNode& sentinel) noexcept { return sentinel._next == &sentinel; }
    static WaitNode* First(const WaitNode& sentinel) noexcept { return sentinel._next; }
    static WaitNode* Next(const WaitNode& node) noexcept { return node._next; }

    static void LinkBefore(WaitNode& node, WaitNode& position) noexcept
    {
        node._where = Where::Ring;
        node._prev = position._prev;
        node._next = &position;
        node._prev->_next = &node;
        position._prev = &node;
    }
    static void UnlinkRing(WaitNode& node) noexcept
    {
        node._prev->_next = node._next;
        node._next->_prev = node._prev;
        node._prev = node._next = nullptr;
        node._where = Where::None;
    }

    static Kind KindOf(const WaitNode& node) noexcept { return node._kind; }
    static Where WhereOf(const WaitNode& node) noexcept { return node._where; }
    static WaitHeap* HeapOf(const WaitNode& node) noexcept { return node._heap; }
    static FramePhase PhaseOf(const WaitNode& node) noexcept { return node._phase; }
    static uint64_t OrderOf(const WaitNode& node) noexcept { return node._order; }
    static double KeyOf(const WaitNode& node) noexcept { return node._key; }
    static int64_t FrameOf(const WaitNode& node) noexcept { return node._frame; }
    static const Clock* ClockOf(const WaitNode& node) noexcept { return node._clock; }
    static bool Polls(const WaitNode& node) noexcept { return node._poll; }
    static void SetPoll(WaitNode& node, bool poll) noexcept { node._poll = poll; }
    // A node out of every ring may borrow its ring link for a moment.
    static WaitNode* EarlyNext(const WaitNode& node) noexcept { return node._next; }
    static void SetEarlyNext(WaitNode& node, WaitNode* next) noexcept { node._next = next; }

    static void Prepare(WaitNode& node, FramePhase phase, Kind kind, double key, const Clock* clock) noexcept;
};

} // namespace Detail

namespace {

using Detail::SchedulerAccess;
using Detail::WaitHeap;
using Detail::WaitNode;
using Kind = SchedulerAccess::Kind;
using Where = SchedulerAccess::Where;

struct Sentinel final : WaitNode {
    Sentinel() noexcept { SchedulerAccess::Init(*this); }
    ~Sentinel() override
    {
        // Leave whatever is still linked alone; the rings are static and die with the process.
        SchedulerAccess::Init(*this);
    }
};

struct ClockHeap {
    explicit ClockHeap(const Clock& clock) noexcept
        : clock(&clock)
    {
    }
    const Clock* clock;
    WaitHeap heap { false };
};

/// The waits of one phase: those that wake at its next run (yields and cancelled waits), those asked at each run,
/// those due at a frame or on a clock, and those only a cancellation ends.
struct PhaseWaits {
    Sentinel ready;
    Sentinel polled;
    Sentinel parked;
    WaitHeap frames { false };
    std::vector<std::unique_ptr<ClockHeap>> clocks;
    WaitHeap running { true }; // this run's waits, while it runs
    bool isRunning = false;
    uint64_t runStart = 0; // waits added from here on belong to the next run
    uint64_t resumed = 0; // the last resumed in this run

    WaitHeap& HeapFor(const Clock& clock)
    {
        for (const auto& entry : clocks)
            if (entry->clock == &clock)
                return entry->heap;
        return clocks.emplace_back(std::make_unique<ClockHeap>(clock))->heap;
    }
};

std::array<PhaseWaits, FramePhaseCount>& Phases()
{
    static std::array<PhaseWaits, FramePhaseCount> phases;
    return phases;
}

PhaseWaits& PhaseOf(const WaitNode& node)
{
    return Phases()[static_cast<size_t>(SchedulerAccess::PhaseOf(node))];
}

uint64_t& NextOrder() noexcept
{
    static uint64_t next = 1;
    return next;
}

/// Whether a wait that is polled (a condition, or any wait whose token has a deadline) is due now.
bool DueNow(WaitNode& node)
{
    switch (SchedulerAccess::KindOf(node)) {
    case Kind::Polled:
        return node.IsDue();
    case Kind::Ready:
        return true;
    case Kind::Frame:
        return static_cast<double>(Time::FrameCount()) >= SchedulerAccess::KeyOf(node);
    case Kind::Time:
        return Time::FrameCount() > SchedulerAccess::FrameOf(node)
            && SchedulerAccess::ClockOf(node)->Now() >= SchedulerAccess::KeyOf(node);
    case Kind::Parked:
        return false;
    }
    return false;
}

/// Files a node that was just prepared, or one whose token gained a deadline, where its phase's runs find it.
void File(WaitNode& node)
{
    PhaseWaits& phase = PhaseOf(node);
    if (SchedulerAccess::Polls(node)) {
        SchedulerAccess::LinkBefore(node, phase.polled);
        return;
    }
    switch (SchedulerAccess::KindOf(node)) {
    case Kind::Polled:
        SchedulerAccess::LinkBefore(node, phase.polled);
        break;
    case Kind::Ready:
        SchedulerAccess::LinkBefore(node, phase.ready);
        break;
    case Kind::Frame:
        phase.frames.Push(node);
        break;
    case Kind::Time:
        phase.HeapFor(*SchedulerAccess::ClockOf(node)).Push(node);
        break;
    case Kind::Parked:
        SchedulerAccess::LinkBefore(node, phase.parked);
        break;
    }
}

void Suspend(WaitNode& node, FramePhase phase, Kind kind, double key = 0, const Clock* clock = nullptr) noexcept
{
    node.Unlink();
    SchedulerAccess::Prepare(node, phase, kind, key, clock);
    bool poll = kind == Kind::Polled;
    if (Detail::Watch(node) == Detail::WatchKind::Timed)
        poll = true;
    SchedulerAccess::SetPoll(node, poll);
    File(node);
}

} // namespace

namespace Detail {

void SchedulerAccess::Prepare(WaitNode& node, FramePhase phase, Kind kind, double key, const Clock* clock) noexcept
{
    node._phase = phase;
    node._kind = kind;
    node._key = key;
    node._clock = clock;
    node._frame = Time::FrameCount();
    node._order = NextOrder()++;
}

WaitNode::~WaitNode()
{
    Unlink();
}

void WaitNode::Unlink() noexcept
{
    Unwatch(*this);
    if (_where == Where::Ring)
        SchedulerAccess::UnlinkRing(*this);
    else if (_where == Where::Heap)
        _heap->Remove(*this);
}

void WakeCanceled(WaitNode& node) noexcept
{
    node.canceled = true;
    PhaseWaits& phase = PhaseOf(node);
    if (SchedulerAccess::WhereOf(node) == Where::Heap && SchedulerAccess::HeapOf(node) == &phase.running)
        return; // it resumes in this run anyway
    if (SchedulerAccess::WhereOf(node) == Where::Ring)
        SchedulerAccess::UnlinkRing(node);
    else if (SchedulerAccess::WhereOf(node) == Where::Heap)
        SchedulerAccess::HeapOf(node)->Remove(node);
    const uint64_t order = SchedulerAccess::OrderOf(node);
    // A wait that this run has yet to reach wakes in it, as one that it has passed wakes in the next.
    if (phase.isRunning && order < phase.runStart && order > phase.resumed)
        phase.running.Push(node);
    else
        SchedulerAccess::LinkBefore(node, phase.ready);
}

void PollForDeadline(WaitNode& node) noexcept
{
    PhaseWaits& phase = PhaseOf(node);
    SchedulerAccess::SetPoll(node, true);
    if (SchedulerAccess::WhereOf(node) == Where::Heap && SchedulerAccess::HeapOf(node) == &phase.running)
        return;
    if (SchedulerAccess::WhereOf(node) == Where::Ring)
        SchedulerAccess::UnlinkRing(node);
    else if (SchedulerAccess::WhereOf(node) == Where::Heap)
        SchedulerAccess::HeapOf(node)->Remove(node);
    File(node);
}

} // namespace Detail

void Scheduler::Add(WaitNode& node, FramePhase phase) noexcept
{
    Suspend(node, phase, Kind::Polled);
}

void Scheduler::AddReady(WaitNode& node, FramePhase phase) noexcept
{
    Suspend(node, phase, Kind::Ready);
}

void Scheduler::AddAtFrame(WaitNode& node, FramePhase phase, int64_t frame) noexcept
{
    Suspend(node, phase, Kind::Frame, static_cast<double>(frame));
}

void Scheduler::AddAtTime(WaitNode& node, FramePhase phase, const Clock& clock, double deadline) noexcept
{
    Suspend(node, phase, Kind::Time, deadline, &clock);
}

void Scheduler::AddParked(WaitNode& node, FramePhase phase) noexcept
{
    Suspend(node, phase, Kind::Parked);
}

void Scheduler::Run(FramePhase phaseId)
{
    PhaseWaits& phase = Phases()[static_cast<size_t>(phaseId)];
    WaitHeap& running = phase.running;
    const int64_t frame = Time::FrameCount();
    phase.isRunning = true;
    phase.runStart = NextOrder();
    phase.resumed = 0;

    // Everything due at this run goes into one heap by the order the waits were added; polled waits are asked only
    // when their turn comes, after the waits before them have resumed, as they always were.
    for (Sentinel* ring : { &phase.ready, &phase.polled })
        while (!SchedulerAccess::Empty(*ring)) {
            WaitNode* node = SchedulerAccess::First(*ring);
            SchedulerAccess::UnlinkRing(*node);
            running.Push(*node);
        }
    while (!phase.frames.Empty() && phase.frames.TopKey() <= static_cast<double>(frame)) {
        WaitNode* node = phase.frames.Top();
        phase.frames.Remove(*node);
        running.Push(*node);
    }
    for (const auto& entry : phase.clocks) {
        WaitHeap& heap = entry->heap;
        if (heap.Empty())
            continue;
        const double now = entry->clock->Now();
        WaitNode* early = nullptr; // due, but begun in this frame: chained through `_next` until put back
        while (!heap.Empty() && heap.TopKey() <= now) {
            WaitNode* node = heap.Top();
            heap.Remove(*node);
            if (SchedulerAccess::FrameOf(*node) < frame) {
                running.Push(*node);
            } else {
                SchedulerAccess::SetEarlyNext(*node, early);
                early = node;
            }
        }
        while (early) {
            WaitNode* node = early;
            early = SchedulerAccess::EarlyNext(*node);
            SchedulerAccess::SetEarlyNext(*node, nullptr);
            heap.Push(*node);
        }
    }

    while (!running.Empty()) {
        WaitNode* node = running.Top();
        running.Remove(*node);
        phase.resumed = SchedulerAccess::OrderOf(*node);
        if (SchedulerAccess::Polls(*node) && !node->canceled) {
            if (node->token.IsCancellationRequested())
                node->canceled = true;
            else if (!DueNow(*node)) {
                SchedulerAccess::LinkBefore(*node, phase.polled);
                continue;
            }
        }
        node->Unlink();
        node->handle.resume();
    }
    phase.isRunning = false;
}

size_t Scheduler::PendingCount() noexcept
{
    size_t count = 0;
    for (PhaseWaits& phase : Phases()) {
        for (const Sentinel* ring : { &phase.ready, &phase.polled, &phase.parked })
            for (WaitNode* node = SchedulerAccess::First(*ring); node != ring; node = SchedulerAccess::Next(*node))
                ++count;
        count += phase.frames.Size() + phase.running.Size();
        for (const auto& entry : phase.clocks)
            count += entry->heap.Size();
    }
    return count;
}

void Scheduler::Clear()
{
    // Destroying one coroutine may resume or destroy others; take one node at a time until nothing is left.
    for (;;) {
        WaitNode* node = nullptr;
        for (PhaseWaits& phase : Phases()) {
            for (Sentinel* ring : { &phase.ready, &phase.polled, &phase.parked })
                if (!node && !SchedulerAccess::Empty(*ring))
                    node = SchedulerAccess::First(*ring);
            for (WaitHeap* heap : { &phase.frames, &phase.running })
                if (!node && !heap->Empty())
                    node = heap->Top();
            for (const auto& entry : phase.clocks)
                if (!node && !entry->heap.Empty())
                    node = entry->heap.Top();
        }
        if (!node)
            return;
        node->Unlink();
        node->handle.destroy();
    }
}

} // namespace Engine

/*
 * Keeps the subscription list steady while raises walk it by index. Each entry holds a weak count
 * on its owner's life block, taken in Add and given back in Compact or the destructor. During a
 * raise, entries are only marked or appended; the outermost scope compacts when it closes, if
 * something was marked.
 */
#include "engine/base/Event.h"

#include <algorithm>

namespace Engine {

EventBase::RaiseScope::RaiseScope(EventBase& event) noexcept
    : event(&event)
    , outer(event._raise)
{
    event._raise = this;
}

EventBase::RaiseScope::~RaiseScope()
{
    // The event has been destroyed by a handler, so none of its fields may be touched.
    if (gone)
        return;
    event->_raise = outer;
    if (!outer && event->_dirty)
        event->Compact();
}

EventBase::~EventBase()
{
    for (RaiseScope* scope = _raise; scope; scope = scope->outer)
        scope->gone = true;
    for (const Entry& entry : _entries)
        Detail::ReleaseLife(entry.life);
}

size_t EventBase::Count() const noexcept
{
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.removed && !e.life->dead; }));
}

void EventBase::Add(Object* owner, void* target, AnyInvoker invoke, const void* method)
{
    if (!owner)
        throw DeadObjectError("Event::Subscribe needs an owner");
    if (owner->IsDestroyed())
        return;
    // An owner's death does not set `_dirty`, so its entries are swept here before the list grows.
    if (!_raise)
        Compact();
    Entry entry { owner->LifeBlock(), target, invoke, {}, false };
    std::memcpy(entry.method, method, MethodSize);
    _entries.push_back(entry);
    ++entry.life->weak;
}

void EventBase::Remove(Object* owner, const void* method)
{
    if (!owner)
        return;
    // Walks backwards: with the pairs A, B, A, removing A marks index 2 and leaves index 0.
    for (size_t i = _entries.size(); i-- > 0;) {
        Entry& entry = _entries[i];
        if (entry.removed || entry.life->object != owner || std::memcmp(entry.method, method, MethodSize) != 0)
            continue;
        entry.removed = true;
        _dirty = true;
        break;
    }
    if (!_raise)
        Compact();
}

void EventBase::UnsubscribeAll(Object* owner)
{
    for (Entry& entry : _entries)
        if (entry.life->object == owner) {
            entry.removed = true;
            _dirty = true;
        }
    if (!_raise)
        Compact();
}

void EventBase::Clear()
{
    for (Entry& entry : _entries)
        entry.removed = true;
    _dirty = true;
    if (!_raise)
        Compact();
}

void EventBase::Compact() noexcept
{
    _dirty = false;
    auto kept = std::remove_if(_entries.begin(), _entries.end(), [](const Entry& entry) {
        if (!entry.removed && !entry.life->dead)
            return false;
        // `remove_if` tests each entry exactly once, so each weak count is released once.
        Detail::ReleaseLife(entry.life);
        return true;
    });
    _entries.erase(kept, _entries.end());
}

} // namespace Engine

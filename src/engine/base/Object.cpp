/*
 * Ends an object in two steps: marking it dead, which its life block and cancellation token pass
 * on, and freeing it once the last owner lets go. Destroy() only queues; DestroyPending() drains
 * the queue through DestroyImmediate(), which runs Teardown() before MarkDestroyed(). The queue,
 * id counter and flags are unsynchronized, so calls must stay on one thread.
 */
#include "engine/base/Object.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/base/ObjectCount.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <vector>

namespace Engine {
namespace Detail {

void ReleaseLife(Life* life) noexcept
{
    // The object holds one of these counts itself, so the block lasts until both the object and
    // its weak handles are gone.
    if (life && --life->weak == 0)
        delete life;
}

void ThrowEmptyHandle(const char* handle, const std::type_info& type)
{
    throw DeadObjectError(std::string("empty ") + handle + "<" + TypeName(type) + "> used");
}

void ThrowDeadHandle(const char* handle, const std::type_info& type)
{
    throw DeadObjectError(std::string(handle) + "<" + TypeName(type) + "> used after its object was destroyed");
}

std::string TypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so it goes back through free, not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace Detail

namespace {

int64_t g_nextInstanceId = 1;
std::atomic<size_t> g_liveCount = 0;

std::vector<Owned<Object>>& PendingDestroys()
{
    static std::vector<Owned<Object>> pending;
    return pending;
}

} // namespace

Object::Object() noexcept
    : _instanceId(g_nextInstanceId++)
{
    g_liveCount.fetch_add(1, std::memory_order_relaxed);
}

size_t LiveObjectCount() noexcept
{
    return g_liveCount.load(std::memory_order_relaxed);
}

Object::~Object()
{
    g_liveCount.fetch_sub(1, std::memory_order_relaxed);
    // Release() arrives here with 0 and an object on the stack with its maker's 1, so only a
    // higher count means owners remain.
    if (_strong > 1)
        Log::Error("Object", "object #{} freed while {} owners still hold it", _instanceId, _strong - 1);
    _destroyed = true;
    if (_destroySource)
        _destroySource->Cancel();
    if (_life) {
        _life->dead = true;
        _life->object = nullptr;
        Detail::ReleaseLife(_life);
    }
}

Detail::Life* Object::MakeLifeBlock()
{
    _life = new Detail::Life;
    _life->object = this;
    _life->dead = _destroyed;
    return _life;
}

CancellationToken Object::DestroyToken()
{
    if (!_destroySource) {
        _destroySource.emplace();
        if (_destroyed)
            _destroySource->Cancel();
    }
    return _destroySource->Token();
}

void Object::Destroy()
{
    if (_destroyStarted || _destroyQueued)
        return;
    _destroyQueued = true;
    // The entry is itself an owner, so the object cannot be freed while it waits.
    PendingDestroys().emplace_back(this);
}

void Object::DestroyImmediate()
{
    if (_destroyStarted)
        return;
    _destroyStarted = true;
    // Teardown() may drop the last other owner; this one keeps the memory valid until
    // MarkDestroyed() is done.
    const Owned<Object> keep(this);
    RunGuarded("destroying an object", [this] { Teardown(); });
    MarkDestroyed(*this);
}

void Object::MarkDestroyed(Object& object) noexcept
{
    if (object._destroyed)
        return;
    // Another object's Teardown() may mark this one directly; the flag then keeps a later
    // DestroyImmediate() from tearing it down again.
    object._destroyStarted = true;
    object._destroyed = true;
    if (object._life)
        object._life->dead = true;
    if (object._destroySource)
        object._destroySource->Cancel();
}

void Object::DestroyPending()
{
    auto& pending = PendingDestroys();
    // Destruction may ask for more; those go in the same frame. Swap out so that appends never move what is in use.
    while (!pending.empty()) {
        std::vector<Owned<Object>> batch;
        batch.swap(pending);
        for (const Owned<Object>& object : batch)
            object->DestroyImmediate();
    }
}

size_t Object::PendingDestroyCount() noexcept
{
    return PendingDestroys().size();
}

} // namespace Engine

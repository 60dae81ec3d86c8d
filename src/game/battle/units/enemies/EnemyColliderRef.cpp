#include "game/battle/units/enemies/EnemyColliderRef.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/units/enemies/EnemyController.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(EnemyColliderRef);

namespace {

/// The owners of bound colliders by collider id, so that a hit finds its enemy without walking the collider node's
/// components: open addressing with linear probing; id 0, which no collider has, marks a free slot. An entry holds
/// what the first reference on the collider's node answers, and goes when that reference is destroyed.
class BoundColliders {
public:
    const Engine::Ref<EnemyController>* Find(uint32_t id) const noexcept
    {
        if (_slots.empty())
            return nullptr;
        for (size_t i = Home(id);; i = Next(i)) {
            const Slot& slot = _slots[i];
            if (slot.id == id)
                return &slot.owner;
            if (slot.id == 0)
                return nullptr;
        }
    }

    void Set(uint32_t id, const Engine::Ref<EnemyController>& owner)
    {
        if ((_count + 1) * 2 > _slots.size())
            Grow();
        size_t i = Home(id);
        while (_slots[i].id != 0 && _slots[i].id != id)
            i = Next(i);
        if (_slots[i].id == 0)
            ++_count;
        _slots[i] = { id, owner };
    }

    void Erase(uint32_t id) noexcept
    {
        if (_slots.empty())
            return;
        size_t hole = Home(id);
        while (_slots[hole].id != id) {
            if (_slots[hole].id == 0)
                return;
            hole = Next(hole);
        }
        // Backward shift: later entries of the run move up into the hole unless that would put them before their home.
        for (size_t i = Next(hole);; i = Next(i)) {
            Slot& slot = _slots[i];
            if (slot.id == 0)
                break;
            const size_t home = Home(slot.id);
            const bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (stays)
                continue;
            _slots[hole] = std::move(slot);
            hole = i;
        }
        _slots[hole] = {};
        --_count;
    }

private:
    struct Slot {
        uint32_t id = 0;
        Engine::Ref<EnemyController> owner;
    };

    size_t Home(uint32_t id) const noexcept { return (id * 0x9E3779B1u) & (_slots.size() - 1); }
    size_t Next(size_t i) const noexcept { return (i + 1) & (_slots.size() - 1); }

    void Grow()
    {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(std::max<size_t>(64, old.size() * 2), Slot {});
        _count = 0;
        for (Slot& slot : old)
            if (slot.id != 0)
                Set(slot.id, slot.owner);
    }

    std::vector<Slot> _slots;
    size_t _count = 0;
};

BoundColliders& Bound()
{
    // Never freed: references destroyed while the process exits still take their entries out.
    static BoundColliders* const bound = new BoundColliders;
    return *bound;
}

} // namespace

EnemyColliderRef::~EnemyColliderRef()
{
    Forget();
}

void EnemyColliderRef::OnDestroy()
{
    Forget();
}

void EnemyColliderRef::Forget() noexcept
{
    for (const uint32_t id : _colliderIds)
        Bound().Erase(id);
    _colliderIds.clear();
}

void EnemyColliderRef::SetOwner(const Engine::Ref<EnemyController>& owner)
{
    _owner = owner;
    for (const uint32_t id : _colliderIds)
        Bound().Set(id, owner);
}

void EnemyColliderRef::BindAll(EnemyController& owner)
{
    for (const auto& collider : owner.GetNode().GetComponentsInChildren<Engine::Collider2D>(true)) {
        Engine::Node& node = collider->GetNode();
        Engine::Ref<EnemyColliderRef> reference = node.GetComponent<EnemyColliderRef>();
        if (!reference)
            reference = node.AddComponent<EnemyColliderRef>();
        const uint32_t id = collider->Id();
        if (std::find(reference->_colliderIds.begin(), reference->_colliderIds.end(), id)
            == reference->_colliderIds.end())
            reference->_colliderIds.push_back(id);
        reference->SetOwner(owner);
    }
}

Engine::Ref<EnemyController> EnemyColliderRef::Resolve(const Engine::Collider2D* collider)
{
    if (!collider)
        return {};
    if (const Engine::Ref<EnemyController>* owner = Bound().Find(collider->Id()))
        return *owner;
    if (const auto reference = collider->GetComponent<EnemyColliderRef>())
        return reference->Owner();
    return collider->GetComponentInParent<EnemyController>();
}

} // namespace Morvane::Template

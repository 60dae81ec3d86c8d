#pragma once

#include "engine/base/Ref.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "lockstep/EntityHandle.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Morvane::Template {

/// The enemy views by entity. The view of an entity sits in the slot of the entity's index, so that the many
/// look-ups of a tick's hits find it without a search; a view whose entity's index was taken by a newer entity
/// before the view was handed back waits aside until it is.
class EnemyViewTable {
public:
    /// The view of exactly this entity (index and version), or null.
    const Engine::Ref<IEnemy>* Find(Lockstep::EntityHandle entity) const;
    bool Contains(Lockstep::EntityHandle entity) const { return Find(entity) != nullptr; }
    void Set(Lockstep::EntityHandle entity, Engine::Ref<IEnemy> view);
    void Erase(Lockstep::EntityHandle entity);
    size_t Size() const { return _count; }
    bool Empty() const { return _count == 0; }
    void Clear();
    /// Every entity and its view, in no particular order.
    template <typename F> void ForEach(F&& visit) const
    {
        for (size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i].Version != 0)
                visit(Lockstep::EntityHandle { int32_t(i), _slots[i].Version }, _slots[i].View);
        for (const auto& [entity, view] : _aside)
            visit(entity, view);
    }

private:
    struct Slot {
        int32_t Version = 0;
        Engine::Ref<IEnemy> View;
    };
    std::vector<Slot> _slots;
    std::vector<std::pair<Lockstep::EntityHandle, Engine::Ref<IEnemy>>> _aside;
    size_t _count = 0;
};

} // namespace Morvane::Template

/*
 * Keeps views in a vector indexed by entity index, plus a list searched from the front for handles
 * that have no slot of their own. A slot with Version 0 is free, so handles with version 0 or a
 * negative index go to the list instead. Each entity has at most one entry across both, and
 * `_count` is the sum of the two.
 */
#include "game/battle/units/enemies/EnemyViewTable.h"

#include <algorithm>

namespace Morvane::Template {

const Engine::Ref<IEnemy>* EnemyViewTable::Find(Lockstep::EntityHandle entity) const
{
    if (entity.Version != 0 && entity.Index >= 0 && size_t(entity.Index) < _slots.size()
        && _slots[size_t(entity.Index)].Version == entity.Version)
        return &_slots[size_t(entity.Index)].View;
    for (const auto& [aside, view] : _aside)
        if (aside == entity)
            return &view;
    return nullptr;
}

void EnemyViewTable::Set(Lockstep::EntityHandle entity, Engine::Ref<IEnemy> view)
{
    // The list comes first: an entity already moved aside must be updated there, or it would push
    // the newer entity out of the slot and be held twice.
    for (auto& [aside, held] : _aside)
        if (aside == entity) {
            held = std::move(view);
            return;
        }
    if (entity.Version == 0 || entity.Index < 0) {
        _aside.emplace_back(entity, std::move(view));
        ++_count;
        return;
    }
    // Growth at least doubles the vector: index 10 with 8 slots gives max(11, 16) = 16.
    if (size_t(entity.Index) >= _slots.size())
        _slots.resize(std::max(size_t(entity.Index) + 1, _slots.size() * 2));
    Slot& slot = _slots[size_t(entity.Index)];
    if (slot.Version != entity.Version) {
        // The displaced view stays counted, so only the newcomer adds one: setting {7, 4} over {7,
        // 3} takes the count from 1 to 2.
        if (slot.Version != 0)
            _aside.emplace_back(Lockstep::EntityHandle { entity.Index, slot.Version }, std::move(slot.View));
        slot.Version = entity.Version;
        ++_count;
    }
    slot.View = std::move(view);
}

void EnemyViewTable::Erase(Lockstep::EntityHandle entity)
{
    if (entity.Version != 0 && entity.Index >= 0 && size_t(entity.Index) < _slots.size()
        && _slots[size_t(entity.Index)].Version == entity.Version) {
        Slot& slot = _slots[size_t(entity.Index)];
        slot.Version = 0;
        slot.View.Reset();
        --_count;
        return;
    }
    for (auto it = _aside.begin(); it != _aside.end(); ++it)
        if (it->first == entity) {
            _aside.erase(it);
            --_count;
            return;
        }
}

void EnemyViewTable::Clear()
{
    _slots.clear();
    _aside.clear();
    _count = 0;
}

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/core/effects/EEffectType.h"

#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class EffectEventChannel;
class MapCell;

/// A locked cell's lock graphic: shown while the cell is locked, kept over the cell where the local player sees
/// it, and gone with an effect when the cell unlocks; a failed unlock can play an effect of its own.
class MapCellLockSkinView final : public Engine::Component {
    FIELDS(MapCellLockSkinView, _lockSkinRoot, _unlockEffectType, _unlockFailedEffectType)

public:
    void HandleUnlocked();
    void HandleUnlockFailed();
    void Align();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void SpawnAtCell(EEffectType type) const;

    Engine::Ref<MapCell> _cell; // the cell it stands under
    Engine::Ref<Engine::Node> _lockSkinRoot;
    EEffectType _unlockEffectType = EEffectType::Effect_HeroSpawn;
    EEffectType _unlockFailedEffectType = EEffectType::None;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    glm::vec3 _skinOffset { 0, 0, 0 };
};

} // namespace Morvane::Template

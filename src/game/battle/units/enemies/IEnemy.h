#pragma once

#include "engine/base/Ref.h"
#include "game/battle/units/common/IUnit.h"
#include "lockstep/EntityHandle.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace Engine {
class SortingGroup;
}

namespace Morvane::Template {

class EnemyStatHandler;
class UnitEffectHandler;
class IEnemyAnimation;
struct EnemyInfo;
struct EnemyData;

/// An enemy's view as skills, projectiles and the enemy service see it. Seen as `IUnit`, `IDamaged` or `IEnemy`, one
/// view is one identity.
class IEnemy : public virtual IUnit {
public:
    /// The anchor's world position, else the view's own.
    virtual glm::vec3 GetAnchorPosition() const = 0;
    virtual Engine::Ref<EnemyStatHandler> StatHandler() const = 0;
    virtual Engine::Ref<IEnemyAnimation> AnimationHandler() const = 0;
    virtual Engine::Ref<UnitEffectHandler> EffectHandler() const = 0;
    virtual void Setup(const EnemyInfo& info, const EnemyData& data, const std::string& key) = 0;
    virtual void SetPosition(const glm::vec3& position) = 0;
    /// The death effect, then `Despawn`.
    virtual void Death() = 0;
    virtual void Despawn() = 0;
    /// The pool key it was made under.
    virtual const std::string& GetKey() const = 0;
    virtual glm::vec3 GetPlayerPosition() const = 0;
    /// The group that keeps the enemy's parts together when drawn.
    virtual const Engine::SortingGroup& GetSortingGroup() const = 0;
    virtual const EnemyData& GetEnemyData() const = 0;
    virtual bool IsBlocked() const = 0;
    /// Zero-based lane (the owner's slot in co-op), -1 until set up.
    virtual int32_t Lane() const = 0;
    /// The simulation entity it shows; null before it is linked.
    virtual Lockstep::EntityHandle EntityRef() const = 0;

protected:
    ~IEnemy() = default;
};

} // namespace Morvane::Template

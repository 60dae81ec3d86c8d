#pragma once

#include "game/battle/skills/families/IdleSkillStateStore.h"
#include "game/battle/skills/families/PassiveSkillBase.h"

#include <functional>
#include <memory>
#include <optional>

namespace Morvane::Template {

class HammerEnhanceSkill;

/// Charges that each absorb one break of the same hero's hammer: the levels are lost, the hammer stays whole. The
/// enhancement skill must exist on the hero before this one is equipped. Values: 0 charges (truncated).
class HammerProtectionSkill final : public PassiveSkillBase {
public:
    FIELDS(HammerProtectionSkill)

    int RemainingCount() const noexcept { return _remainCount; }

protected:
    void OnPassiveActivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;
    void OnPostInitialize() override;

private:
    bool Absorb();
    void Attach();

    int _maxCount = 0;
    int _remainCount = 0;
    std::optional<IdleSkillStateStore> _stateStore;
    Engine::Ref<HammerEnhanceSkill> _enhanceSkill;
    std::shared_ptr<std::function<bool()>> _protection;
};

} // namespace Morvane::Template

/*
 * Keeps a count of charges and offers them to the hero's hammer through a registered callback.
 * Equipping loads the charges already used and attaches to the hammer, with a second try after
 * initialization if none was found. The hammer calls back on a break, and each absorbed break
 * lowers the count and saves it.
 */
#include "game/battle/skills/impl/HammerProtectionSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/skills/impl/HammerEnhanceSkill.h"
#include "game/battle/units/common/IUnit.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(HammerProtectionSkill);

void HammerProtectionSkill::OnPassiveActivate()
{
    _maxCount = Engine::TruncateToInt(GetSkillLevelValue(0));
    _remainCount = _maxCount;
}

void HammerProtectionSkill::OnEquip(const Engine::Ref<IUnit>&)
{
    _stateStore.emplace(_context, OwnerEntity());
    // The store holds used charges, not remaining ones: 3 charges with 1 used leave 2.
    _remainCount = std::max(0, _maxCount - _stateStore->Load());
    Attach();
}

void HammerProtectionSkill::OnPostInitialize()
{
    // Skills are created side by side: the hammer may have arrived only after this one was equipped.
    if (!_enhanceSkill)
        Attach();
}

void HammerProtectionSkill::Attach()
{
    const auto owner = _context.Owner ? _context.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    _enhanceSkill = owner ? owner->GetComponentInChildren<HammerEnhanceSkill>(true) : Engine::Ref<HammerEnhanceSkill>();
    if (!_enhanceSkill)
        return;
    const Engine::Ref<HammerProtectionSkill> self(this);
    // The callback tests its reference first, so a skill that is gone absorbs nothing.
    _protection = _enhanceSkill->RegisterDestroyProtection([self] { return self && self->Absorb(); });
}

void HammerProtectionSkill::OnUnequip(const Engine::Ref<IUnit>&)
{
    if (HammerEnhanceSkill* hammer = _enhanceSkill.TryGet())
        hammer->UnregisterDestroyProtection(_protection);
    _protection.reset();
    _enhanceSkill = {};
}

bool HammerProtectionSkill::Absorb()
{
    // Refusing at 0 lets the hammer ask its next protection.
    if (_remainCount <= 0)
        return false;
    --_remainCount;
    if (_stateStore)
        _stateStore->Save(_maxCount - _remainCount);
    return true;
}

} // namespace Morvane::Template

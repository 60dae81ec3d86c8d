#include "game/battle/skills/BaseSkill.h"

#include "engine/scene/Node.h"

namespace Morvane::Template {

void BaseSkill::Activate(const SkillData& skillData, const SkillContext& context, const std::string& poolKey)
{
    _skillData = skillData;
    _context = context;
    _poolKey = poolKey.empty() ? _skillData.PrefabKey : poolKey;
    if (!_firePosition)
        _firePosition = GetNode().FindChild("FirePosition");
    BuildEffectiveValues();
    _isActivated = true;
    OnActivate();
}

void BaseSkill::BuildEffectiveValues()
{
    _effectiveValue = std::make_shared<const std::vector<float>>(_skillData.Value);
}

void BaseSkill::PostInitialize()
{
    OnPostInitialize();
}

void BaseSkill::RefreshAuthority(bool isLocalOwner)
{
    if (_context.IsLocalOwner == isLocalOwner)
        return;
    _context.IsLocalOwner = isLocalOwner;
    OnAuthorityChanged(isLocalOwner);
}

void BaseSkill::Execute(const Engine::Ref<IEnemy>& target)
{
    if (IsLocalAuthority())
        OnExecute(target);
}

void BaseSkill::Deactivate()
{
    if (!_isActivated)
        return;
    _isActivated = false;
    OnDeactivate();
}

void BaseSkill::OnDestroy()
{
    Deactivate();
}

float BaseSkill::GetSkillLevelValue(int index) const
{
    if (!_effectiveValue || index < 0 || index >= static_cast<int>(_effectiveValue->size()))
        return 0.0f;
    return (*_effectiveValue)[static_cast<size_t>(index)];
}

int BaseSkill::SkillLevelValueLength() const
{
    return _effectiveValue ? static_cast<int>(_effectiveValue->size()) : 0;
}

} // namespace Morvane::Template

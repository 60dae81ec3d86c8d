/*
 * Reports a defence reduction to a scene service under the owner's player index and this skill.
 * Equipping reports one copy's worth, a change in the spell count reports the new total, and
 * unequipping reports 0.
 */
#include "game/battle/skills/impl/DefenseAuraSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/units/status/GlobalDefenseReductionService.h"
#include "game/core/patterns/SceneServiceLocator.h"

namespace Morvane::Template {

REGISTER_COMPONENT(DefenseAuraSkill);

void DefenseAuraSkill::OnSpellCountChanged(int count)
{
    // At 0.05 per copy, 3 copies give 0.15.
    SetReduction(_reductionPerCopy * static_cast<float>(count));
}

void DefenseAuraSkill::SetReduction(float amount)
{
    // Looked up on first use and kept; a failed lookup is tried again at the next call.
    if (!_service)
        if (const auto* locator = SceneServiceLocator::Instance())
            _service = locator->Get<GlobalDefenseReductionService>();
    if (GlobalDefenseReductionService* service = _service.TryGet())
        service->SetReduction(_context.OwnerPlayerIndex, Engine::Ref<Engine::Object>(this), amount);
}

} // namespace Morvane::Template

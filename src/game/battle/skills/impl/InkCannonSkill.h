#pragma once

#include "engine/base/Task.h"
#include "game/battle/skills/impl/ProbabilityShotSkillBase.h"
#include "game/battle/units/common/DebuffInfo.h"
#include "game/tables/enums/ESpellElement.h"

namespace Morvane::Template {

/// On a lucky attack, an ink shell that inks the enemy it hits, so that spells of one element hurt it more; when the
/// target has gone meanwhile, the nearest enemy in range takes it. Values: 0 chance in percent, 1 damage in percent,
/// 2 extra damage of the element's spells in percent, 3 seconds of ink.
class InkCannonSkill final : public ProbabilityShotSkillBase, public IDebuffSkill {
public:
    FIELDS(InkCannonSkill, _castDelay, _targetElement)

    DebuffInfo GetDebuffInfo() const override { return _inkDebuffInfo; }

protected:
    void OnShotActivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    void Fire(Engine::Ref<IEnemy> target);

    float _castDelay = 0.0f; // seconds of game time
    ESpellElement _targetElement = ESpellElement::Lightning;
    DebuffInfo _inkDebuffInfo;
};

} // namespace Morvane::Template

/*
 * Takes a hero's skills away while it sits on the bench and gives them back when it leaves.
 * `Track` hooks a controller's bench event, and the handler then either clears the skill handler
 * or has the installer equip it again.
 */
#include "game/battle/skills/HeroBenchSkillToggler.h"

#include "engine/scene/Node.h"
#include "game/battle/skills/HeroSkillHandler.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/HeroHandlerInstaller.h"

namespace Morvane::Template {

void HeroBenchSkillToggler::Track(const Engine::Ref<HeroController>& controller)
{
    if (!controller)
        return;
    // Unsubscribing first lets the same controller be tracked repeatedly without handling one
    // change twice.
    controller->OnBenchStateChanged.Unsubscribe(this, &HeroBenchSkillToggler::HandleBenchStateChanged);
    controller->OnBenchStateChanged.Subscribe(this, &HeroBenchSkillToggler::HandleBenchStateChanged);
}

void HeroBenchSkillToggler::HandleBenchStateChanged(const Engine::Ref<HeroController>& controller, const bool& benched)
{
    if (!controller)
        return;
    if (benched) {
        if (const Engine::Ref<HeroSkillHandler> skills = controller->GetComponent<HeroSkillHandler>())
            skills->Clear();
    } else if (_handlerInstaller) {
        _handlerInstaller->ReequipSkillHandler(*controller, true);
    }
}

} // namespace Morvane::Template

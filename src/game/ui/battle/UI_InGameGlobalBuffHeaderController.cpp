/*
 * Polls the battle-wide buff values each frame and passes them to the header view as whole
 * numbers. OnUpdate first makes sure the provider exists, then reads, rounds and compares with the
 * numbers last sent; a difference sends all of them, followed by one layout rebuild. The provider
 * needs two scene services, so its creation is tried again every frame until both are there.
 */
#include "game/ui/battle/UI_InGameGlobalBuffHeaderController.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/buffs/IBuffService.h"
#include "game/battle/units/status/GlobalDefenseReductionService.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/ui/battle/UI_InGameGlobalBuffHeaderView.h"

#include <cstdlib>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameGlobalBuffHeaderController);

bool UI_InGameGlobalBuffHeaderController::TryResolveProvider()
{
    if (_provider)
        return true;
    const SceneServiceLocator* locator = SceneServiceLocator::Instance();
    if (!locator)
        return false;
    const auto defense = locator->Get<GlobalDefenseReductionService>();
    const auto buffs = locator->Get<IBuffService>();
    if (!defense || !buffs)
        return false;
    // Unlike the two scene services, a missing calculator does not hold the provider back.
    if (!_statCalculator)
        _statCalculator = GlobalServiceLocator::Instance().Get<StatCalculator>();
    _provider.emplace(defense, buffs, _statCalculator);
    return true;
}

void UI_InGameGlobalBuffHeaderController::OnEnable()
{
    TryResolveProvider();
    // Makes the next update write every number, even when they equal the last ones.
    _initialized = false;
}

void UI_InGameGlobalBuffHeaderController::OnUpdate()
{
    if (!TryResolveProvider())
        return;
    const float reduction = _provider->GetDefenseReductionFlat();
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. As the rounded numbers are
    // compared, a move from 12.1 to 12.4 redraws nothing.
    const int defense = Engine::RoundHalfEvenToInt(reduction);
    const int damagePercent = Engine::RoundHalfEvenToInt(_provider->GetDefenseReductionDamagePercent(reduction));
    const int mana = Engine::RoundHalfEvenToInt(_provider->GetManaRecoveryPercent());
    const int slow = Engine::RoundHalfEvenToInt(_provider->GetGlobalSlowPercent());
    if (_initialized && defense == _lastDefenseValue && damagePercent == _lastDefenseDamagePercent
        && mana == _lastManaValue && slow == _lastSlowValue)
        return;
    _initialized = true;
    _lastDefenseValue = defense;
    _lastDefenseDamagePercent = damagePercent;
    _lastManaValue = mana;
    _lastSlowValue = slow;
    UpdateDefense(defense, damagePercent);
    UpdateMana(mana);
    UpdateSlow(slow);
    if (_view)
        _view->RebuildLayout();
}

void UI_InGameGlobalBuffHeaderController::UpdateDefense(int value, int damagePercent)
{
    // The sign picks the text and the number goes in without it: -15 gives the damage-down key
    // with 15, while 0 counts as up.
    if (_view)
        _view->SetDefense(
            value, damagePercent < 0 ? DefenseDamageDownKey : DefenseDamageUpKey, std::abs(damagePercent));
}

void UI_InGameGlobalBuffHeaderController::UpdateMana(int value)
{
    if (_view)
        _view->SetMana(value, ManaDescKey, value);
}

void UI_InGameGlobalBuffHeaderController::UpdateSlow(int value)
{
    if (_view)
        _view->SetSlow(value, SlowDescKey, value);
}

} // namespace Morvane::Template

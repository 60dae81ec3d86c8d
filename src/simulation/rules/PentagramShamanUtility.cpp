/*
 * Answers which pentagram shaman can be hurt now and whether a hero stands in the pentagram,
 * reading the match globals without changing them.
 */
#include "simulation/rules/PentagramShamanUtility.h"

#include "simulation/state/EnemyComponent.h"
#include "simulation/state/MatchGlobals.h"

EntityHandle PentagramShamanUtility::GetCurrentTarget(const Frame& frame)
{
    for (const EntityHandle shaman : Globals(frame).PentagramShamanEntities) {
        if (!shaman)
            continue;
        const auto* enemy = frame.TryGet<EnemyComponent>(shaman);
        if (enemy != nullptr && enemy->State != uint8_t(EnemyState::Dead) && enemy->CurrentHp > Fixed::Zero())
            return shaman;
    }
    return {};
}

bool PentagramShamanUtility::IsDamageable(const Frame& frame, EntityHandle shaman)
{
    // The null test matters: with no shaman left GetCurrentTarget returns a null handle, which a
    // null argument would otherwise equal.
    return shaman && GetCurrentTarget(frame) == shaman;
}

bool PentagramShamanUtility::IsHeroInPentagram(const Frame& frame, EntityHandle hero)
{
    // Keeps a null handle from matching an empty slot.
    if (!hero)
        return false;
    for (const EntityHandle slot : Globals(frame).PentagramHeroSlots)
        if (slot == hero)
            return true;
    return false;
}

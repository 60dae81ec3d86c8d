/*
 * Routes each stat question to the cache for its kind of bonus, and each change report from the
 * source to the cache it concerns. Getters pull values through a cache, while the source's event
 * only invalidates, so a change in one part leaves the other five caches alone.
 */
#include "game/battle/rules/stats/SlotBonusProfile.h"

#include "game/battle/rules/stats/BonusCaches.h"

namespace Morvane::Template {

// Delegates so that the subscription and the four fixed caches are set up in one place.
SlotBonusProfile::SlotBonusProfile(BonusSpecContext& specs, ISlotBonusSource& source)
    : SlotBonusProfile(specs, source, std::make_unique<RelicBonusCache>(specs, source),
          std::make_unique<TraitBonusCache>(specs, source))
{
}

// Takes ownership of both caches. Neither may be null, as the getters and the change handler
// dereference them unchecked. They should read from this same source, whose reports are what
// invalidates them here.
SlotBonusProfile::SlotBonusProfile(BonusSpecContext& specs, ISlotBonusSource& source,
    std::unique_ptr<IRelicBonusCache> relic, std::unique_ptr<ITraitBonusCache> trait)
    : _source(&source)
    , _relic(std::move(relic))
    , _awakening(std::make_unique<AwakeningBonusCache>(specs, source))
    , _commanderSkin(std::make_unique<CommanderSkinBonusCache>(specs, source))
    , _heroSkin(std::make_unique<HeroSkinBonusCache>(specs, source))
    , _trait(std::move(trait))
    , _dailyBuff(std::make_unique<DailyBuffBonusCache>(specs, source))
{
    // Subscribed once all six caches exist, because the handler dereferences them.
    source.OnChanged().Subscribe(this, &SlotBonusProfile::HandleSourceChanged);
}

// Defined here because unique_ptr needs the complete cache types to delete them, and the header
// only forward-declares them.
SlotBonusProfile::~SlotBonusProfile() = default;

void SlotBonusProfile::HandleSourceChanged(const ESlotBonusPart& part)
{
    // There is no default branch: a new part needs its own case, or its report is ignored and its
    // cache keeps old values.
    switch (part) {
    case ESlotBonusPart::Relic:
        _relic->Invalidate();
        break;
    case ESlotBonusPart::Awakening:
        _awakening->Invalidate();
        break;
    case ESlotBonusPart::CommanderSkin:
        _commanderSkin->Invalidate();
        break;
    case ESlotBonusPart::HeroSkin:
        _heroSkin->Invalidate();
        break;
    // The local source reports this part for hero level changes as well.
    case ESlotBonusPart::Trait:
        _trait->Invalidate();
        break;
    case ESlotBonusPart::DailyBuff:
        _dailyBuff->Invalidate();
        break;
    }
}

float SlotBonusProfile::GetRelicStat(EStatType type, int paramIndex) const
{
    return _relic->Get(type, paramIndex);
}
float SlotBonusProfile::GetAwakeningStat(EStatType type, int paramIndex) const
{
    return _awakening->Get(type, paramIndex);
}
float SlotBonusProfile::GetCommanderSkinStat(EStatType type) const
{
    return _commanderSkin->Get(type);
}
float SlotBonusProfile::GetHeroSkinStat(EStatType type, int heroIdx) const
{
    return _heroSkin->Get(type, heroIdx);
}
float SlotBonusProfile::GetTraitStat(EStatType type, int heroIdx, int paramIndex) const
{
    return _trait->Get(type, heroIdx, paramIndex);
}
float SlotBonusProfile::GetDailyBuffStat(EStatType type, int paramIndex) const
{
    return _dailyBuff->Get(type, paramIndex);
}
// Passed on from the cache as it is, null included, so callers must check before reading.
const std::vector<float>* SlotBonusProfile::GetAwakeningSkillUpgradeParams(int skillIndex) const
{
    return _awakening->GetSkillUpgradeParams(skillIndex);
}
const std::vector<float>* SlotBonusProfile::GetCommanderSkinSkillUpgradeParams(int skillIndex) const
{
    return _commanderSkin->GetSkillUpgradeParams(skillIndex);
}
const std::vector<float>* SlotBonusProfile::GetTraitSkillUpgradeParams(int skillIndex) const
{
    return _trait->GetSkillUpgradeParams(skillIndex);
}
void SlotBonusProfile::GetCommanderSkinOwnedStats(std::vector<StatValuePair>& results) const
{
    _commanderSkin->GetOwnedStats(results);
}
void SlotBonusProfile::GetHeroSkinOwnedStats(int heroIdx, std::vector<StatValuePair>& results) const
{
    _heroSkin->GetOwnedStats(heroIdx, results);
}

} // namespace Morvane::Template

/*
 * Answers for the local player's levels and out-game bonuses during an idle battle. Levels are
 * read from the growth service at each call, while changes to bonuses that are cached elsewhere
 * are announced through `_onChanged`. Growth events arrive through the listener base and card
 * events through a subscription of its own; `Dispose` ends both.
 */
#include "game/battle/rules/stats/idle/IdleLocalSlotSource.h"

#include "game/idle/cards/IIdleCardService.h"
#include "game/idle/growth/IIdleGrowthService.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/player/spell/UserTraitModel.h"

namespace Morvane::Template {
namespace {

template <typename T> const std::vector<T>* Empty()
{
    // One shared list per element type that lives until the program ends, so the pointer stays
    // valid after the source is gone and is not null.
    static const std::vector<T> empty;
    return &empty;
}

} // namespace

IdleLocalSlotSource::IdleLocalSlotSource(
    Engine::Ref<IIdleGrowthService> growthService, Engine::Ref<IIdleCardService> cardService)
    : IdleGrowthListener(std::move(growthService))
    , _cardService(std::move(cardService))
{
    if (_cardService)
        _cardService->OnCardApplied().Subscribe(this, &IdleLocalSlotSource::HandleCardApplied);
}

IdleLocalSlotSource::~IdleLocalSlotSource()
{
    // Needed although the base destructor also calls `Dispose`: by then this class's `OnDispose`
    // can no longer be reached and the card subscription would stay. The base's second call does
    // nothing.
    Dispose();
}

void IdleLocalSlotSource::OnDispose()
{
    if (_cardService)
        _cardService->OnCardApplied().Unsubscribe(this, &IdleLocalSlotSource::HandleCardApplied);
}

const std::vector<UserRelicData>* IdleLocalSlotSource::GetRelicDataList() const
{
    return Empty<UserRelicData>();
}

const std::vector<UserCommanderSkinData>* IdleLocalSlotSource::GetCommanderSkinDataList() const
{
    return Empty<UserCommanderSkinData>();
}

const std::vector<UserHeroSkinData>* IdleLocalSlotSource::GetHeroSkinDataList() const
{
    return Empty<UserHeroSkinData>();
}

const std::vector<UserTraitData>* IdleLocalSlotSource::GetTraitDataList() const
{
    return Empty<UserTraitData>();
}

const std::vector<int>* IdleLocalSlotSource::GetDailyBuffIndexList() const
{
    return Empty<int>();
}

std::optional<int> IdleLocalSlotSource::TryGetHeroLevel(int heroIdx) const
{
    // The result is never empty: the growth level is passed on as it is, whatever the hero.
    return GetHeroLevel(heroIdx);
}

int IdleLocalSlotSource::GetHeroLevel(int heroIndex) const
{
    return GrowthService()->GetLevel(EIdleGachaCategory::Hero, heroIndex);
}

int IdleLocalSlotSource::GetSpellLevel(int spellIndex) const
{
    return GrowthService()->GetLevel(EIdleGachaCategory::Spell, spellIndex);
}

void IdleLocalSlotSource::OnGrowthItemChanged(EIdleGachaCategory category, int)
{
    // Hero and spell levels are not cached here, so only relic growth has to be announced.
    if (category == EIdleGachaCategory::Relic)
        _onChanged.Raise(ESlotBonusPart::Relic);
}

void IdleLocalSlotSource::HandleCardApplied(const int&)
{
    // Both parts are raised for any card, without a look at its type: stat cards are added in the
    // relic cache, skill upgrades come through the trait cache.
    _onChanged.Raise(ESlotBonusPart::Relic);
    _onChanged.Raise(ESlotBonusPart::Trait);
}

} // namespace Morvane::Template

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
    static const std::vector<T> empty;
    return &empty;
}

} // namespace

IdleLocalSlotSource::IdleLocalSlotSource(
    Engine::Ref<IIdleGrowthService> growthService, Engine::Ref<IIdleCardService> cardService)
    : _growthService(std::move(growthService))
    , _cardService(std::move(cardService))
{
    _growthService->OnItemChanged().Subscribe(this, &IdleLocalSlotSource::HandleItemChanged);
    if (_cardService)
        _cardService->OnCardApplied().Subscribe(this, &IdleLocalSlotSource::HandleCardApplied);
    _isSubscribed = true;
}

IdleLocalSlotSource::~IdleLocalSlotSource()
{
    Dispose();
}

void IdleLocalSlotSource::Dispose()
{
    if (!_isSubscribed)
        return;
    _isSubscribed = false;
    if (_growthService)
        _growthService->OnItemChanged().Unsubscribe(this, &IdleLocalSlotSource::HandleItemChanged);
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
    return GetHeroLevel(heroIdx);
}

int IdleLocalSlotSource::GetHeroLevel(int heroIndex) const
{
    return _growthService->GetLevel(EIdleGachaCategory::Hero, heroIndex);
}

int IdleLocalSlotSource::GetSpellLevel(int spellIndex) const
{
    return _growthService->GetLevel(EIdleGachaCategory::Spell, spellIndex);
}

void IdleLocalSlotSource::HandleItemChanged(const EIdleGachaCategory& category, const int&)
{
    if (category == EIdleGachaCategory::Relic)
        _onChanged.Raise(ESlotBonusPart::Relic);
}

void IdleLocalSlotSource::HandleCardApplied(const int&)
{
    _onChanged.Raise(ESlotBonusPart::Relic);
    _onChanged.Raise(ESlotBonusPart::Trait);
}

} // namespace Morvane::Template

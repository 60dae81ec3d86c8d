/*
 * Derives notices on each call from the skin model's records and keeps no state of its own, so a
 * mark cleared in the model is gone at the next query. The per-skin query uses the model's
 * lookups, while the wider ones scan its record list.
 */
#include "game/player/hero/HeroSkinNoticeEvaluator.h"

#include "game/player/hero/UserHeroSkinModel.h"
#include "game/tables/hero/SpecData_HeroDef.h"

#include <algorithm>

namespace Morvane::Template {

HeroSkinNoticeEvaluator::HeroSkinNoticeEvaluator(
    Engine::Ref<UserHeroSkinModel> skinModel, std::shared_ptr<SpecData_HeroDef> specHero)
    : _skinModel(std::move(skinModel))
    , _specHero(std::move(specHero))
{
}

bool HeroSkinNoticeEvaluator::IsNotice(int skinIdx) const
{
    return _skinModel->IsOwned(skinIdx) && _skinModel->IsNewAcquired(skinIdx);
}

bool HeroSkinNoticeEvaluator::HasNotice(int heroIdx) const
{
    // Skin records store the base hero, so a form's index must be resolved first or it would match
    // none.
    const int base = _specHero ? _specHero->GetBaseHeroIdx(heroIdx) : heroIdx;
    return std::ranges::any_of(_skinModel->GetSkinDataList(),
        [base](const auto& record) { return record._heroIdx == base && record._isNewAcquired; });
}

bool HeroSkinNoticeEvaluator::HasAnyNotice() const
{
    return std::ranges::any_of(_skinModel->GetSkinDataList(), [](const auto& record) { return record._isNewAcquired; });
}

} // namespace Morvane::Template

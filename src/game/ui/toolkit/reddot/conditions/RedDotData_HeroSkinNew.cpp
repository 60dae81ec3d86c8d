/*
 * Fills in the hero side of the shared skin-notice base: which model to use, how to build the
 * evaluator and which model events matter.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_HeroSkinNew.h"

#include "game/player/UserDataManager.h"
#include "game/player/hero/HeroSkinNoticeEvaluator.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <array>

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_HeroSkinNew);

Engine::Ref<UserHeroSkinModel> RedDotData_HeroSkinNew::SkinModelOf(UserDataManager& data)
{
    return data.UserHeroSkinModel();
}

std::unique_ptr<HeroSkinNoticeEvaluator> RedDotData_HeroSkinNew::MakeEvaluator()
{
    const auto manager = specManager();
    // The evaluator receives whatever _skinModel holds at this moment, and a null hero table when
    // there is no spec manager.
    return std::make_unique<HeroSkinNoticeEvaluator>(
        _skinModel, manager ? manager->GetSpecData<SpecData_HeroDef>() : nullptr);
}

std::span<const RedDotData_HeroSkinNew::SkinEvent> RedDotData_HeroSkinNew::SkinEvents() const
{
    // Static storage keeps the returned span valid after the call; a plain local array would leave
    // it dangling.
    static constexpr std::array<SkinEvent, 2> events {
        &UserHeroSkinModel::OnSkinObtained,
        &UserHeroSkinModel::OnSkinNewMarkChanged,
    };
    return events;
}

} // namespace Morvane::Template

#pragma once

#include "game/ui/toolkit/reddot/conditions/RedDotData_SkinNoticeBase.h"

namespace Morvane::Template {

class HeroSkinNoticeEvaluator;
class UserHeroSkinModel;

/// Lit while a hero skin the player owns is marked new.
class RedDotData_HeroSkinNew final : public RedDotData_SkinNoticeBase<UserHeroSkinModel, HeroSkinNoticeEvaluator> {
public:
    FIELDS(RedDotData_HeroSkinNew)

protected:
    Engine::Ref<UserHeroSkinModel> SkinModelOf(UserDataManager& data) override;
    std::unique_ptr<HeroSkinNoticeEvaluator> MakeEvaluator() override;
    std::span<const SkinEvent> SkinEvents() const override;
};

} // namespace Morvane::Template

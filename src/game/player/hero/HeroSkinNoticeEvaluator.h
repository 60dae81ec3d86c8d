#pragma once

#include "engine/base/Ref.h"

#include <memory>

namespace Morvane::Template {

class SpecData_HeroDef;
class UserHeroSkinModel;

/// Answers the red dots of the hero skin screens: a skin obtained and not yet looked at.
class HeroSkinNoticeEvaluator {
public:
    HeroSkinNoticeEvaluator(Engine::Ref<UserHeroSkinModel> skinModel, std::shared_ptr<SpecData_HeroDef> specHero);

    bool IsNotice(int skinIdx) const;
    /// Any skin of the hero's base hero.
    bool HasNotice(int heroIdx) const;
    bool HasAnyNotice() const;

private:
    Engine::Ref<UserHeroSkinModel> _skinModel;
    std::shared_ptr<SpecData_HeroDef> _specHero;
};

} // namespace Morvane::Template

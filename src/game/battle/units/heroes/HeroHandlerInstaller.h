#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <functional>
#include <memory>

namespace Morvane::Template {

class HeroController;
class SpecData_HeroDef;
class SpecData_HeroLevel;
class SpecData_Skill;
class StatCalculator;
class UserHeroModel;
struct HeroDefData;

/// Gives a hero view its basic attack handler and its skill handler, and re-equips the skills when the hero's
/// circumstances change.
class HeroHandlerInstaller final : public Engine::Object {
public:
    using LocalSlotProvider = std::function<int32_t()>;

    HeroHandlerInstaller(std::shared_ptr<const SpecData_Skill> specSkill,
        std::shared_ptr<const SpecData_HeroLevel> specHeroLevel, std::shared_ptr<const SpecData_HeroDef> specHeroDef,
        Engine::Ref<StatCalculator> statCalculator, Engine::Ref<UserHeroModel> userHeroModel,
        LocalSlotProvider localPlayerIndexProvider);

    /// Nothing for a hero without a default skill or whose default skill has no row.
    void SetupAttackHandler(HeroController& controller, const HeroDefData& heroData) const;
    /// Nothing for a hero without skills; a benched hero gets an emptied handler.
    void SetupSkillHandler(HeroController& controller, const HeroDefData& heroData, bool isRejoinRestore) const;
    void ReequipSkillHandler(HeroController& controller, bool restoreSkillState) const;

private:
    std::shared_ptr<const SpecData_Skill> _specSkill;
    std::shared_ptr<const SpecData_HeroLevel> _specHeroLevel;
    std::shared_ptr<const SpecData_HeroDef> _specHeroDef;
    Engine::Ref<StatCalculator> _statCalculator;
    Engine::Ref<UserHeroModel> _userHeroModel;
    LocalSlotProvider _localPlayerIndexProvider;
};

} // namespace Morvane::Template

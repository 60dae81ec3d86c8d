#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/economy/HeroSummonService.h"
#include "game/battle/units/InGameHeroOwnership.h"
#include "game/battle/units/heroes/HeroSkinAppearanceResolver.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/ui/battle/HeroMaterialProgressCalculator.h"
#include "game/ui/battle/HeroPreviewSummonRunner.h"
#include "lockstep/EventDispatcher.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class InGameSpellWeightSetting;
class IPoolService;
class SpecData_Spell;
class StatCalculator;
class UI_HeroPreviewSlotView;
class UserHeroModel;
class UserInGameModel;

/// A strip of the battle HUD with the owned heroes nearest to being summoned, most advanced first. A ready hero is
/// summoned with one tap; any other opens its materials and asks the spell board to show its recipe.
class UI_HeroPreviewController final : public Engine::Component {
public:
    FIELDS(UI_HeroPreviewController, _slotPrefab, _slotContainer, _minAchievementPercent, _maxVisibleCount)

    struct HeroCandidate {
        HeroDefData Data;
        int Percent = 0;
    };

    /// The recipe of the hero whose materials are open, or empty to clear the highlight.
    Engine::Event<std::vector<int32_t>> OnRecipeFocusRequested;

    Engine::Task<> Initialize();
    void Refresh();
    void BuildCandidates();
    const std::string& GetSlotPoolKey();
    static bool IsAllMaterialsOwned(const std::vector<SpellMaterialInfo>& materials);
    void HandleSpellChanged(const int& spellIndex);
    void HandleBanApplied();
    void HandleSummonRequested(const int& heroIndex);
    void HandleMaterialPanelToggled(const int& heroIndex, const bool& isOpen);

    const std::vector<Engine::Ref<UI_HeroPreviewSlotView>>& Slots() const noexcept { return _slots; }
    const std::vector<int>& DisplayedHeroes() const noexcept { return _displayedHeroes; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Task<> CreateSlots();
    std::vector<int32_t> RecipeOf(int heroIndex) const;

    Engine::TemplateRef<UI_HeroPreviewSlotView> _slotPrefab;
    Engine::Ref<Engine::Node> _slotContainer;
    int _minAchievementPercent = 50;
    int _maxVisibleCount = 3;
    Engine::Ref<StatCalculator> _statCalculator; // the battle's stats, a global service
    Engine::Ref<InGameSpellWeightSetting> _weightSetting; // the game's grade weights, a global service

    std::shared_ptr<SpecData_HeroDef> _specHeroDef;
    std::shared_ptr<SpecData_Spell> _specSpell;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<UserHeroModel> _userHeroModel;
    Engine::Ref<IPoolService> _poolService;
    std::optional<InGameHeroOwnership> _heroOwnership;
    std::optional<HeroSummonService> _heroSummonService;
    std::optional<HeroMaterialProgressCalculator> _calculator;
    std::optional<HeroPreviewSummonRunner> _summonRunner;
    HeroSkinAppearanceResolver _skinAppearance;

    bool _initialized = false;
    std::string _slotPoolKey;
    std::vector<Engine::Ref<UI_HeroPreviewSlotView>> _slots;
    std::vector<HeroCandidate> _candidates;
    std::vector<SpellMaterialInfo> _materialBuffer;
    std::vector<int> _displayedHeroes;
    std::vector<int> _prevDisplayedHeroes;
    bool _firstRefreshDone = false;
    int _recipeFocusHeroIndex = -1;
    std::vector<Lockstep::Subscription> _simulationSubscriptions;
};

} // namespace Morvane::Template

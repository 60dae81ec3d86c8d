#pragma once

#include "engine/base/Ref.h"
#include "game/tables/enums/ESpellElement.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Template {

class PlayerEventChannel;
class SpecData_Skill;
class SpecData_Spell;
class SpecData_SpellInfo;
class StatCalculator;
class UI_InGameSpellInfoPopupView;
class UserInGameModel;

/// Explains one spell during a battle, for the local player: its attack with the in-battle bonus, its cooldown
/// over the copies held, its grade, element and description; kept current while open.
class UI_InGameSpellInfoPopupController final : public PopupBase {
public:
    FIELDS(UI_InGameSpellInfoPopupController, _view, _elementSprites)

    static constexpr std::array<ESpellElement, 3> Elements { ESpellElement::Fire, ESpellElement::Water,
        ESpellElement::Lightning };
    static constexpr std::array<const char*, 4> ElementLocalKeys { "spell_element_none", "spell_element_fire",
        "spell_element_water", "spell_element_lightning" };

    void Setup() override { }
    void SetSpellData(int spellIndex);

    /// The element's sprite, or empty when the element is not listed or has no sprite.
    std::string GetElementSprite(ESpellElement element) const;
    static std::string BuildElementLocalKey(ESpellElement element);
    /// The base cooldown over the copies held (1 when none), times the element's attack-speed multiplier.
    float GetFinalCooldown() const;
    /// The base cooldown over the copies held, 1 when none are.
    float GetActualCooldown() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateAttack();
    void UpdateCooldown();
    void HandleUpgradeLevelChanged(const EInGameUpgradeType& type, const int& level);
    void HandleSpellChanged(const int& spellIndex);
    void HandleSpellBuffEffectChanged(const int32_t& spellIndex, const bool& active);

    Engine::Ref<StatCalculator> _statCalculator; // the battle's stats, a global service
    Engine::Ref<UI_InGameSpellInfoPopupView> _view;
    std::vector<std::string> _elementSprites; // sprite keys, in the order of Elements
    std::shared_ptr<SpecData_Spell> _specSpell;
    std::shared_ptr<SpecData_SpellInfo> _specSpellInfo;
    std::shared_ptr<SpecData_Skill> _specSkill;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<PlayerEventChannel> _playerEventChannel;
    int _currentSpellIndex = -1;
    float _currentBaseCooldown = 0;
};

} // namespace Morvane::Template

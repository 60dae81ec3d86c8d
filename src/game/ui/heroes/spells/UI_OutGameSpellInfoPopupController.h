#pragma once

#include "engine/base/Ref.h"
#include "game/tables/enums/ESpellElement.h"
#include "game/tables/enums/ESpellGrade.h"
#include "game/ui/heroes/spells/IOutGameSpellInfoPopup.h"
#include "game/ui/toolkit/currency/ShopSectionPopupOpener.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

class IRewardService;
class ISoundService;
class SpecData_Skill;
class SpecData_Spell;
class SpecData_SpellInfo;
class SpecData_SpellUpgrade;
class StatCalculator;
class ToastEventChannel;
class UI_OutGameSpellInfoPopupView;
class UserCurrencyModel;
class UserSpellModel;

/// One spell of the player's collection, opened from the lobby's spell page: what it is and does at its level, what
/// the next level costs in gold and cards and the awakening points it grants; the level-up spends them. Kept current
/// while open.
class UI_OutGameSpellInfoPopupController final : public PopupBase, public IOutGameSpellInfoPopup {
public:
    FIELDS(UI_OutGameSpellInfoPopupController, _view, _gradeSprites, _elementSprites)

    static constexpr std::array<ESpellGrade, 6> Grades { ESpellGrade::Common, ESpellGrade::UnCommon, ESpellGrade::Rare,
        ESpellGrade::Epic, ESpellGrade::Legendary, ESpellGrade::Mythic };
    static constexpr std::array<ESpellElement, 3> Elements { ESpellElement::Fire, ESpellElement::Water,
        ESpellElement::Lightning };

    void SetSpellIndex(int spellIndex) override;
    void Setup() override { }
    int SpellIndex() const noexcept { return _spellIndex; }
    /// What a tap on the level-up button does.
    void HandleUpgradeButton();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshStatic();
    void RefreshAll();
    int Level() const;
    /// The grade's top level, 0 when the grade has no upgrade rows.
    int MaxLevel(ESpellGrade grade) const;
    void GrantAwakeningPoint(int points);
    void HandleSpellChanged(const int& spellIndex);
    void HandleCurrencyChanged(const int& index, const int64_t& amount);

    Engine::Ref<UI_OutGameSpellInfoPopupView> _view;
    std::vector<std::string> _gradeSprites; // sprite keys, in the order of Grades
    std::vector<std::string> _elementSprites; // sprite keys, in the order of Elements
    std::shared_ptr<SpecData_Spell> _specSpell;
    std::shared_ptr<SpecData_SpellInfo> _specSpellInfo;
    std::shared_ptr<SpecData_SpellUpgrade> _specSpellUpgrade;
    std::shared_ptr<SpecData_Skill> _specSkill;
    Engine::Ref<StatCalculator> _statCalculator;
    Engine::Ref<UserSpellModel> _userSpellModel;
    Engine::Ref<UserCurrencyModel> _userCurrencyModel;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<ISoundService> _soundService;
    Engine::Ref<IRewardService> _rewardService;
    std::optional<ShopSectionPopupOpener> _shopOpener;
    int _goldIndex = 0;
    int _awakeningPointIndex = 0;
    int _spellIndex = 0;
};

} // namespace Morvane::Template

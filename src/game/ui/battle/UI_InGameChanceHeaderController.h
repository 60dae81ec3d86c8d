#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/ESpellGrade.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Node;
namespace UI {
class Label;
}
} // namespace Engine

namespace Morvane::Template {

class LocalizedText;
class SpecData_SpellInfo;
class SpellChanceProvider;
class UserInGameModel;

/// One grade's summon chance: the grade's name in its colour and the chance as "{0:F1}%".
class UI_InGameChanceSlotView final : public Engine::Component {
public:
    FIELDS(UI_InGameChanceSlotView, _spellGrade, _gradeText, _chanceText)

    ESpellGrade SpellGrade() const noexcept { return _spellGrade; }
    void Setup(const std::string& colorHex, const std::string& localKey);
    void UpdateChance(float chancePercent);
    /// Shows a chance in the hidden slot and lays it out and strokes it in the box it will show in.
    void WarmChance(float chancePercent);

private:
    ESpellGrade _spellGrade = ESpellGrade::None;
    Engine::Ref<LocalizedText> _gradeText;
    Engine::Ref<Engine::UI::Label> _chanceText;
};

/// The chance of each spell grade at the current summon level, shown while the upgrade menu is open.
class UI_InGameChanceHeaderController final : public Engine::Component {
public:
    FIELDS(UI_InGameChanceHeaderController, _slots, _upgradeEffect)

    UI_InGameChanceHeaderController();
    ~UI_InGameChanceHeaderController() override;

    void Initialize();
    void SetupSlots();
    void UpdateAllChances();
    /// Lays out and strokes the chances of every summon level above the current one in the boxes they show in, and
    /// shows the current level's again: an upgrade of the summon level while the row shows then strokes none of them.
    /// For a battle's loading, with the row hidden.
    void WarmHigherLevels();
    void HandleUpgradeLevelChanged(const EInGameUpgradeType& type, const int& level);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureServices();
    /// Each slot's chance, in percent, at that summon level, in the order of `_slots`; none without the level's row.
    std::vector<float> ChancesAt(int summonLevel) const;

    std::vector<Engine::Ref<UI_InGameChanceSlotView>> _slots;
    Engine::Ref<Engine::Node> _upgradeEffect;
    std::unique_ptr<SpellChanceProvider> _chanceProvider;
    std::shared_ptr<SpecData_SpellInfo> _specSpellInfo;
    Engine::Ref<UserInGameModel> _userInGameModel;
};

} // namespace Morvane::Template

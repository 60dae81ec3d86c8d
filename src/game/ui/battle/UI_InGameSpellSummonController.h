#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/haptic/IHapticService.h"
#include "game/tables/idle/SpecData_IdleSummonChance.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <cstdint>
#include <memory>

namespace Morvane::Template {

class ISpellSummonCostPolicy;
class SpellSummonService;
class StatCalculator;
class ToastEventChannel;
class TrailEffectEventChannel;
class UI_InGameSpellSummonView;
class UserDataManager;
class UserInGameModel;

/// One tap summons one spell onto the local player's board: the capacity and the cost are checked, the battle's
/// summon service picks, pays and sends the spell, and a trail flies from the button to the spell's slot while the
/// board holds the new spell back.
class UI_InGameSpellSummonController final : public Engine::Component {
public:
    FIELDS(UI_InGameSpellSummonController, _view, _idleSummonType)

    /// The refusal of a summon onto a full board.
    static constexpr const char* BoardFullToastKey = "toast_max_spell_count";

    UI_InGameSpellSummonController();
    ~UI_InGameSpellSummonController() override;

    void HandleSummonButtonClick();
    void UpdateCostDisplay();
    void HandleUpgradeLevelChanged(const EInGameUpgradeType& type, const int& level);
    void HandleCostStateChanged();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The idle wallet's price of this button's summon type in an idle match, the battle's coins otherwise.
    void CreateCostPolicy(const Engine::Ref<UserDataManager>& userDataManager);
    void TriggerHaptic(EHapticStrength strength);
    void HandleUserSlotResolved();

    Engine::Ref<UI_InGameSpellSummonView> _view;
    EIdleSummonType _idleSummonType = EIdleSummonType::Normal; // which idle summon this button stands for
    Engine::Ref<StatCalculator> _statCalculator;
    Engine::Owned<SpellSummonService> _spellSummonService;
    Engine::Owned<Engine::Object> _costPolicyOwner;
    Engine::Ref<ISpellSummonCostPolicy> _costPolicy;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<TrailEffectEventChannel> _trailEventChannel;
    Engine::Ref<IHapticService> _hapticService; // looked up until found
    int32_t _localPlayerIndex = -1;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/economy/EResourceKind.h"
#include "game/tables/enums/ESpellGrade.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/ingame/SpecData_InGameGambleChance.h"
#include "game/tables/spell/SpecData_Spell.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Morvane::Template {

class FirstPlayFTUESetting;
class StatCalculator;
class ToastEventChannel;
class TrailEffectEventChannel;
class UI_MenuGamblingSlotView;
class ITextureService;
class UserInGameModel;

/// The board's gambling menu: each slot pays a fixed price for a chance at a random spell of one grade. The roll is
/// made here before anything is paid; a failure is spent at once and may be refunded, a success plays its effect,
/// then reserves the price and sends the summon that the simulation charges.
class UI_MenuGamblingController final : public Engine::Component {
public:
    FIELDS(UI_MenuGamblingController, _slots)

    void Initialize();
    void HandleSlotClicked(const int& dataIndex);
    void UpdateSlot(int dataIndex);
    void UpdateAllCostColors();
    float GetGambleRollPercent(const InGameGambleChanceData& row) const;
    float GetGambleSuccessPercent(const InGameGambleChanceData& row) const;
    bool ShouldShareLegendary(const SpellData& spell) const;
    bool TryRefundGamble(EResourceKind resourceKind, int64_t amount) const;
    void SendSpellSummonCommand(const SpellData& spell, int64_t cost, EResourceKind costKind, int requestId);

    bool IsAnySlotPlaying() const noexcept { return _isAnySlotPlaying; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Task<> GambleAsync(int dataIndex);
    void HandleSlotPlayingChanged(const bool& isPlaying);
    void HandleCurrencyChanged(const int64_t& amount);
    void HandleLocalPlayerResolved();
    void HandleRejected();
    SpecRow<InGameCurrencyDefData> CurrencyOf(const InGameGambleChanceData& row) const;
    void ColorCost(size_t dataIndex) const;

    Engine::Ref<StatCalculator> _statCalculator; // the battle's stats, a global service
    Engine::Ref<FirstPlayFTUESetting> _firstPlayFTUE; // first-play chance overrides; none ship
    std::vector<Engine::Ref<UI_MenuGamblingSlotView>> _slots;
    std::shared_ptr<SpecData_InGameGambleChance> _specGamble;
    std::shared_ptr<SpecData_InGameCurrencyDef> _specCurrencyDef;
    std::shared_ptr<SpecData_Spell> _specSpell;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<ITextureService> _textureService;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<TrailEffectEventChannel> _trailEventChannel;
    int _localPlayerIndex = -1;
    bool _isAnySlotPlaying = false;
    bool _isFirstPlayFtueActive = false;
    std::map<ESpellGrade, int> _gambleAttemptCounts;
};

} // namespace Morvane::Template

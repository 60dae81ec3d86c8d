#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/economy/EResourceKind.h"
#include "game/tables/enums/ESpellGrade.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/ingame/SpecData_InGameGambleChance.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "lockstep/EventDispatcher.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct EventSpellGambledEvent;

namespace Morvane::Template {

class FirstPlayFTUESetting;
class StatCalculator;
class ToastEventChannel;
class TrailEffectEventChannel;
class UI_MenuGamblingSlotView;
class ITextureService;
class UserInGameModel;

/// The board's gambling menu: each slot pays a fixed price for a chance at a random spell of one grade. A tap reserves
/// the price and sends the gamble with its chances; the simulation rolls it, the won spell and a failure's refund
/// from the match's stream, so that both games of a co-op match and every run of a seed draw alike. The menu then
/// shows the outcome it is told: the slot's effect, and the won spell's trail once the effect has played.
class UI_MenuGamblingController final : public Engine::Component {
public:
    FIELDS(UI_MenuGamblingController, _slots)

    void Initialize();
    void HandleSlotClicked(const int& dataIndex);
    void UpdateSlot(int dataIndex);
    void UpdateAllCostColors();
    float GetGambleRollPercent(const InGameGambleChanceData& row) const;
    float GetGambleSuccessPercent(const InGameGambleChanceData& row) const;
    /// The chance, 0 to 1, that a won spell of the grade is also given to the co-op partner.
    float GetLegendaryShareChance(ESpellGrade grade) const;
    /// The chance, 0 to 1, that a failed gamble is paid back.
    float GetGambleRefundChance() const;
    /// Sends the gamble of a row for the reservation: its chances and the grade's spells; the match picks the spell.
    void SendSpellSummonCommand(const InGameGambleChanceData& row, EResourceKind costKind, int requestId);

    bool IsAnySlotPlaying() const noexcept { return _isAnySlotPlaying; }
    /// A gamble has been sent and its outcome not told yet.
    bool IsGamblePending() const noexcept { return _pendingRequestId != 0; }
    /// Won spells that the local model holds already, as the match does, while their slot still plays the result:
    /// the spell count leaves them out until their trail sets off, as a summon's sets off when it is counted.
    int HeldBackSpellCount() const noexcept { return _heldBackSpellCount; }
    /// The held-back count changed.
    Engine::Event<> OnHeldBackSpellsChanged;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleGambled(const EventSpellGambledEvent& gambled);
    Engine::Task<> PlayResultAsync(int dataIndex, bool isSuccess, int spellIndex);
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
    int _pendingRequestId = 0; // the reservation of the gamble sent, until its outcome or refusal
    int _pendingDataIndex = -1;
    int _heldBackSpellCount = 0;
    Lockstep::Subscription _gambledSubscription;
};

} // namespace Morvane::Template

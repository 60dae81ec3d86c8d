#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/pvp/PvpLaneNicknameResolver.h"
#include "game/tables/enums/ESpellGrade.h"
#include "game/ui/toolkit/EToastType.h"
#include "lockstep/EventDispatcher.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct EventSpellSummonedEvent;
struct EventSpellMergedEvent;
struct EventSpellExecutedEvent;

namespace Morvane::Template {

class PlayerEventChannel;
class SpecData_Spell;
class StatCalculator;
class ToastBase;
class ToastEventChannel;
class UserInGameModel;

/// Turns the simulation's spell events into the local bookkeeping: the summon count the simulation settled, spells
/// another client's command gave the local player (added here, their cooldown re-sent with the local bonuses), the
/// player channel, the captain's spell handling and the summon toasts.
class SpellQuantumCallbacks final : public Engine::Component {
public:
    FIELDS(SpellQuantumCallbacks, _summonTitleLocalKey, _minToastGrade, _coopFreeTitleLocalKey)

    /// Where the calculator is not found on its own.
    void SetStatCalculator(Engine::Ref<StatCalculator> calculator) { _statCalculator = std::move(calculator); }
    /// The battle's model and spell table, when they are not the global player data's and tables'.
    void Bind(Engine::Ref<UserInGameModel> model, std::shared_ptr<SpecData_Spell> specSpell);

    void HandleSpellSummoned(const EventSpellSummonedEvent& e);
    void HandleSpellMerged(const EventSpellMergedEvent& e);
    void HandleSpellExecuted(const EventSpellExecutedEvent& e);

    /// For the battle's loading (`ToastManager::WarmTextsAsync`): the summon notice of a spell of `grade` set up as it
    /// shows under the player's own name; nothing for a grade that shows none. Its title is the grade's, whichever
    /// spell of the grade it names, and a partner's or an opponent's notice shows the same title over their name.
    std::vector<std::function<void(ToastBase&)>> SummonToastSetups(ESpellGrade grade);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct PendingCoopSpell {
        int SpellIndex;
        int PlayerIndex;
        uint8_t Source;
        int SummonCount;
    };

    void ProcessSpellSummoned(int spellIndex, int playerIndex, uint8_t source, int summonCount, bool notify);
    void SendCooldownRelicCorrection(int spellIndex, int playerIndex);
    void ShowSpellSummonToast(int spellIndex, int playerIndex);
    /// Opens a spell toast that names the spell and whoever brought it.
    void OpenSpellToast(EToastType type, const std::string& key, int spellIndex, int playerIndex);
    /// The summon toast of a grade; grades without one of their own get the epic toast.
    static EToastType ResolveToastType(ESpellGrade grade);
    void ShowCoopSpellToast(int spellIndex, uint8_t source);
    void HandleUserSlotResolved();
    void FlushPending();

    std::string _summonTitleLocalKey = "toast_spell_summon";
    ESpellGrade _minToastGrade = ESpellGrade::Legendary;
    std::string _coopFreeTitleLocalKey = "toast_spell_coop_free";
    Engine::Ref<PlayerEventChannel> _playerEventChannel;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    std::shared_ptr<SpecData_Spell> _specSpell;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<StatCalculator> _statCalculator;
    std::optional<SummonToastNicknameResolver> _nicknameResolver;
    int _localPlayerIndex = -1;
    std::vector<PendingCoopSpell> _pendingCoopSpells;
    std::vector<Lockstep::Subscription> _subscriptions;
};

} // namespace Morvane::Template

/*
 * Connects a bot's slot to the stat calculator by registering providers for upgrade, hero and
 * spell levels and, where there is one, a bonus source. Register picks the recorded owner or the
 * persona and keeps the created objects in members, and Unregister hands those same objects back
 * so that the calculator can match them. The upgrade levels are read live from the bot's
 * inventory, so Unregister has to run before that inventory goes away.
 */
#include "game/battle/bots/BotSlotStatSources.h"

#include "game/battle/bots/BotInventory.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/BotPersonaLevels.h"
#include "game/battle/bots/replay/BotReplayOwnerData.h"
#include "game/battle/bots/replay/BotReplayOwnerProfile.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/stats/RemoteSlotBonusSource.h"
#include "game/battle/rules/stats/SlotOwnerRule.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "lockstep/Frame.h"

namespace Morvane::Template {

// Keeps a reference and asks the inventory on each query, so an upgrade bought after registration
// counts without registering again.
class BotSlotStatSources::LedgerLevels final : public Engine::Object, public IUpgradeLevelProvider {
public:
    explicit LedgerLevels(BotInventory& inventory)
        : _inventory(inventory)
    {
    }
    int GetUpgradeLevel(EInGameUpgradeType type) const override { return _inventory.GetUpgradeLevel(type); }

private:
    BotInventory& _inventory;
};

BotSlotStatSources::BotSlotStatSources(Engine::Ref<StatCalculator> statCalculator, int slot)
    : _statCalculator(std::move(statCalculator))
    , _slot(slot)
{
}

// Defined here, where the owned types are complete; the header only declares them. It does not
// unregister anything itself.
BotSlotStatSources::~BotSlotStatSources() = default;

bool BotSlotStatSources::IsRegistrarOwnedSlot() const
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    return frame && SlotOwnerRule::IsRegistrarOwnedSlot(*frame, _slot + 1);
}

void BotSlotStatSources::Register(BotInventory& inventory, const std::optional<BotProfileData>& persona,
    std::shared_ptr<const BotReplayOwnerData> owner, std::shared_ptr<SpecData_HeroDef> heroTable)
{
    // Both guards come before anything is created, so for such a slot a later Unregister finds
    // nothing to remove.
    if (!_statCalculator || IsRegistrarOwnedSlot())
        return;
    _inventory = Engine::New<LedgerLevels>(inventory);
    _statCalculator->RegisterProvider(_slot, Engine::Ref<IUpgradeLevelProvider>(_inventory));
    // A recorded owner wins over a persona. With neither, the slot gets only its upgrade levels.
    if (owner)
        RegisterReplayOwner(*owner, std::move(heroTable));
    else if (persona)
        RegisterProfileData(*persona);
}

void BotSlotStatSources::RegisterReplayOwner(
    const BotReplayOwnerData& owner, std::shared_ptr<SpecData_HeroDef> heroTable)
{
    _ownerLevels = Engine::New<BotReplayOwnerProfile>(owner, std::move(heroTable));
    // One object answers both interfaces. The two refs are kept because Unregister needs them to
    // match what was registered.
    _heroLevels = Engine::Ref<IHeroLevelProvider>(_ownerLevels);
    _spellLevels = Engine::Ref<ISpellLevelProvider>(_ownerLevels);
    _statCalculator->RegisterHeroLevelProvider(_slot, _heroLevels);
    _statCalculator->RegisterSpellLevelProvider(_slot, _spellLevels);
    // Without a bonus snapshot the hero and spell levels registered above still stand, and _bonus
    // stays empty.
    if (!_ownerLevels->BonusSnapshot())
        return;
    // The bonus source is built on the hero levels, so _heroLevels has to be set before this.
    _bonus = Engine::New<RemoteSlotBonusSource>(*_ownerLevels->BonusSnapshot(), _heroLevels);
    _statCalculator->RegisterSlotBonusSource(_slot, _bonus.Get());
}

void BotSlotStatSources::RegisterProfileData(const BotProfileData& persona)
{
    _personaLevels = Engine::New<BotPersonaLevels>(persona);
    _heroLevels = Engine::Ref<IHeroLevelProvider>(_personaLevels);
    _spellLevels = Engine::Ref<ISpellLevelProvider>(_personaLevels);
    _statCalculator->RegisterHeroLevelProvider(_slot, _heroLevels);
    _statCalculator->RegisterSpellLevelProvider(_slot, _spellLevels);
    const auto& active = BotMatchSession::ActiveProfileData();
    // The generated bonus belongs to the session's active persona, so it is used only when
    // nickname and player level both match. Any other persona brings its levels alone.
    if (active && active->_nickname == persona._nickname && active->_playerLevel == persona._playerLevel)
        RegisterGeneratedBonus();
}

void BotSlotStatSources::RegisterGeneratedBonus()
{
    BotMatchSession::EnsureGeneratedBonus();
    // Ensuring does not guarantee a bonus; without one the slot keeps its levels and gets no bonus
    // source.
    if (!BotMatchSession::GeneratedBonus())
        return;
    _bonus = Engine::New<RemoteSlotBonusSource>(*BotMatchSession::GeneratedBonus(), _heroLevels);
    _statCalculator->RegisterSlotBonusSource(_slot, _bonus.Get());
}

void BotSlotStatSources::Unregister()
{
    if (!_statCalculator)
        return;
    // Each source is removed on its own, since Register may have set only some of them: a persona
    // without a bonus leaves _bonus empty.
    if (_inventory)
        _statCalculator->UnregisterProviderIfMatches(_slot, Engine::Ref<IUpgradeLevelProvider>(_inventory));
    if (_heroLevels)
        _statCalculator->UnregisterHeroLevelProviderIfMatches(_slot, _heroLevels);
    if (_spellLevels)
        _statCalculator->UnregisterSpellLevelProviderIfMatches(_slot, _spellLevels);
    if (_bonus)
        _statCalculator->UnregisterSlotBonusSourceIfMatches(_slot, _bonus.Get());
}

} // namespace Morvane::Template

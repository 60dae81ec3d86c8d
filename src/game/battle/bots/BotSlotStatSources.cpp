#include "game/battle/bots/BotSlotStatSources.h"

#include "game/battle/bots/BotInventory.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/stats/RemoteSlotBonusSource.h"
#include "game/battle/rules/stats/SlotOwnerRule.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "lockstep/Frame.h"

namespace Morvane::Template {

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

class BotSlotStatSources::PersonaLevels final : public Engine::Object,
                                                public IHeroLevelProvider,
                                                public ISpellLevelProvider {
public:
    explicit PersonaLevels(BotProfileData persona)
        : _persona(std::move(persona))
    {
    }
    int GetHeroLevel(int heroIndex) const override { return _persona.GetHeroLevel(heroIndex); }
    int GetSpellLevel(int spellIndex) const override { return _persona.GetSpellLevel(spellIndex); }

private:
    BotProfileData _persona;
};

BotSlotStatSources::BotSlotStatSources(Engine::Ref<StatCalculator> statCalculator, int slot)
    : _statCalculator(std::move(statCalculator))
    , _slot(slot)
{
}

BotSlotStatSources::~BotSlotStatSources() = default;

bool BotSlotStatSources::IsRegistrarOwnedSlot() const
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    return frame && SlotOwnerRule::IsRegistrarOwnedSlot(*frame, _slot + 1);
}

void BotSlotStatSources::Register(
    BotInventory& inventory, const std::optional<BotProfileData>& persona, std::shared_ptr<SpecData_HeroDef>)
{
    if (!_statCalculator || IsRegistrarOwnedSlot())
        return;
    _inventory = Engine::New<LedgerLevels>(inventory);
    _statCalculator->RegisterProvider(_slot, Engine::Ref<IUpgradeLevelProvider>(_inventory));
    if (persona)
        RegisterProfileData(*persona);
}

void BotSlotStatSources::RegisterProfileData(const BotProfileData& persona)
{
    _heroLevels = Engine::New<PersonaLevels>(persona);
    _statCalculator->RegisterHeroLevelProvider(_slot, Engine::Ref<IHeroLevelProvider>(_heroLevels));
    _statCalculator->RegisterSpellLevelProvider(_slot, Engine::Ref<ISpellLevelProvider>(_heroLevels));
    const auto& active = BotMatchSession::ActiveProfileData();
    if (active && active->_nickname == persona._nickname && active->_playerLevel == persona._playerLevel)
        RegisterGeneratedBonus();
}

void BotSlotStatSources::RegisterGeneratedBonus()
{
    BotMatchSession::EnsureGeneratedBonus();
    if (!BotMatchSession::GeneratedBonus())
        return;
    _bonus = Engine::New<RemoteSlotBonusSource>(
        *BotMatchSession::GeneratedBonus(), Engine::Ref<IHeroLevelProvider>(_heroLevels));
    _statCalculator->RegisterSlotBonusSource(_slot, _bonus.Get());
}

void BotSlotStatSources::Unregister()
{
    if (!_statCalculator)
        return;
    if (_inventory)
        _statCalculator->UnregisterProviderIfMatches(_slot, Engine::Ref<IUpgradeLevelProvider>(_inventory));
    if (_heroLevels) {
        _statCalculator->UnregisterHeroLevelProviderIfMatches(_slot, Engine::Ref<IHeroLevelProvider>(_heroLevels));
        _statCalculator->UnregisterSpellLevelProviderIfMatches(_slot, Engine::Ref<ISpellLevelProvider>(_heroLevels));
    }
    if (_bonus)
        _statCalculator->UnregisterSlotBonusSourceIfMatches(_slot, _bonus.Get());
}

} // namespace Morvane::Template

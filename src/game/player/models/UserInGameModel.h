#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/battle/rules/economy/EResourceKind.h"
#include "game/battle/rules/stats/IUpgradeLevelProvider.h"
#include "game/core/util/ObfuscatedLong.h"
#include "game/player/UserModel.h"
#include "game/player/models/PendingSpendLedger.h"
#include "game/tables/enums/ECurrencyType.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Morvane::Template {

/// One spell held on the board: copies free to use and copies locked to heroes.
struct UserInGameSpellData {
    int _spellIndex = 0;
    int _drawCount = 1;
    int _lockedCount = 0;
    FIELDS(UserInGameSpellData, _spellIndex, _drawCount, _lockedCount)

    int TotalCount() const noexcept { return _drawCount + _lockedCount; }
};

struct UserInGameData {
    EDifficultyLevel _difficulty = EDifficultyLevel::Normal;
    int _energyMultiplier = 1;
    int _wave = 1;
    int _level = 1;
    int _exp = 0;
    int _totalHp = 0;
    int _currentHp = 0;
    int _kill = 0;
    int _equippedCommanderIndex = 10000;
    std::vector<UserInGameSpellData> _spellDataList;
    int _spellSummonCount = 0;
    int _spellCount = 0;
    std::map<int, int> _spellAcquiredCounts;
    int _heroSummonCount = 0;
    std::vector<int> _summonedHeroIndices;
    std::map<EInGameUpgradeType, int> _upgradeLevels;
    int64_t _totalCoinGained = 0;
    int64_t _firstWaveStartTimeMs = 0;
    std::vector<int> _clearedMissions;
    int64_t _coin = 0;
    int64_t _magicStone = 0;
    int64_t _pvpBattlePoint = 0;
    FIELDS(UserInGameData, _difficulty, _energyMultiplier, _wave, _level, _exp, _totalHp, _currentHp, _kill,
        _equippedCommanderIndex, _spellDataList, _spellSummonCount, _spellCount, _spellAcquiredCounts, _heroSummonCount,
        _summonedHeroIndices, _upgradeLevels, _totalCoinGained, _firstWaveStartTimeMs, _clearedMissions, _coin,
        _magicStone, _pvpBattlePoint)
};

/// The local player's state of the battle in progress: coins, magic stones and battle points (masked in memory),
/// the spells held, summon counts, in-battle upgrade levels, the difficulty and the spends awaiting the
/// simulation's answer. The presentation writes it as the simulation's events arrive; the battle services check
/// costs against it. Reset at every match start; only forced saves upload it.
class UserInGameModel final : public UserModel<UserInGameData>, public IUpgradeLevelProvider {
public:
    explicit UserInGameModel(Engine::Ref<ISaveService> saveService);

    bool IsPeriodicSynced() const override { return false; }
    bool IsServerRestorable() const override { return false; }
    bool IsDirty() const override { return _data._firstWaveStartTimeMs > 0; }
    void Save() override { }
    void Load() override { }
    std::string ToString() const override;
    void FromString(const std::optional<std::string>& text) override;
    void OnDataLoaded() override { }
    void ResetData() override;

    // Currencies.
    int64_t Coin() const noexcept { return _coin.Value(); }
    int64_t MagicStone() const noexcept { return _magicStone.Value(); }
    int64_t PvpBattlePoint() const noexcept { return _pvpBattlePoint.Value(); }
    int64_t TotalCoinGained() const noexcept { return _data._totalCoinGained; }
    int64_t AvailableCoin() const noexcept { return Coin() - _pendingSpend.PendingCoin(); }
    int64_t AvailableMagicStone() const noexcept { return MagicStone() - _pendingSpend.PendingMagicStone(); }
    void SetCoin(int64_t coin);
    void AddCoin(int64_t amount) { SetCoin(Coin() + amount); }
    void SetMagicStone(int64_t magicStone);
    void AddMagicStone(int64_t amount) { SetMagicStone(MagicStone() + amount); }
    void SetPvpBattlePoint(int64_t points);
    bool EnoughCoin(int64_t cost) const noexcept { return AvailableCoin() >= cost; }
    bool EnoughMagicStone(int64_t cost) const noexcept { return AvailableMagicStone() >= cost; }
    bool EnoughResource(EResourceKind kind, int64_t cost) const noexcept;
    /// Coin 100 and MagicStone 101; any other type is false.
    bool EnoughCurrency(ECurrencyType type, int64_t cost) const noexcept;
    bool TrySubtractCurrency(ECurrencyType type, int64_t cost);
    PendingSpendLedger& PendingSpend() noexcept { return _pendingSpend; }

    // Spells.
    void AddSpell(int spellIndex, bool countAsAcquired);
    void RemoveSpell(int spellIndex, int count);
    void SetLockedSpellCount(int spellIndex, int lockedCount);
    /// The entry of the spell, or null.
    const UserInGameSpellData* GetSpellByIndex(int spellIndex) const;
    const std::vector<UserInGameSpellData>& GetAllSpells() const noexcept { return _data._spellDataList; }
    int GetSpellAcquiredCount(int spellIndex) const;
    int SpellCount() const noexcept { return _data._spellCount; }
    int SpellSummonCount() const noexcept { return _data._spellSummonCount; }
    void SetSpellCount(int count);
    void AddSpellCount(int count) { SetSpellCount(SpellCount() + count); }
    void SetSpellSummonCount(int count);
    void AddSpellSummonCount() { SetSpellSummonCount(SpellSummonCount() + 1); }

    // Heroes.
    void AddSummonedHero(int heroIndex);
    int SummonedHeroKindCount() const noexcept { return static_cast<int>(_data._summonedHeroIndices.size()); }
    void AddHeroSummonCount() { ++_data._heroSummonCount; }
    int HeroSummonCount() const noexcept { return _data._heroSummonCount; }

    // Upgrades and match values.
    int GetUpgradeLevel(EInGameUpgradeType type) const override;
    int SpellSummonLevel() const { return GetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel); }
    void SetUpgradeLevel(EInGameUpgradeType type, int level);
    void AddUpgradeLevel(EInGameUpgradeType type) { SetUpgradeLevel(type, GetUpgradeLevel(type) + 1); }
    EDifficultyLevel Difficulty() const noexcept { return _data._difficulty; }
    void SetDifficulty(EDifficultyLevel difficulty);

    Engine::Event<EDifficultyLevel> OnDifficultyChanged;
    Engine::Event<int> OnSpellChanged;
    Engine::Event<int> OnSpellSummonCountChanged;
    Engine::Event<int> OnSpellCountChanged;
    Engine::Event<EInGameUpgradeType, int> OnUpgradeLevelChanged;
    Engine::Event<int64_t> OnCoinChanged;
    Engine::Event<int64_t> OnMagicStoneChanged;
    Engine::Event<int64_t> OnPvpBattlePointChanged;

private:
    UserInGameSpellData* FindSpell(int spellIndex);
    void HandlePendingChanged(const EResourceKind& kind);

    Util::ObfuscatedLong _coin;
    Util::ObfuscatedLong _magicStone;
    Util::ObfuscatedLong _pvpBattlePoint;
    PendingSpendLedger _pendingSpend;
};

} // namespace Morvane::Template

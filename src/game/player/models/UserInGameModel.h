#pragma once

#include "engine/base/Event.h"
#include "engine/base/OrderedMap.h"
#include "engine/reflect/Reflect.h"
#include "game/battle/rules/stats/IUpgradeLevelProvider.h"
#include "game/core/util/ObfuscatedLong.h"
#include "game/player/UserModel.h"
#include "game/player/models/PendingSpendLedger.h"
#include "game/player/models/UserInGameMatchProgressBackup.h"
#include "game/tables/enums/ECurrencyType.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <set>
#include <tuple>
#include <vector>

namespace Morvane::Template {

/// Where an in-battle coin gain came from.
enum class ECoinGainSource : int32_t { Normal = 0, Relic = 1, Bounty = 2 };
ENUM_NAMES(ECoinGainSource, Normal, Relic, Bounty)

struct UserInGameSpellData {
    int _spellIndex = 0;
    int _drawCount = 1;
    int _lockedCount = 0;
    int TotalCount() const noexcept { return _drawCount + _lockedCount; }
    FIELDS(UserInGameSpellData, _spellIndex, _drawCount, _lockedCount)
};

struct UserInGameCardData {
    int _cardIndex = 0;
    int _targetHeroIndex = 0;
    int _drawCount = 1;
    FIELDS(UserInGameCardData, _cardIndex, _targetHeroIndex, _drawCount)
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
    std::vector<UserInGameCardData> _cardDataList;
    std::vector<UserInGameSpellData> _spellDataList;
    int _spellSummonCount = 0;
    int _spellCount = 0;
    Engine::OrderedMap<int, int> _spellAcquiredCounts;
    int _heroSummonCount = 0;
    std::vector<int> _summonedHeroIndices; // distinct, in order of first summon
    InGameUpgradeLevels _upgradeLevels; // a missing type is level 1
    HeroSkillEnhanceLevels _heroSkillEnhanceLevels; // by "entity_hero_skill"
    float _captainLastX = 0;
    float _captainLastY = 0;
    bool _captainBackupValid = false;
    int64_t _totalCoinGained = 0;
    int64_t _firstWaveStartTimeMs = 0; // Unix milliseconds when the opening countdown began; 0 before
    std::vector<int> _clearedMissions;
    // The held amounts; in memory the model keeps them masked and these stay 0 but in a written document.
    int64_t _coin = 0;
    int64_t _magicStone = 0;
    int64_t _pvpBattlePoint = 0;

    float CaptainLastX() const { return _captainLastX; }
    float CaptainLastY() const { return _captainLastY; }
    bool CaptainBackupValid() const { return _captainBackupValid; }
    FIELDS(UserInGameData, _difficulty, _energyMultiplier, _wave, _level, _exp, _totalHp, _currentHp, _kill,
        _equippedCommanderIndex, _cardDataList, _spellDataList, _spellSummonCount, _spellCount, _spellAcquiredCounts,
        _heroSummonCount, _summonedHeroIndices, _upgradeLevels, _heroSkillEnhanceLevels, _captainLastX, _captainLastY,
        _captainBackupValid, _totalCoinGained, _firstWaveStartTimeMs, _clearedMissions, CaptainLastX, CaptainLastY,
        CaptainBackupValid, _coin, _magicStone, _pvpBattlePoint)
};

/// The local player's state of the battle in progress, written by the presentation as the simulation's events arrive
/// and read by the HUD and the battle's services. Uploaded only by forced saves once the first wave has started, and
/// never restored from the backend; what a rejoin needs lives in `UserInGameMatchProgressBackup`.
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

    int64_t Coin() const noexcept { return _coin.Value(); }
    int64_t MagicStone() const noexcept { return _magicStone.Value(); }
    int64_t PvpBattlePoint() const noexcept { return _pvpBattlePoint.Value(); }
    int64_t TotalCoinGained() const noexcept { return _data._totalCoinGained; }
    int64_t AvailableCoin() const noexcept { return Coin() - _pendingSpend.PendingCoin(); }
    int64_t AvailableMagicStone() const noexcept { return MagicStone() - _pendingSpend.PendingMagicStone(); }
    /// A rise counts toward the coins gained in the match.
    void SetCoin(int64_t coin);
    void AddCoin(int64_t amount) { SetCoin(Coin() + amount); }
    void SetMagicStone(int64_t magicStone);
    void AddMagicStone(int64_t amount) { SetMagicStone(MagicStone() + amount); }
    void SetPvpBattlePoint(int64_t points);
    void NotifyCoinGained(int64_t amount, ECoinGainSource source) { OnCoinGained.Raise(amount, source); }
    void NotifyMagicStoneGained(int64_t amount) { OnMagicStoneGained.Raise(amount); }
    void NotifyPvpBattlePointGained(int64_t amount) { OnPvpBattlePointGained.Raise(amount); }
    bool EnoughCoin(int64_t cost) const noexcept { return AvailableCoin() >= cost; }
    bool EnoughMagicStone(int64_t cost) const noexcept { return AvailableMagicStone() >= cost; }
    bool EnoughResource(EResourceKind kind, int64_t cost) const noexcept
    {
        return kind == EResourceKind::Coin ? EnoughCoin(cost) : EnoughMagicStone(cost);
    }
    /// Coins and magic stones only; any other type is never enough.
    bool EnoughCurrency(ECurrencyType type, int64_t cost) const noexcept;
    bool TrySubtractCurrency(ECurrencyType type, int64_t cost);
    PendingSpendLedger& PendingSpend() noexcept { return _pendingSpend; }

    void AddSpell(int spellIndex, bool countAsAcquired);
    void RemoveSpell(int spellIndex, int count);
    void SetLockedSpellCount(int spellIndex, int lockedCount);
    std::optional<UserInGameSpellData> GetSpellByIndex(int spellIndex) const;
    const std::vector<UserInGameSpellData>& GetAllSpells() const noexcept { return _data._spellDataList; }
    int GetSpellAcquiredCount(int spellIndex) const;
    int SpellCount() const noexcept { return _data._spellCount; }
    int SpellSummonCount() const noexcept { return _data._spellSummonCount; }
    void SetSpellCount(int count) { Change(_data._spellCount, count, OnSpellCountChanged); }
    void AddSpellCount(int amount) { SetSpellCount(_data._spellCount + amount); }
    void SetSpellSummonCount(int count) { Change(_data._spellSummonCount, count, OnSpellSummonCountChanged); }
    void AddSpellSummonCount() { SetSpellSummonCount(_data._spellSummonCount + 1); }
    void AddCard(int cardIndex, int heroIndex);
    std::optional<UserInGameCardData> GetCardByIndex(int cardIndex) const;
    std::vector<UserInGameCardData> GetCardsByHeroIndex(int heroIndex) const;
    /// The cards' target heroes, distinct, in list order, without the captain in use.
    std::vector<int> GetOwnedHeroIndices() const;
    void AddSummonedHero(int heroIndex);
    int SummonedHeroKindCount() const noexcept { return static_cast<int>(_data._summonedHeroIndices.size()); }
    void AddHeroSummonCount() { ++_data._heroSummonCount; }
    int HeroSummonCount() const noexcept { return _data._heroSummonCount; }

    int GetUpgradeLevel(EInGameUpgradeType type) const override;
    int SpellSummonLevel() const { return GetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel); }
    /// A change is written to the match progress backup.
    void SetUpgradeLevel(EInGameUpgradeType type, int level);
    void AddUpgradeLevel(EInGameUpgradeType type) { SetUpgradeLevel(type, GetUpgradeLevel(type) + 1); }
    int GetHeroSkillEnhanceLevel(int entityIdx, int heroIdx, int skillIndex) const;
    /// A level below 1 removes the key; the backup is written only when asked to persist.
    void SetHeroSkillEnhanceLevel(int entityIdx, int heroIdx, int skillIndex, int level, bool persist);
    /// A hero moved to another entity (transformation) keeps its enhancements.
    void TransferHeroSkillEnhance(int fromEntity, int toEntity, int heroIdx);
    /// A despawned hero's enhancements go; the backup is not written.
    void RemoveHeroSkillEnhance(int entityIdx);
    /// After a snapshot restore: drops the enhancements of entities that no longer live.
    void PruneHeroSkillEnhance(const std::optional<std::set<int>>& liveEntityIndices);
    /// Appends (hero, skill, level) of the entity's enhancements, in map order.
    void CollectHeroSkillEnhance(int entityIdx, std::vector<std::tuple<int, int, int>>& result) const;
    bool IsHeroSkillDestroyed(int entity) const { return _heroSkillDestroyed.contains(entity); }
    void SetHeroSkillDestroyed(int entity, bool flag);
    bool IsHeroSkillRangeScaled(int entity) const { return _heroSkillRangeScaled.contains(entity); }
    void SetHeroSkillRangeScaled(int entity) { _heroSkillRangeScaled.insert(entity); }
    void ClearHeroSkillDestroyed();

    static std::string EncodeEnhanceKey(int entityIdx, int heroIdx, int skillIndex);
    struct EnhanceKey {
        int entityIdx = 0;
        int heroIdx = 0;
        int skillIndex = 0;
    };
    static std::optional<EnhanceKey> TryDecodeEnhanceKey(const std::string& key);

    EDifficultyLevel Difficulty() const noexcept { return _data._difficulty; }
    int Wave() const noexcept { return _data._wave; }
    int Level() const noexcept { return _data._level; }
    int Exp() const noexcept { return _data._exp; }
    int TotalHP() const noexcept { return _data._totalHp; }
    int CurrentHP() const noexcept { return _data._currentHp; }
    int Kill() const noexcept { return _data._kill; }
    /// Below 2 reads as 1.
    int EnergyMultiplier() const noexcept { return _data._energyMultiplier < 2 ? 1 : _data._energyMultiplier; }
    void SetDifficulty(EDifficultyLevel difficulty) { Change(_data._difficulty, difficulty, OnDifficultyChanged); }
    void SetWave(int wave) { Change(_data._wave, wave, OnWaveChanged); }
    void AddWave(int amount) { SetWave(_data._wave + amount); }
    void SetLevel(int level) { Change(_data._level, level, OnLevelChanged); }
    void SetExp(int exp) { Change(_data._exp, exp, OnExpChanged); }
    void SetTotalHP(int hp) { Change(_data._totalHp, hp, OnTotalHpChanged); }
    void SetCurrentHP(int hp) { Change(_data._currentHp, hp, OnCurrentHpChanged); }
    void SetKill(int kill) { Change(_data._kill, kill, OnKillChanged); }
    void AddKill(int amount) { SetKill(_data._kill + amount); }
    void SetCommander(int commanderIndex) { Change(_data._equippedCommanderIndex, commanderIndex, OnCommanderChanged); }
    void SetEnergyMultiplier(int multiplier) { _data._energyMultiplier = multiplier; }
    /// The opening countdown started now.
    void MarkFirstWaveStart();
    /// Seconds since the opening countdown; 0 before.
    float PlayTimeSec() const;
    bool IsMissionCleared(int missionIndex) const;
    void SetMissionCleared(int missionIndex, bool cleared);
    int ClearedMissionCount() const noexcept { return static_cast<int>(_data._clearedMissions.size()); }
    void SetCaptainPosition(float x, float y);
    float CaptainLastX() const noexcept { return _data._captainLastX; }
    float CaptainLastY() const noexcept { return _data._captainLastY; }
    bool HasCaptainBackup() const noexcept { return _data._captainBackupValid; }

    /// A new match's document; keeps the enhancements and the captain's position, drops the backup and the
    /// reservations.
    void ResetData() override;
    void ClearMatchProgressBackup();
    void BackupMatchEntryContext() { WriteBackup(); }
    void RestoreMatchEntryContextFromBackup();
    void RestoreMatchProgressFromBackup();
    void OnDataLoaded() override;

    Engine::Event<EDifficultyLevel> OnDifficultyChanged;
    Engine::Event<int> OnWaveChanged;
    Engine::Event<int> OnLevelChanged;
    Engine::Event<int> OnExpChanged;
    Engine::Event<int> OnTotalHpChanged;
    Engine::Event<int> OnCurrentHpChanged;
    Engine::Event<int> OnKillChanged;
    Engine::Event<int> OnCommanderChanged;
    Engine::Event<int> OnCardChanged;
    Engine::Event<int> OnSpellChanged;
    Engine::Event<int> OnSpellSummonCountChanged;
    Engine::Event<int> OnSpellCountChanged;
    Engine::Event<EInGameUpgradeType, int> OnUpgradeLevelChanged;
    /// Hero, skill, level.
    Engine::Event<int, int, int> OnHeroSkillEnhanceLevelChanged;
    Engine::Event<int64_t> OnCoinChanged;
    Engine::Event<int64_t> OnMagicStoneChanged;
    Engine::Event<int64_t> OnPvpBattlePointChanged;
    Engine::Event<int64_t, ECoinGainSource> OnCoinGained;
    Engine::Event<int64_t> OnMagicStoneGained;
    Engine::Event<int64_t> OnPvpBattlePointGained;

private:
    void HandlePendingChanged(const EResourceKind& kind);
    void WriteBackup() const;
    void ApplyBackupEntryContext(const UserInGameMatchProgressBackup::BackupData& backup);
    UserInGameSpellData* FindSpell(int spellIndex)
    {
        return FindRecord<&UserInGameSpellData::_spellIndex>(_data._spellDataList, spellIndex);
    }

    Util::ObfuscatedLong _coin;
    Util::ObfuscatedLong _magicStone;
    Util::ObfuscatedLong _pvpBattlePoint;
    std::set<int> _heroSkillDestroyed;
    std::set<int> _heroSkillRangeScaled;
    PendingSpendLedger _pendingSpend;
};

/// What a match start at the difficulty already chosen (a duel, the idle tower, a friend match) does to the model: it
/// is reset for the new match, and the difficulty it held is set again.
void ResetDataKeepingDifficulty(UserInGameModel& model);

} // namespace Morvane::Template

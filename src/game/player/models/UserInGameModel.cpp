#include "game/player/models/UserInGameModel.h"

#include "engine/base/DateTime.h"
#include "engine/base/NumberParse.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

namespace {

/// An integer with optional surrounding blanks and sign, as the keys were written.
std::optional<int> ParseKeyPart(std::string_view text)
{
    return Engine::ParseNumberLeniently<int>(text);
}

} // namespace

UserInGameModel::UserInGameModel(Engine::Ref<ISaveService> saveService)
    : UserModel(std::move(saveService))
{
    _pendingSpend.OnPendingChanged.Subscribe(this, &UserInGameModel::HandlePendingChanged);
}

std::string UserInGameModel::ToString() const
{
    UserInGameData document = _data;
    document._coin = Coin();
    document._magicStone = MagicStone();
    document._pvpBattlePoint = PvpBattlePoint();
    return Engine::Json::Write(document, { .absentAsNull = true });
}

void UserInGameModel::FromString(const std::optional<std::string>& text)
{
    if (!text)
        return;
    UserModel::FromString(text);
    _coin.SetValue(std::exchange(_data._coin, 0));
    _magicStone.SetValue(std::exchange(_data._magicStone, 0));
    _pvpBattlePoint.SetValue(std::exchange(_data._pvpBattlePoint, 0));
}

void UserInGameModel::HandlePendingChanged(const EResourceKind& kind)
{
    // The held amount is unchanged, but what is available is not.
    if (kind == EResourceKind::Coin)
        OnCoinChanged.Raise(Coin());
    else
        OnMagicStoneChanged.Raise(MagicStone());
}

void UserInGameModel::SetCoin(int64_t coin)
{
    const int64_t previous = Coin();
    if (coin > previous)
        _data._totalCoinGained += coin - previous;
    _coin.SetValue(coin);
    OnCoinChanged.Raise(coin);
}

void UserInGameModel::SetMagicStone(int64_t magicStone)
{
    _magicStone.SetValue(magicStone);
    OnMagicStoneChanged.Raise(magicStone);
}

void UserInGameModel::SetPvpBattlePoint(int64_t points)
{
    _pvpBattlePoint.SetValue(points);
    OnPvpBattlePointChanged.Raise(points);
}

bool UserInGameModel::EnoughCurrency(ECurrencyType type, int64_t cost) const noexcept
{
    if (type == ECurrencyType::Coin)
        return EnoughCoin(cost);
    if (type == ECurrencyType::MagicStone)
        return EnoughMagicStone(cost);
    return false;
}

bool UserInGameModel::TrySubtractCurrency(ECurrencyType type, int64_t cost)
{
    if (!EnoughCurrency(type, cost))
        return false;
    if (type == ECurrencyType::Coin)
        AddCoin(-cost);
    else
        AddMagicStone(-cost);
    return true;
}

void UserInGameModel::AddSpell(int spellIndex, bool countAsAcquired)
{
    if (auto* spell = FindSpell(spellIndex))
        ++spell->_drawCount;
    else
        _data._spellDataList.push_back(UserInGameSpellData { ._spellIndex = spellIndex, ._drawCount = 1 });
    if (countAsAcquired)
        ++_data._spellAcquiredCounts[spellIndex];
    AddSpellCount(1);
    OnSpellChanged.Raise(spellIndex);
}

void UserInGameModel::RemoveSpell(int spellIndex, int count)
{
    auto* spell = FindSpell(spellIndex);
    if (!spell)
        return;
    const int removed = std::clamp(count, 0, spell->_drawCount);
    spell->_drawCount -= removed;
    if (spell->_drawCount <= 0 && spell->_lockedCount <= 0)
        std::erase_if(
            _data._spellDataList, [spellIndex](const auto& entry) { return entry._spellIndex == spellIndex; });
    AddSpellCount(-removed);
    OnSpellChanged.Raise(spellIndex);
}

void UserInGameModel::SetLockedSpellCount(int spellIndex, int lockedCount)
{
    auto* spell = FindSpell(spellIndex);
    if (!spell) {
        if (lockedCount < 1)
            return;
        spell = &_data._spellDataList.emplace_back(UserInGameSpellData { ._spellIndex = spellIndex, ._drawCount = 0 });
    }
    if (spell->_lockedCount == lockedCount)
        return;
    spell->_lockedCount = std::max(lockedCount, 0);
    if (spell->_drawCount <= 0 && lockedCount < 1)
        std::erase_if(
            _data._spellDataList, [spellIndex](const auto& entry) { return entry._spellIndex == spellIndex; });
    OnSpellChanged.Raise(spellIndex);
}

std::optional<UserInGameSpellData> UserInGameModel::GetSpellByIndex(int spellIndex) const
{
    const auto* spell = FindRecord<&UserInGameSpellData::_spellIndex>(_data._spellDataList, spellIndex);
    return spell ? std::optional(*spell) : std::nullopt;
}

int UserInGameModel::GetSpellAcquiredCount(int spellIndex) const
{
    const int* count = _data._spellAcquiredCounts.Find(spellIndex);
    return count ? *count : 0;
}

void UserInGameModel::AddCard(int cardIndex, int heroIndex)
{
    if (auto* card = FindRecord<&UserInGameCardData::_cardIndex>(_data._cardDataList, cardIndex))
        ++card->_drawCount;
    else
        _data._cardDataList.push_back(
            UserInGameCardData { ._cardIndex = cardIndex, ._targetHeroIndex = heroIndex, ._drawCount = 1 });
    OnCardChanged.Raise(cardIndex);
}

std::optional<UserInGameCardData> UserInGameModel::GetCardByIndex(int cardIndex) const
{
    const auto* card = FindRecord<&UserInGameCardData::_cardIndex>(_data._cardDataList, cardIndex);
    return card ? std::optional(*card) : std::nullopt;
}

std::vector<UserInGameCardData> UserInGameModel::GetCardsByHeroIndex(int heroIndex) const
{
    std::vector<UserInGameCardData> cards;
    for (const auto& card : _data._cardDataList)
        if (card._targetHeroIndex == heroIndex)
            cards.push_back(card);
    return cards;
}

std::vector<int> UserInGameModel::GetOwnedHeroIndices() const
{
    std::vector<int> heroes;
    for (const auto& card : _data._cardDataList)
        if (card._targetHeroIndex != _data._equippedCommanderIndex
            && std::ranges::find(heroes, card._targetHeroIndex) == heroes.end())
            heroes.push_back(card._targetHeroIndex);
    return heroes;
}

void UserInGameModel::AddSummonedHero(int heroIndex)
{
    if (std::ranges::find(_data._summonedHeroIndices, heroIndex) == _data._summonedHeroIndices.end())
        _data._summonedHeroIndices.push_back(heroIndex);
}

int UserInGameModel::GetUpgradeLevel(EInGameUpgradeType type) const
{
    const int* level = _data._upgradeLevels.Find(type);
    return level ? *level : 1;
}

void UserInGameModel::SetUpgradeLevel(EInGameUpgradeType type, int level)
{
    const int* stored = _data._upgradeLevels.Find(type);
    if (stored && *stored == level)
        return;
    _data._upgradeLevels.InsertOrAssign(type, level);
    WriteBackup();
    OnUpgradeLevelChanged.Raise(type, level);
}

std::string UserInGameModel::EncodeEnhanceKey(int entityIdx, int heroIdx, int skillIndex)
{
    return fmt::format("{}_{}_{}", entityIdx, heroIdx, skillIndex);
}

std::optional<UserInGameModel::EnhanceKey> UserInGameModel::TryDecodeEnhanceKey(const std::string& key)
{
    const auto first = key.find('_');
    if (first == std::string::npos || first == 0)
        return std::nullopt;
    const auto second = key.find('_', first + 1);
    if (second == std::string::npos || second == first + 1)
        return std::nullopt;
    const auto entity = ParseKeyPart(std::string_view(key).substr(0, first));
    const auto hero = ParseKeyPart(std::string_view(key).substr(first + 1, second - first - 1));
    const auto skill = ParseKeyPart(std::string_view(key).substr(second + 1));
    if (!entity || !hero || !skill)
        return std::nullopt;
    return EnhanceKey { *entity, *hero, *skill };
}

int UserInGameModel::GetHeroSkillEnhanceLevel(int entityIdx, int heroIdx, int skillIndex) const
{
    const int* level = _data._heroSkillEnhanceLevels.Find(EncodeEnhanceKey(entityIdx, heroIdx, skillIndex));
    return level ? *level : 0;
}

void UserInGameModel::SetHeroSkillEnhanceLevel(int entityIdx, int heroIdx, int skillIndex, int level, bool persist)
{
    const std::string key = EncodeEnhanceKey(entityIdx, heroIdx, skillIndex);
    if (GetHeroSkillEnhanceLevel(entityIdx, heroIdx, skillIndex) == level)
        return;
    if (level < 1)
        _data._heroSkillEnhanceLevels.Erase(key);
    else
        _data._heroSkillEnhanceLevels.InsertOrAssign(key, level);
    if (persist)
        WriteBackup();
    OnHeroSkillEnhanceLevelChanged.Raise(heroIdx, skillIndex, level);
}

void UserInGameModel::TransferHeroSkillEnhance(int fromEntity, int toEntity, int heroIdx)
{
    if (fromEntity == toEntity)
        return;
    if (_heroSkillDestroyed.erase(fromEntity) > 0)
        _heroSkillDestroyed.insert(toEntity);
    _heroSkillRangeScaled.erase(fromEntity);
    const std::string fromPrefix = fmt::format("{}_{}_", fromEntity, heroIdx);
    const std::string toPrefix = fmt::format("{}_{}_", toEntity, heroIdx);
    std::vector<std::pair<std::string, int>> moved;
    for (const auto& [key, level] : _data._heroSkillEnhanceLevels)
        if (key.starts_with(fromPrefix))
            moved.emplace_back(key, level);
    for (const auto& [key, level] : moved) {
        _data._heroSkillEnhanceLevels.Erase(key);
        _data._heroSkillEnhanceLevels.InsertOrAssign(toPrefix + key.substr(fromPrefix.size()), level);
    }
    if (!moved.empty())
        WriteBackup();
}

void UserInGameModel::RemoveHeroSkillEnhance(int entityIdx)
{
    _heroSkillDestroyed.erase(entityIdx);
    _heroSkillRangeScaled.erase(entityIdx);
    const std::string prefix = fmt::format("{}_", entityIdx);
    std::vector<std::string> removed;
    for (const auto& [key, level] : _data._heroSkillEnhanceLevels)
        if (key.starts_with(prefix))
            removed.push_back(key);
    for (const auto& key : removed)
        _data._heroSkillEnhanceLevels.Erase(key);
}

void UserInGameModel::PruneHeroSkillEnhance(const std::optional<std::set<int>>& liveEntityIndices)
{
    if (!liveEntityIndices || liveEntityIndices->empty())
        return;
    std::vector<std::string> removed;
    for (const auto& [key, level] : _data._heroSkillEnhanceLevels) {
        const auto separator = key.find('_');
        if (separator == std::string::npos || separator == 0)
            continue;
        const auto entity = ParseKeyPart(std::string_view(key).substr(0, separator));
        if (entity && !liveEntityIndices->contains(*entity))
            removed.push_back(key);
    }
    for (const auto& key : removed)
        _data._heroSkillEnhanceLevels.Erase(key);
    if (!removed.empty())
        WriteBackup();
}

void UserInGameModel::CollectHeroSkillEnhance(int entityIdx, std::vector<std::tuple<int, int, int>>& result) const
{
    for (const auto& [key, level] : _data._heroSkillEnhanceLevels) {
        const auto decoded = TryDecodeEnhanceKey(key);
        if (decoded && decoded->entityIdx == entityIdx)
            result.emplace_back(decoded->heroIdx, decoded->skillIndex, level);
    }
}

void UserInGameModel::SetHeroSkillDestroyed(int entity, bool flag)
{
    if (flag)
        _heroSkillDestroyed.insert(entity);
    else
        _heroSkillDestroyed.erase(entity);
}

void UserInGameModel::ClearHeroSkillDestroyed()
{
    _heroSkillDestroyed.clear();
    _heroSkillRangeScaled.clear();
}

void UserInGameModel::MarkFirstWaveStart()
{
    _data._firstWaveStartTimeMs = Engine::DateTime::DeviceUtcNow().ToUnixMilliseconds();
}

float UserInGameModel::PlayTimeSec() const
{
    if (_data._firstWaveStartTimeMs <= 0)
        return 0;
    const int64_t elapsed = Engine::DateTime::DeviceUtcNow().ToUnixMilliseconds() - _data._firstWaveStartTimeMs;
    return static_cast<float>(elapsed) / 1000.0f;
}

bool UserInGameModel::IsMissionCleared(int missionIndex) const
{
    return std::ranges::find(_data._clearedMissions, missionIndex) != _data._clearedMissions.end();
}

void UserInGameModel::SetMissionCleared(int missionIndex, bool cleared)
{
    if (!cleared) {
        std::erase(_data._clearedMissions, missionIndex);
        return;
    }
    if (!IsMissionCleared(missionIndex))
        _data._clearedMissions.push_back(missionIndex);
}

void UserInGameModel::SetCaptainPosition(float x, float y)
{
    _data._captainLastX = x;
    _data._captainLastY = y;
    _data._captainBackupValid = true;
}

void UserInGameModel::WriteBackup() const
{
    UserInGameMatchProgressBackup::Save(
        _data._upgradeLevels, _data._heroSkillEnhanceLevels, static_cast<int>(_data._difficulty), EnergyMultiplier());
}

void UserInGameModel::ResetData()
{
    UserInGameData fresh;
    fresh._heroSkillEnhanceLevels = std::move(_data._heroSkillEnhanceLevels);
    fresh._captainLastX = _data._captainLastX;
    fresh._captainLastY = _data._captainLastY;
    fresh._captainBackupValid = _data._captainBackupValid;
    _data = std::move(fresh);
    _coin.SetValue(0);
    _magicStone.SetValue(0);
    _pvpBattlePoint.SetValue(0);
    UserInGameMatchProgressBackup::Clear();
    _pendingSpend.Clear();
    ClearHeroSkillDestroyed();
    OnDataLoaded();
}

void ResetDataKeepingDifficulty(UserInGameModel& model)
{
    const EDifficultyLevel difficulty = model.Difficulty();
    model.ResetData();
    model.SetDifficulty(difficulty);
}

void UserInGameModel::ClearMatchProgressBackup()
{
    UserInGameMatchProgressBackup::Clear();
    _data._heroSkillEnhanceLevels.clear();
    ClearHeroSkillDestroyed();
}

void UserInGameModel::ApplyBackupEntryContext(const UserInGameMatchProgressBackup::BackupData& backup)
{
    if (backup.Difficulty != 0)
        SetDifficulty(static_cast<EDifficultyLevel>(backup.Difficulty));
    SetEnergyMultiplier(backup.EnergyMultiplier);
}

void UserInGameModel::RestoreMatchEntryContextFromBackup()
{
    if (const auto backup = UserInGameMatchProgressBackup::TryLoad())
        ApplyBackupEntryContext(*backup);
}

void UserInGameModel::RestoreMatchProgressFromBackup()
{
    const auto backup = UserInGameMatchProgressBackup::TryLoad();
    if (!backup)
        return;
    if (backup->UpgradeLevels)
        _data._upgradeLevels = *backup->UpgradeLevels;
    if (backup->HeroSkillEnhanceLevels)
        _data._heroSkillEnhanceLevels = *backup->HeroSkillEnhanceLevels;
    ApplyBackupEntryContext(*backup);
    // Over a copy: a handler may set another upgrade.
    const auto upgrades = _data._upgradeLevels;
    for (const auto& [type, level] : upgrades)
        OnUpgradeLevelChanged.Raise(type, level);
}

void UserInGameModel::OnDataLoaded()
{
    OnDifficultyChanged.Raise(_data._difficulty);
    OnWaveChanged.Raise(_data._wave);
    OnLevelChanged.Raise(_data._level);
    OnExpChanged.Raise(_data._exp);
    OnKillChanged.Raise(_data._kill);
    OnSpellCountChanged.Raise(_data._spellCount);
    OnCoinChanged.Raise(Coin());
    OnMagicStoneChanged.Raise(MagicStone());
    OnPvpBattlePointChanged.Raise(PvpBattlePoint());
    const auto spells = _data._spellDataList;
    for (const auto& spell : spells)
        OnSpellChanged.Raise(spell._spellIndex);
    const auto cards = _data._cardDataList;
    for (const auto& card : cards)
        OnCardChanged.Raise(card._cardIndex);
    const auto upgrades = _data._upgradeLevels;
    for (const auto& [type, level] : upgrades)
        OnUpgradeLevelChanged.Raise(type, level);
}

} // namespace Morvane::Template

#include "game/player/models/UserInGameModel.h"

#include <algorithm>

namespace Morvane::Template {

UserInGameModel::UserInGameModel(Engine::Ref<ISaveService> saveService)
    : UserModel(std::move(saveService))
{
    _pendingSpend.OnPendingChanged.Subscribe(this, &UserInGameModel::HandlePendingChanged);
}

std::string UserInGameModel::ToString() const
{
    // The document carries the plain amounts; memory holds them masked.
    UserInGameData document = _data;
    document._coin = Coin();
    document._magicStone = MagicStone();
    document._pvpBattlePoint = PvpBattlePoint();
    return Engine::Json::Write(document, { .absentAsNull = true });
}

void UserInGameModel::FromString(const std::optional<std::string>& text)
{
    UserModel::FromString(text);
    if (_data._energyMultiplier < 2)
        _data._energyMultiplier = 1;
    _coin.SetValue(_data._coin);
    _magicStone.SetValue(_data._magicStone);
    _pvpBattlePoint.SetValue(_data._pvpBattlePoint);
    _data._coin = _data._magicStone = _data._pvpBattlePoint = 0;
}

void UserInGameModel::ResetData()
{
    _data = {};
    _coin.SetValue(0);
    _magicStone.SetValue(0);
    _pvpBattlePoint.SetValue(0);
    _pendingSpend.Clear();
}

void UserInGameModel::SetCoin(int64_t coin)
{
    const int64_t old = Coin();
    if (coin > old)
        _data._totalCoinGained += coin - old;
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

bool UserInGameModel::EnoughResource(EResourceKind kind, int64_t cost) const noexcept
{
    return kind == EResourceKind::Coin ? EnoughCoin(cost) : EnoughMagicStone(cost);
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

UserInGameSpellData* UserInGameModel::FindSpell(int spellIndex)
{
    for (UserInGameSpellData& spell : _data._spellDataList) {
        if (spell._spellIndex == spellIndex)
            return &spell;
    }
    return nullptr;
}

const UserInGameSpellData* UserInGameModel::GetSpellByIndex(int spellIndex) const
{
    return const_cast<UserInGameModel*>(this)->FindSpell(spellIndex);
}

void UserInGameModel::AddSpell(int spellIndex, bool countAsAcquired)
{
    if (UserInGameSpellData* spell = FindSpell(spellIndex))
        ++spell->_drawCount;
    else
        _data._spellDataList.push_back(UserInGameSpellData { spellIndex, 1, 0 });
    if (countAsAcquired)
        ++_data._spellAcquiredCounts[spellIndex];
    SetSpellCount(SpellCount() + 1);
    OnSpellChanged.Raise(spellIndex);
}

void UserInGameModel::RemoveSpell(int spellIndex, int count)
{
    UserInGameSpellData* spell = FindSpell(spellIndex);
    if (!spell)
        return;
    const int removed = std::clamp(count, 0, spell->_drawCount);
    spell->_drawCount -= removed;
    if (spell->_drawCount <= 0 && spell->_lockedCount <= 0)
        std::erase_if(_data._spellDataList, [spellIndex](const auto& s) { return s._spellIndex == spellIndex; });
    SetSpellCount(SpellCount() - removed);
    OnSpellChanged.Raise(spellIndex);
}

void UserInGameModel::SetLockedSpellCount(int spellIndex, int lockedCount)
{
    UserInGameSpellData* spell = FindSpell(spellIndex);
    if (!spell) {
        if (lockedCount < 1)
            return;
        _data._spellDataList.push_back(UserInGameSpellData { spellIndex, 0, 0 });
        spell = &_data._spellDataList.back();
    }
    if (spell->_lockedCount == lockedCount)
        return;
    spell->_lockedCount = std::max(lockedCount, 0);
    if (spell->_drawCount <= 0 && lockedCount < 1)
        std::erase_if(_data._spellDataList, [spellIndex](const auto& s) { return s._spellIndex == spellIndex; });
    OnSpellChanged.Raise(spellIndex);
}

int UserInGameModel::GetSpellAcquiredCount(int spellIndex) const
{
    const auto found = _data._spellAcquiredCounts.find(spellIndex);
    return found == _data._spellAcquiredCounts.end() ? 0 : found->second;
}

void UserInGameModel::SetSpellCount(int count)
{
    if (_data._spellCount == count)
        return;
    _data._spellCount = count;
    OnSpellCountChanged.Raise(count);
}

void UserInGameModel::SetSpellSummonCount(int count)
{
    if (_data._spellSummonCount == count)
        return;
    _data._spellSummonCount = count;
    OnSpellSummonCountChanged.Raise(count);
}

void UserInGameModel::AddSummonedHero(int heroIndex)
{
    auto& heroes = _data._summonedHeroIndices;
    if (std::find(heroes.begin(), heroes.end(), heroIndex) == heroes.end())
        heroes.push_back(heroIndex);
}

int UserInGameModel::GetUpgradeLevel(EInGameUpgradeType type) const
{
    const auto found = _data._upgradeLevels.find(type);
    return found == _data._upgradeLevels.end() ? 1 : found->second;
}

void UserInGameModel::SetUpgradeLevel(EInGameUpgradeType type, int level)
{
    if (GetUpgradeLevel(type) == level && _data._upgradeLevels.contains(type))
        return;
    _data._upgradeLevels[type] = level;
    OnUpgradeLevelChanged.Raise(type, level);
}

void UserInGameModel::SetDifficulty(EDifficultyLevel difficulty)
{
    if (_data._difficulty == difficulty)
        return;
    _data._difficulty = difficulty;
    OnDifficultyChanged.Raise(difficulty);
}

void UserInGameModel::HandlePendingChanged(const EResourceKind& kind)
{
    // Reservations change the available amount: displays of it refresh on the held-amount events.
    if (kind == EResourceKind::Coin)
        OnCoinChanged.Raise(Coin());
    else
        OnMagicStoneChanged.Raise(MagicStone());
}

} // namespace Morvane::Template

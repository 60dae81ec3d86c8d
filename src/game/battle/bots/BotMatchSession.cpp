/*
 * Holds one bot match's state in static members and derives the bot's looks and bonus from it on
 * demand. TrySetupFromCollection activates a persona and stores its collection; EnsureCosmetics
 * and EnsureGeneratedBonus then work from these, seeded by the shown nickname. A replay owner's
 * identity therefore has to be applied before them, or the seed comes from the persona's nickname.
 * Each result is kept once made, and SetActive does not drop it, so Clear has to run between
 * matches.
 */
#include "game/battle/bots/BotMatchSession.h"

#include "engine/base/Utf16.h"
#include "game/battle/bots/BotBonusGenerator.h"
#include "game/battle/bots/BotRandom.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/profile/SpecData_UserProfile.h"

namespace Morvane::Template {

bool BotMatchSession::TrySetupFromCollection(const BotProfileCollection& collection,
    const BotBehaviorProfile& behaviorProfile, int userLevel, std::optional<BotProfile>& profile, bool isFirstPlayMatch,
    Engine::Random* random)
{
    profile.reset();
    const std::optional<BotProfileData> persona = collection.PickByUserLevel(userLevel, random);
    if (!persona)
        return false;
    profile = BotProfile { persona->_nickname, persona->_avatar, persona->_fakeRank, persona->_playerLevel };
    SetActive(*profile, behaviorProfile, *persona, isFirstPlayMatch);
    // Stored separately because SetActive does not touch the collection, and without it neither
    // the pooled looks nor the bonus can be made.
    _activeCollection = collection;
    return true;
}

void BotMatchSession::EnsureCosmetics(std::shared_ptr<SpecData_UserProfile> table)
{
    if (!_isActive || !_profile || _cosmetics)
        return;
    const int32_t seed = HashNickname(_profile->Nickname);
    if (!table)
        if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>())
            table = specs->GetSpecData<SpecData_UserProfile>();
    // Any replay owner takes this branch, even one without a nickname, whereas ReplayOwner and the
    // identity change require one.
    if (_replayScript && _replayScript->owner) {
        _cosmetics = BotCosmeticResolver::Resolve(table, _replayScript->owner, seed);
        return;
    }
    if (!_activeCollection || !_activeProfileData)
        return;
    const LevelRangeEntry curve = _activeCollection->ResolveCurve(_activeProfileData->_playerLevel);
    BotCosmeticSet set;
    set.ProfileIdx = curve.UseRandomProfile ? PickFrom(_activeCollection->_profileList, seed) : 0;
    // The seed is altered so that the frame does not simply repeat the profile's pick: seed 3
    // becomes 100. The arithmetic is unsigned because signed overflow is undefined in C++.
    set.FrameIdx = curve.UseRandomFrame
        ? PickFrom(_activeCollection->_frameList, static_cast<int32_t>(static_cast<uint32_t>(seed) * 31u + 7u))
        : 0;
    set.TitleIdx = 0;
    set.NamePrefixIdx = BotCosmeticResolver::GetDefaultIndex(table, EProfileType::Prefix);
    set.NameSuffixIdx = BotCosmeticResolver::GetDefaultIndex(table, EProfileType::Suffix);
    _cosmetics = set;
}

int32_t BotMatchSession::HashNickname(std::string_view nickname)
{
    return static_cast<int32_t>(Engine::Utf16Fnv1a(nickname));
}

int32_t BotMatchSession::PickFrom(const std::vector<int>& list, int32_t seed)
{
    if (list.empty())
        return 0;
    const int32_t count = static_cast<int32_t>(list.size());
    // The remainder of a negative seed is negative, so the count is added before the second
    // modulo. Seed -7 with 5 entries gives -2, then 3.
    return list[static_cast<size_t>(((seed % count) + count) % count)];
}

std::optional<CX::StageGetBotScriptResponse_Owner> BotMatchSession::ReplayOwner()
{
    if (!_replayScript || !_replayScript->owner || _replayScript->owner->nick_name.empty())
        return std::nullopt;
    return _replayScript->owner;
}

void BotMatchSession::SetBotVip(int slot, bool active)
{
    // Both set operations report whether they altered anything, so marking a marked slot or
    // clearing an unmarked one raises no event.
    const bool changed = active ? _vipBotSlots.insert(slot).second : _vipBotSlots.erase(slot) > 0;
    if (changed)
        OnBotVipChanged.Raise(slot, active);
}

void BotMatchSession::EnsureGeneratedBonus()
{
    if (!_isActive || !_profile || _generatedBonus || ReplayOwner() || !_activeCollection || !_activeProfileData)
        return;
    const auto service = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const std::shared_ptr<SpecDataManager> specs = service ? service->Manager() : nullptr;
    if (!specs)
        return;
    const LevelRangeEntry curve = _activeCollection->ResolveCurve(_activeProfileData->_playerLevel);
    BotRandom random(HashNickname(_profile->Nickname));
    _generatedBonus = BotBonusGenerator::Generate(curve, &*_activeProfileData, specs, random);
}

bool BotMatchSession::TryApplyReplayOwnerIdentity()
{
    if (!_replayScript || !_replayScript->owner || _replayScript->owner->nick_name.empty() || !_profile)
        return false;
    _profile->Nickname = _replayScript->owner->nick_name;
    // Only the shown profile changes. The stored persona keeps its own level, which is the one the
    // level curve is resolved from.
    _profile->Level = static_cast<int32_t>(_replayScript->owner->level);
    return true;
}

} // namespace Morvane::Template

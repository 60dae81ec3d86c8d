#pragma once

#include "lockstep/SessionConfig.h"

#include <cstdint>
#include <string>
#include <vector>

/// One player's loadout and bonuses, handed over when the player is added and readable by every client. The
/// simulation itself reads only IsBot; clients read the rest to show and reproduce the other players' loadouts.
/// The i-th level of each list belongs to the i-th index.
class RuntimePlayer final : public Lockstep::PlayerData {
public:
    std::string PlayerAvatar;
    std::string PlayerNickname;
    bool IsBot = false;
    int32_t BotDifficulty = 0;
    std::string Nickname;
    int32_t Level = 0;
    std::string GamerId;
    bool IsVip = false;
    int32_t EquippedSkinIdx = 0;
    std::vector<int32_t> EquippedHeroSkinIdx;
    int32_t EquippedProfileIdx = 0;
    int32_t EquippedFrameIdx = 0;
    int32_t EquippedTitleIdx = 0;
    int32_t EquippedNamePrefixIdx = 0;
    int32_t EquippedNameSuffixIdx = 0;
    std::vector<int32_t> HeroIndices;
    std::vector<int32_t> HeroLevels;
    std::vector<int32_t> SpellIndices;
    std::vector<int32_t> SpellLevels;
    std::vector<int32_t> RelicIndices;
    std::vector<int32_t> RelicLevels;
    std::vector<int32_t> AwakeningTypes;
    std::vector<int32_t> AwakeningLevels;
    std::vector<int32_t> CommanderSkinIndices;
    std::vector<int32_t> CommanderSkinLevels;
    std::vector<int32_t> OwnedHeroSkinIndices;
    std::vector<int32_t> TraitHeroIndices;
    std::vector<int32_t> TraitSlotIndices;
    std::vector<int32_t> TraitIndices;
    std::vector<int32_t> TraitSlotLevels;
    std::vector<int32_t> DailyBuffIndices;
    int32_t BanHeroIdx = -1;
};

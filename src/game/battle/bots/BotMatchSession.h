#pragma once

#include "engine/base/Event.h"
#include "game/backend/api/CXMatchRecords.h"
#include "game/battle/bots/BotCosmeticResolver.h"
#include "game/battle/bots/config/BotBehaviorProfile.h"
#include "game/battle/bots/config/BotProfileCollection.h"
#include "game/battle/rules/stats/SlotBonusSnapshot.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template {

class SpecData_UserProfile;

/// A bot persona as the players see it.
struct BotProfile {
    std::string Nickname;
    /// Sprite key of the avatar.
    std::string Avatar;
    int32_t Rank = 0;
    int32_t Level = 0;
};

/// The co-op match in progress against a bot partner: set by the lobby's bot fallback before the battle scene
/// loads, read by the battle, its HUD and its report, cleared when the co-op result is left.
class BotMatchSession final {
public:
    /// A slot's VIP mark changed (slot, active).
    static inline Engine::Event<int, bool> OnBotVipChanged;

    static bool IsActive() noexcept { return _isActive; }
    /// Counts the bot matches set up and the clears: a set-up that awaits something holds the number it left, and
    /// another number means the session is another match's by now.
    static uint64_t Generation() noexcept { return _generation; }
    /// The persona as shown, when the fallback chose one.
    static const std::optional<BotProfile>& Profile() noexcept { return _profile; }
    /// The player's scripted first match.
    static bool IsFirstPlayMatch() noexcept { return _isFirstPlayMatch; }

    /// Leaves the replay script, cosmetics, bonus and collection as they are; clears the VIP marks silently.
    static void SetActive(std::optional<BotProfile> profile, bool isFirstPlayMatch)
    {
        ++_generation;
        _isActive = true;
        _profile = std::move(profile);
        _isFirstPlayMatch = isFirstPlayMatch;
        _vipBotSlots.clear();
    }
    static void SetActive(
        BotProfile profile, BotBehaviorProfile behaviorProfile, BotProfileData persona, bool isFirstPlayMatch)
    {
        SetActive(std::optional<BotProfile>(std::move(profile)), isFirstPlayMatch);
        _behaviorProfile = std::move(behaviorProfile);
        _activeProfileData = std::move(persona);
    }
    static const std::optional<BotBehaviorProfile>& BehaviorProfile() noexcept { return _behaviorProfile; }
    static const std::optional<BotProfileData>& ActiveProfileData() noexcept { return _activeProfileData; }
    static const std::optional<CX::StageGetBotScriptResponse>& ReplayScriptData() noexcept { return _replayScript; }
    static void SetReplayScript(std::optional<CX::StageGetBotScriptResponse> script)
    {
        _replayScript = std::move(script);
    }

    /// Picks a persona near the user's level from the collection, with `random` or else the shared random numbers,
    /// and activates the bot match with it; false, with nothing changed but `profile` cleared, when there is none.
    static bool TrySetupFromCollection(const BotProfileCollection& collection,
        const BotBehaviorProfile& behaviorProfile, int userLevel, std::optional<BotProfile>& profile,
        bool isFirstPlayMatch, Engine::Random* random = nullptr);
    /// When the replay script has an owner with a nickname, the bot shows that owner's nickname and level.
    static bool TryApplyReplayOwnerIdentity();
    /// The replay script's owner when it has a nickname.
    static std::optional<CX::StageGetBotScriptResponse_Owner> ReplayOwner();

    /// Marks or unmarks a slot's bot as VIP; the event is raised only when the marks changed.
    static void SetBotVip(int slot, bool active);
    static bool IsBotVip(int slot) { return _vipBotSlots.count(slot) > 0; }
    static bool IsAnyBotVip() { return !_vipBotSlots.empty(); }

    /// The bonuses of a persona without a recorded player, generated once per match from its nickname.
    static const std::optional<SlotBonusSnapshot>& GeneratedBonus() noexcept { return _generatedBonus; }
    static void EnsureGeneratedBonus();

    /// The collection the persona came from.
    static const std::optional<BotProfileCollection>& ActiveCollection() noexcept { return _activeCollection; }
    /// The looks the bot wears, once resolved.
    static const std::optional<BotCosmeticSet>& Cosmetics() noexcept { return _cosmetics; }
    /// Resolves the bot's looks once per match, from the replayed player or the collection's pools, seeded by the
    /// shown nickname; without a table, the design-table service's.
    static void EnsureCosmetics(std::shared_ptr<SpecData_UserProfile> table);
    /// FNV-1a over the nickname's UTF-16 units, as a signed seed.
    static int32_t HashNickname(std::string_view nickname);
    /// The list's entry at the seed taken modulo its size; 0 for an empty list.
    static int32_t PickFrom(const std::vector<int>& list, int32_t seed);

    /// Resets the whole bot-match state.
    static void Clear()
    {
        ++_generation;
        _isActive = false;
        _profile.reset();
        _isFirstPlayMatch = false;
        _behaviorProfile.reset();
        _activeProfileData.reset();
        _replayScript.reset();
        _activeCollection.reset();
        _cosmetics.reset();
        _generatedBonus.reset();
        _vipBotSlots.clear();
    }

private:
    static inline uint64_t _generation = 0;
    static inline bool _isActive = false;
    static inline std::optional<BotProfile> _profile;
    static inline bool _isFirstPlayMatch = false;
    static inline std::optional<BotBehaviorProfile> _behaviorProfile;
    static inline std::optional<BotProfileData> _activeProfileData;
    static inline std::optional<CX::StageGetBotScriptResponse> _replayScript;
    static inline std::optional<BotProfileCollection> _activeCollection;
    static inline std::optional<BotCosmeticSet> _cosmetics;
    static inline std::optional<SlotBonusSnapshot> _generatedBonus;
    static inline std::set<int> _vipBotSlots;
};

} // namespace Morvane::Template

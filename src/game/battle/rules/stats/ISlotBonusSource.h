#pragma once

#include "engine/base/Event.h"
#include "game/tables/spell/SpecData_SpellAwakening.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Morvane::Template {

struct UserRelicData;
struct UserCommanderSkinData;
struct UserHeroSkinData;
struct UserTraitData;

/// The six kinds of out-of-battle bonus; a source names the one that changed.
enum class ESlotBonusPart : int32_t {
    Relic = 0,
    Awakening = 1,
    CommanderSkin = 2,
    HeroSkin = 3,
    Trait = 4,
    DailyBuff = 5
};
ENUM_NAMES(ESlotBonusPart, Relic, Awakening, CommanderSkin, HeroSkin, Trait, DailyBuff)

/// What one player owns that gives battle bonuses: relics, awakenings, captain skins, hero skins, traits, daily
/// buffs. A list answered as null means the source has nothing of that kind to tell (the caches retry later); an
/// empty list means the player owns none. Returned lists stay valid until the source changes.
class ISlotBonusSource {
public:
    /// Raised with the part whose data changed.
    virtual Engine::Event<ESlotBonusPart>& OnChanged() = 0;
    virtual const std::vector<UserRelicData>* GetRelicDataList() const = 0;
    /// 0 for a type never awakened.
    virtual int GetAwakeningLevel(EAwakeningType type) const = 0;
    virtual const std::vector<UserCommanderSkinData>* GetCommanderSkinDataList() const = 0;
    virtual const std::vector<UserHeroSkinData>* GetHeroSkinDataList() const = 0;
    virtual const std::vector<UserTraitData>* GetTraitDataList() const = 0;
    virtual const std::vector<int>* GetDailyBuffIndexList() const = 0;
    /// The hero's level, or nothing when the source cannot tell.
    virtual std::optional<int> TryGetHeroLevel(int heroIdx) const = 0;

protected:
    ~ISlotBonusSource() = default;
};

} // namespace Morvane::Template

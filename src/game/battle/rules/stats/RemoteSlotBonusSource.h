#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/stats/ISlotBonusSource.h"
#include "game/battle/rules/stats/SlotBonusSnapshot.h"

#include <map>

namespace Morvane::Template {

class IHeroLevelProvider;

/// Another player's bonuses, built once from the snapshot it published; it never changes. Parallel arrays are
/// paired up to the shorter one, so a malformed record gives fewer bonuses, never an error.
class RemoteSlotBonusSource final : public Engine::Object, public ISlotBonusSource {
public:
    RemoteSlotBonusSource(const SlotBonusSnapshot& owner, Engine::Ref<IHeroLevelProvider> ownerHeroLevels);
    ~RemoteSlotBonusSource() override;

    Engine::Event<ESlotBonusPart>& OnChanged() override { return _neverRaised; }
    const std::vector<UserRelicData>* GetRelicDataList() const override { return &_relics; }
    int GetAwakeningLevel(EAwakeningType type) const override;
    const std::vector<UserCommanderSkinData>* GetCommanderSkinDataList() const override { return &_commanderSkins; }
    const std::vector<UserHeroSkinData>* GetHeroSkinDataList() const override { return &_heroSkins; }
    const std::vector<UserTraitData>* GetTraitDataList() const override { return &_traits; }
    const std::vector<int>* GetDailyBuffIndexList() const override { return &_dailyBuffs; }
    std::optional<int> TryGetHeroLevel(int heroIdx) const override;

private:
    Engine::Event<ESlotBonusPart> _neverRaised;
    std::vector<UserRelicData> _relics;
    std::map<EAwakeningType, int> _awakenings;
    std::vector<UserCommanderSkinData> _commanderSkins;
    std::vector<UserHeroSkinData> _heroSkins;
    std::vector<UserTraitData> _traits;
    std::vector<int> _dailyBuffs;
    Engine::Ref<IHeroLevelProvider> _heroLevels;
};

} // namespace Morvane::Template

/*
 * Picks prizes by cumulative weight from one group of the gacha table; weights are not reduced
 * after a win, so each draw is independent and a row can win repeatedly.
 */
#include "game/services/events/SeasonSkinEventDrawExecutor.h"

#include "engine/base/Random.h"
#include "game/tables/event/SpecData_EventSeasonSkinGacha.h"
#include "game/ui/shop/GachaRolledItem.h"

#include <cstdint>
#include <limits>

namespace Morvane::Template {

SeasonSkinEventDrawExecutor::SeasonSkinEventDrawExecutor(std::shared_ptr<SpecData_EventSeasonSkinGacha> specGacha)
    : _specGacha(std::move(specGacha))
{
}

bool SeasonSkinEventDrawExecutor::Roll(int gachaGroupIdx, int drawCount, std::vector<GachaRolledItem>& result)
{
    result.clear();
    if (!_specGacha)
        return false;
    _specGacha->GetGroup(gachaGroupIdx, _poolBuffer);
    // Summed in 64 bits, so the range check below sees the true total and not a wrapped one.
    int64_t total = 0;
    for (const auto& row : _poolBuffer)
        total += row->Weight;
    // Beyond 32 bits the roll's range cannot hold the pool: an overridden table that large is refused as broken.
    if (_poolBuffer.empty() || total <= 0 || total > std::numeric_limits<int32_t>::max())
        return false;
    for (int draw = 0; draw < drawCount; ++draw) {
        const int64_t roll = Engine::Random::Shared().Range(0, static_cast<int32_t>(total));
        const EventSeasonSkinGachaData* won = &*_poolBuffer.back();
        int64_t running = 0;
        for (const auto& row : _poolBuffer) {
            // The first row whose running sum exceeds the roll wins. With weights 70, 25 and 5, a
            // roll of 69 takes the first row, 70 the second and 95 the third. The strict
            // comparison skips rows of weight 0.
            running += row->Weight;
            if (running > roll) {
                won = &*row;
                break;
            }
        }
        if (won->RewardIndex <= 0 || won->RewardAmount <= 0)
            continue;
        result.push_back({ .ItemIdx = won->RewardIndex,
            .Amount = won->RewardAmount,
            .IsRareReward = _specGacha->IsRareWeight(gachaGroupIdx, won->Weight) });
    }
    return true;
}

} // namespace Morvane::Template

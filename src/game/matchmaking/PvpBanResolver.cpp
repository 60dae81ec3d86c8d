#include "game/matchmaking/PvpBanResolver.h"

#include "engine/base/Random.h"
#include "lockstep/Frame.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <algorithm>

namespace Morvane::Template {

namespace {

/// Sets the bans' draws apart from others made from the same seed.
constexpr uint64_t MatchSeedBits = 0xBA45'0000'0000ull;

} // namespace

int PvpBanResolver::TopBaseHero(const std::vector<int>& baseHeroIndices)
{
    return baseHeroIndices.empty() ? -1 : baseHeroIndices.front();
}

bool PvpBanResolver::ContainsHero(const int32_t* result, int count, int hero)
{
    return std::find(result, result + count, hero) != result + count;
}

void PvpBanResolver::Resolve(
    const Lockstep::Frame& frame, const std::vector<int>& baseHeroIndices, int32_t* result, int count)
{
    std::fill(result, result + count, -1);
    // The master's own randomness: the outcome goes out as a command, never rolled by the simulation. It follows the
    // match's seed, not the shared generator, whose state by now depends on how long the lanes took to fill.
    Engine::Random random(MatchSeedBits ^ static_cast<uint32_t>(frame.Config<RuntimeConfig>().Seed));
    std::vector<int> candidates;
    for (int slot = 0; slot < PVP_SLOT_COUNT; ++slot) {
        if (const auto* player = frame.GetPlayerData<RuntimePlayer>(slot)) {
            const int pick = player->BanHeroIdx >= 0 ? player->BanHeroIdx : TopBaseHero(baseHeroIndices);
            if (pick >= 0)
                candidates.push_back(pick);
        } else if (!baseHeroIndices.empty()) {
            candidates.push_back(
                baseHeroIndices[size_t(random.Range(0, static_cast<int32_t>(baseHeroIndices.size())))]);
        }
    }
    int written = 0;
    while (written < count && !candidates.empty()) {
        const size_t pick = size_t(random.Range(0, static_cast<int32_t>(candidates.size())));
        const int hero = candidates[pick];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        if (!ContainsHero(result, written, hero))
            result[written++] = hero;
    }
}

} // namespace Morvane::Template

#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

/// The heroes banned in a PvP match, worked out once by the master client from the lanes' ban picks and sent to
/// everyone as a command: a lane without a pick names the first base hero, an empty lane a random one, and the
/// bans are drawn at random from those candidates, without repeats.
class PvpBanResolver final {
public:
    static constexpr int PVP_SLOT_COUNT = 4;

    /// Fills every entry; entries left without a distinct candidate stay -1.
    template <size_t N>
    static void Resolve(
        const Lockstep::Frame& frame, const std::vector<int>& baseHeroIndices, std::array<int32_t, N>& result)
    {
        Resolve(frame, baseHeroIndices, result.data(), static_cast<int>(N));
    }
    static void Resolve(
        const Lockstep::Frame& frame, const std::vector<int>& baseHeroIndices, int32_t* result, int count);
    /// The first base hero; -1 for none.
    static int TopBaseHero(const std::vector<int>& baseHeroIndices);
    static bool ContainsHero(const int32_t* result, int count, int hero);
};

} // namespace Morvane::Template

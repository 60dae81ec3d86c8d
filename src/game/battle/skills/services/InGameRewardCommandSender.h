#pragma once

#include <cstdint>

namespace Morvane::Template {

struct SkillContext;

/// Grants in-battle coins and magic stones through the simulation; without a running game a grant is dropped.
class InGameRewardCommandSender final {
public:
    /// The skill's owner is this device's user.
    static bool IsUserOwned(const SkillContext& context);
    static void GrantCoin(int64_t amount);
    /// Whole coins and the fraction in ten-thousandths, carried into a whole coin when it rounds up to one.
    static void GrantCoin(float amount);
    static void GrantMagicStone(int64_t amount);
    /// Whole stones and the fraction in ten-thousandths, without a carry: the fraction may read 10000.
    static void GrantMagicStone(float amount);

private:
    static void Send(uint8_t kind, int64_t amount, int64_t amountBp);
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

namespace Morvane::Template {

class BotContext;
class BotReplayMoveExecutor;
class MapCellUnlockController;

/// Unlocks, in co-op, the bot's cell that matches the one the recording unlocked: the unlock always succeeds, is
/// sent free and then paid at the bot's next unlock price as far as it can.
class BotReplayTileUnlockExecutor final {
public:
    static constexpr int ReplaySuccessPercent = 100;
    static constexpr int64_t CommandMagicStoneCost = 0;
    static constexpr int CoopAreaCount = 2;

    /// Throws `std::logic_error` when the scene has no cell-unlock controller.
    void Execute(BotContext& context, BotReplayMoveExecutor& moveExecutor, int recordedCellIndex);

private:
    Engine::Ref<MapCellUnlockController> _unlockController;
    bool _controllerSearched = false;
};

} // namespace Morvane::Template

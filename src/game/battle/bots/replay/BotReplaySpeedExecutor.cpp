/*
 * Works out the game speed the recording asks for and submits it only when it differs from the
 * current one.
 */
#include "game/battle/bots/replay/BotReplaySpeedExecutor.h"

#include "engine/base/FloatCompare.h"
#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

void BotReplaySpeedExecutor::Execute(BotContext& context, int onFlag, int speedX100) const
{
    if (context.IsPvp)
        return;
    float speed = NormalSpeed;
    if (onFlag == 1) {
        // The recorded speed is in hundredths: 150 gives 1.5, while 50 gives 0.5, which is below
        // normal and leaves the speed at 1.
        const float recorded = static_cast<float>(speedX100) / 100.0f;
        if (recorded >= NormalSpeed)
            speed = recorded;
    }
    if (!Engine::Approximately(speed, GameSpeedHelper::CurrentSpeed()))
        BotCommandBridge::SubmitGameSpeed(speed);
}

} // namespace Morvane::Template

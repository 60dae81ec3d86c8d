#pragma once

#include <cstdint>

namespace Morvane::Template {

/// What the bot sees of the simulation at a decision tick: read from the verified frame once per tick, never
/// between ticks.
class BotPerception final {
public:
    explicit BotPerception(int botPlayerIndex)
        : _botPlayerIndex(botPlayerIndex)
    {
    }

    /// Reads the verified frame; without one the frame is reported not ready and the rest is kept.
    void Refresh();

    int BotPlayerIndex() const { return _botPlayerIndex; }
    /// A verified frame was read on the last refresh.
    bool IsFrameReady() const { return _isFrameReady; }
    /// The bot's PvP lane is out or the PvP match is over.
    bool IsLaneSettled() const { return _isLaneSettled; }
    int32_t FrameNumber() const { return _frameNumber; }

private:
    int _botPlayerIndex;
    bool _isFrameReady = false;
    bool _isLaneSettled = false;
    int32_t _frameNumber = 0;
};

} // namespace Morvane::Template

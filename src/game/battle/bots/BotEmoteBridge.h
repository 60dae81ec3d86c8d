#pragma once

namespace Morvane::Template {

/// Shows a bot's emote in a local bot match as if the opponent had sent it. Nothing goes over the network, and
/// nothing shows in other match types.
class BotEmoteBridge final {
public:
    static void SubmitOpponentEmote(int emoticonId, int senderLane);
};

} // namespace Morvane::Template

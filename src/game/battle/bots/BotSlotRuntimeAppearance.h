#pragma once

class RuntimePlayer;

namespace Morvane::Template {

/// Writes a bot's looks into its simulation player record when the local session builds it: the recorded
/// player's captain and hero skins, or the persona's generated captain skin, and the resolved profile cosmetics.
class BotSlotRuntimeAppearance final {
public:
    static void Apply(RuntimePlayer& runtimePlayer);
};

} // namespace Morvane::Template

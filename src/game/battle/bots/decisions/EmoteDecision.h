#pragma once

#include "game/battle/bots/config/EmoteDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"

namespace Morvane::Template {

/// Greets the player with an emote shortly after the start of a bot match and sends another when it ends, each at
/// most once and each after one chance draw.
class EmoteDecision final : public BotDecisionBase {
public:
    EmoteDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);

    std::string Name() const override { return "Emote"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

    float RolledStartDelay() const { return _rolledStartDelay; }

private:
    bool IsEndEmoteDue() const;
    void TrySubmit(BotContext& context, int emoticonId, const char* reason) const;

    std::shared_ptr<EmoteDecisionParameters> _params;
    float _startAnchorTime = -1.0f;
    float _rolledStartDelay = 0.0f;
    bool _hasStartEmoted = false;
    bool _hasEndEmoted = false;
};

} // namespace Morvane::Template

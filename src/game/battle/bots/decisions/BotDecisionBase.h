#pragma once

#include "game/battle/bots/config/BotDecisionParametersBase.h"
#include "game/battle/bots/decisions/IBotDecision.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Morvane::Template {

/// Base of every decision: its parameter asset, its priority and whether the intelligence gate applies.
class BotDecisionBase : public IBotDecision {
public:
    int Priority() const override { return _priority; }
    bool IntelligenceGated() const override { return _intelligenceGated; }
    void SetIntelligenceGated(bool gated) { _intelligenceGated = gated; }
    const std::shared_ptr<BotDecisionParametersBase>& Parameters() const { return _parameters; }

protected:
    BotDecisionBase(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
        : _parameters(std::move(parameters))
        , _priority(priority)
    {
    }

    /// The parameter asset as its own class. Throws `std::logic_error` without one and `std::bad_cast` for an asset
    /// of another class.
    template <typename T>
    static std::shared_ptr<T> Require(
        const char* decisionName, const std::shared_ptr<BotDecisionParametersBase>& parameters)
    {
        if (!parameters)
            throw std::logic_error(
                std::string(decisionName) + ": 결정 파라미터 SO가 null입니다. BotBehaviorProfile에서 할당하세요.");
        auto typed = std::dynamic_pointer_cast<T>(parameters);
        if (!typed)
            throw std::bad_cast();
        return typed;
    }

    /// Bot logging is silent.
    void Log(const std::string&, const BotContext&) const { }

private:
    std::shared_ptr<BotDecisionParametersBase> _parameters;
    int _priority;
    bool _intelligenceGated = true;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/core/patterns/Callback.h"

#include <optional>
#include <string>

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

/// Types a text into a label one character at a time, on unscaled time. Main thread only.
class TextTyping final : public Engine::Component {
public:
    FIELDS(TextTyping, _targetText)

    /// `typingSpeed` is seconds per character; `onComplete` comes one delay after the last character shows (at once
    /// when this component's object is inactive, with the whole text written).
    void StartTyping(
        Engine::Ref<Engine::UI::Label> label, const std::string& text, Callback<void()> onComplete, float typingSpeed);
    /// Stops where it is; `onComplete` does not run.
    void StopTyping();
    /// Shows the whole text now; `onComplete` does not run.
    void ForceFinishTyping();
    bool IsTyping() const { return _typingCts.has_value(); }

protected:
    void OnDestroy() override;

private:
    Engine::Task<> TypeAsync(
        std::string text, Callback<void()> onComplete, int delayMilliseconds, Engine::CancellationToken token);

    Engine::Ref<Engine::UI::Label> _targetText;
    std::optional<Engine::CancellationSource> _typingCts;
};

} // namespace Morvane::Template

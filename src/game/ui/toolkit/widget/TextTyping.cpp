/*
 * Types text by running a coroutine that raises the label's visible-character limit step by step.
 * _typingCts is both the handle that cancels the run and the flag behind IsTyping, so stopping and
 * finishing both clear it.
 */
#include "game/ui/toolkit/widget/TextTyping.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

#include <limits>

namespace Morvane::Template {

REGISTER_COMPONENT(TextTyping);

void TextTyping::StartTyping(
    Engine::Ref<Engine::UI::Label> label, const std::string& text, Callback<void()> onComplete, float typingSpeed)
{
    _targetText = std::move(label);
    // A run still in progress ends here and its onComplete is dropped, so two loops never drive
    // the limit at once.
    StopTyping();
    if (!GetNode().IsActiveInHierarchy()) {
        if (_targetText) {
            _targetText->SetText(text);
            _targetText->SetMaxVisibleCharacters(std::numeric_limits<int>::max());
        }
        onComplete();
        return;
    }
    _typingCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
    // Seconds become whole milliseconds with the fraction cut off: 0.05 gives 50, 0.0125 gives 12.
    TypeAsync(text, std::move(onComplete), static_cast<int>(typingSpeed * 1000), _typingCts->Token()).Forget();
}

Engine::Task<> TextTyping::TypeAsync(
    std::string text, Callback<void()> onComplete, int delayMilliseconds, Engine::CancellationToken token)
{
    if (!_targetText)
        co_return;
    _targetText->SetText(text);
    _targetText->SetMaxVisibleCharacters(0);
    const int count = _targetText->CharacterCount();
    for (int i = 1; i <= count; ++i) {
        _targetText->SetMaxVisibleCharacters(i);
        // A cancelled run leaves without touching _typingCts, which may already belong to a newer
        // run.
        if (!co_await Engine::DelayUnscaled(delayMilliseconds / 1000.0, token).SuppressCancellation())
            co_return;
    }
    // Cleared before the callback, so onComplete sees IsTyping as false and may start the next
    // text; clearing afterwards would destroy that new run's source.
    _typingCts.reset();
    onComplete();
}

void TextTyping::StopTyping()
{
    if (!_typingCts)
        return;
    _typingCts->Cancel();
    _typingCts.reset();
}

void TextTyping::ForceFinishTyping()
{
    if (!IsTyping())
        return;
    // The loop is cancelled first, or its next step would lower the limit again.
    StopTyping();
    if (_targetText)
        _targetText->SetMaxVisibleCharacters(std::numeric_limits<int>::max());
}

void TextTyping::OnDestroy()
{
    StopTyping();
}

} // namespace Morvane::Template

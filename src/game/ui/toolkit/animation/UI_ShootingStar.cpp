/*
 * Builds one tween sequence that moves, scales and fades a UI element, and optionally repeats it.
 * OnCreate stores the start position; Play kills the running sequence, returns to the start pose
 * and assembles a new one, so changed settings take effect at the next Play. Disabling kills the
 * sequence without resetting the pose.
 */
#include "game/ui/toolkit/animation/UI_ShootingStar.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ShootingStar);

void UI_ShootingStar::OnCreate()
{
    _rect = GetNode().GetComponent<Engine::UI::RectTransform>();
    if (_rect)
        _startPosition = _rect->AnchoredPosition();
    _canvasGroup = GetNode().GetComponent<Engine::UI::CanvasGroup>();
}

void UI_ShootingStar::OnEnable()
{
    if (_playOnEnable)
        Play();
}

void UI_ShootingStar::OnDisable()
{
    Kill();
}

bool UI_ShootingStar::IsPlaying() const
{
    // Rests on the reference alone, so the start delay and the pauses between flights count as
    // playing too.
    return static_cast<bool>(_sequence);
}

void UI_ShootingStar::Kill()
{
    if (_sequence)
        _sequence->Kill();
    _sequence.Reset();
}

void UI_ShootingStar::Reset()
{
    if (_rect)
        _rect->SetAnchoredPosition(_startPosition);
    GetNode().SetLocalScale(glm::vec3(_startScale, _startScale, 1));
    if (_canvasGroup)
        _canvasGroup->SetAlpha(0);
}

void UI_ShootingStar::Play()
{
    // Kill comes before Reset, or the old sequence could write over the start pose.
    Kill();
    Reset();
    if (!_rect)
        return;
    _sequence = Engine::Tweens::NewSequence();
    const auto move = Engine::Tweens::AnchorPos(*_rect, _startPosition + _moveOffset, _moveDuration);
    move->SetEase(_moveEase);
    _sequence->Append(move);
    const auto grow = Engine::Tweens::Scale(GetNode(), glm::vec3(_endScale, _endScale, 1), _moveDuration);
    grow->SetEase(_moveEase);
    _sequence->Join(grow);
    if (_canvasGroup) {
        _sequence->Join(Engine::Tweens::Fade(*_canvasGroup, 1, _fadeInDuration));
        // Timed to end with the move: 1.2 and 0.3 seconds start it at 0.9. A fade longer than the
        // move starts at 0.
        _sequence->Insert(
            std::max(0.0f, _moveDuration - _fadeOutDuration), Engine::Tweens::Fade(*_canvasGroup, 0, _fadeOutDuration));
    }
    // Appended inside the sequence, so the rest is repeated with each loop.
    if (_loopInterval > 0)
        _sequence->AppendInterval(_loopInterval);
    if (_loop)
        _sequence->SetLoops(-1, Engine::LoopType::Restart);
    _sequence->SetDelay(_startDelay);
    _sequence->SetUnscaled(_useUnscaledTime);
    _sequence->SetLink(GetNode());
}

void UI_ShootingStar::StopAndReset()
{
    Kill();
    Reset();
}

} // namespace Morvane::Template

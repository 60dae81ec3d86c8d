/*
 * Plays a tween on the unit's node from a stretched pose above its place to its cached scale and
 * position. The cache is taken once at start, before the first play moves the node, and replays
 * and the reset on disable all work from it.
 */
#include "game/battle/rules/view/UnitSpawnDropView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UnitSpawnDropView);

void UnitSpawnDropView::OnStart()
{
    Engine::Node& node = GetNode();
    _originScale = node.LocalScale();
    _originPosition = node.LocalPosition();
    _isCached = true;
    Play();
}

void UnitSpawnDropView::OnEnable()
{
    // Before OnStart nothing is cached, and playing would send the node to the default origin and
    // scale.
    if (_isCached)
        Play();
}

void UnitSpawnDropView::OnDisable()
{
    // Killed before the pose is restored, so the tween cannot write over it.
    if (_sequence)
        _sequence->Kill();
    _sequence = {};
    if (!_isCached)
        return;
    Engine::Node& node = GetNode();
    node.SetLocalScale(_originScale);
    node.SetLocalPosition(_originPosition);
}

void UnitSpawnDropView::Play()
{
    if (_sequence)
        _sequence->Kill();
    Engine::Node& node = GetNode();
    node.SetLocalScale({ 0, _originScale.y * _stretchScaleY, _originScale.z });
    node.SetLocalPosition(_originPosition + glm::vec3(0, _dropHeight, 0));

    const glm::vec3 squash { _originScale.x * _squashScaleX, _originScale.y * _squashScaleY, _originScale.z };
    _sequence = Engine::Tweens::NewSequence();
    _sequence->AppendInterval(_fallDelay);
    _sequence->Append(Engine::Tweens::LocalMove(node, _originPosition, _fallDuration)->SetEase(Engine::Ease::InSine));
    // Joined to the move, so both end together. From a scale of 1 the width goes 0, 1.25, 1 and
    // the height 1.3, 0.75, 1, over 0.7 s with the delay.
    _sequence->Join(Engine::Tweens::Scale(node, squash, _fallDuration)->SetEase(Engine::Ease::InSine));
    _sequence->Append(Engine::Tweens::Scale(node, _originScale, _recoverDuration)->SetEase(Engine::Ease::OutQuad));
    _sequence->SetLink(node);
}

} // namespace Morvane::Template

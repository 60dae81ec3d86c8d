/*
 * Picks the tween for a move along one axis by whether `rect` is null.
 */
#include "game/ui/toolkit/world/FloatingMotion.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Morvane::Template {

// `end` is measured in whichever position is moved: the anchored one with a rectangle, the node's
// local one without.
Engine::Ref<Engine::Tween> FloatingMotion::MoveX(
    Engine::Node& node, Engine::UI::RectTransform* rect, float end, float duration)
{
    return rect ? Engine::Tweens::AnchorPosX(*rect, end, duration) : Engine::Tweens::LocalMoveX(node, end, duration);
}

Engine::Ref<Engine::Tween> FloatingMotion::MoveY(
    Engine::Node& node, Engine::UI::RectTransform* rect, float end, float duration)
{
    return rect ? Engine::Tweens::AnchorPosY(*rect, end, duration) : Engine::Tweens::LocalMoveY(node, end, duration);
}

} // namespace Morvane::Template

#include "game/ui/toolkit/world/FloatingMotion.h"

#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Morvane::Template {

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

void FloatingMotion::AppendRiseAndFade(Engine::Sequence& sequence, Engine::Node& node, Engine::UI::RectTransform* rect,
    Engine::UI::Label* text, float distance, float duration, Engine::Ease ease)
{
    const float startY = rect ? rect->AnchoredPosition().y : node.LocalPosition().y;
    const Engine::Ref<Engine::Tween> rise = MoveY(node, rect, startY + distance, duration);
    rise->SetEase(ease);
    sequence.Append(rise);
    if (!text)
        return;
    const Engine::Ref<Engine::Tween> fade = Engine::Tweens::Fade(*text, 0, duration);
    fade->SetEase(ease);
    sequence.Join(fade);
}

} // namespace Morvane::Template

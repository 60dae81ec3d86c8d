/*
 * Registers two damage-number components and gives the PvP one its own animation. The enemy label
 * only keeps its hit and takes a parsed colour, and plays the inherited rise. The PvP label builds
 * a tween sequence from wherever it stands when playing starts, so it must be positioned first;
 * completing the sequence releases it through the base class.
 */
#include "game/ui/toolkit/world/FloatingUI_Enemy.h"

#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/toolkit/world/FloatingMotion.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(FloatingUI_Enemy);
REGISTER_COMPONENT(FloatingUI_PvpDamage);

void FloatingUI_Enemy::Setup(const DamageInfo& damageInfo, bool isCritical)
{
    static_cast<void>(isCritical); // the owner picked the critical template already
    _damageInfo = damageInfo;
}

void FloatingUI_Enemy::SetDamageColor(std::string_view html)
{
    if (const std::optional<Engine::Color> color = Engine::Color::ParseHtml(html))
        SetColor(*color);
}

void FloatingUI_PvpDamage::PlayAnimation()
{
    KillSequence();
    Engine::Node& node = GetNode();
    // A point inside the unit circle. Where a number shows is only seen: the view's generator draws it.
    Engine::Random& random = Engine::Random::View();
    glm::vec2 d;
    // Draws from the square until the point falls in the circle, so no direction is favoured:
    // (0.9, 0.9) gives 1.62 and is drawn again.
    do {
        d = { random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f) };
    } while (d.x * d.x + d.y * d.y > 1);
    d *= _scatterRadius;
    Engine::UI::RectTransform* rect = _rectTransform.TryGet();
    const glm::vec2 origin = rect ? rect->AnchoredPosition() : glm::vec2(node.LocalPosition());
    const glm::vec2 start = origin + d;
    if (rect)
        rect->SetAnchoredPosition(start);
    else
        node.SetLocalPosition({ start.x, start.y, node.LocalPosition().z });
    // Drift goes the way the scatter went; a scatter of exactly zero counts as right.
    const float drift = random.Range(_driftDistance.x, _driftDistance.y) * (d.x >= 0 ? 1.0f : -1.0f);
    node.SetLocalScale(glm::vec3(_popScale));

    _sequence = Engine::Tweens::NewSequence();
    const Engine::Ref<Engine::Tween> pop = FloatingMotion::MoveY(node, rect, start.y + _popDistance, _popDuration);
    pop->SetEase(Engine::Ease::OutQuad);
    _sequence->Insert(0, pop);
    // Starts when the pop ends and aims below the start: with the defaults, 26 - 70 puts it 44
    // under.
    const Engine::Ref<Engine::Tween> drop
        = FloatingMotion::MoveY(node, rect, start.y + _popDistance - _dropDistance, _dropDuration);
    drop->SetEase(Engine::Ease::InQuad);
    _sequence->Insert(_popDuration, drop);
    const Engine::Ref<Engine::Tween> side
        = FloatingMotion::MoveX(node, rect, start.x + drift, _popDuration + _dropDuration);
    side->SetEase(Engine::Ease::OutSine);
    _sequence->Insert(0, side);
    const Engine::Ref<Engine::Tween> shrink = Engine::Tweens::Scale(node, 1.0f, _popScaleDuration);
    shrink->SetEase(Engine::Ease::OutBack);
    _sequence->Insert(0, shrink);
    if (_text) {
        // Timed to end with the drop: 0.12 + 0.55 - 0.25 leaves 0.42 seconds. The floor keeps the
        // duration positive when the delay outlasts the motion.
        const Engine::Ref<Engine::Tween> fade
            = Engine::Tweens::Fade(*_text, 0, std::max(0.01f, _popDuration + _dropDuration - _fadeDelay));
        fade->SetEase(Engine::Ease::InQuad);
        _sequence->Insert(_fadeDelay, fade);
    }
    _sequence->SetLink(node);
    _sequence->OnComplete(*this, [this] { ReleaseOnce(); });
}

void FloatingUI_PvpDamage::OnDisable()
{
    // Switching off may cut the shrink short, so the scale is reset here and no leftover pop scale
    // stays on the node.
    GetNode().SetLocalScale(glm::vec3(1));
    FloatingUI::OnDisable();
}

} // namespace Morvane::Template

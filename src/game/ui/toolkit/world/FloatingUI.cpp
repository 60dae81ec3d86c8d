#include "game/ui/toolkit/world/FloatingUI.h"

#include "engine/base/NumberFormat.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/util/DamageFormatter.h"
#include "game/ui/toolkit/world/FloatingRises.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"

#include <algorithm>
#include <vector>

namespace Morvane::Template {

REGISTER_COMPONENT(FloatingUI);

void FloatingUI::OnCreate()
{
    _rectTransform = GetComponent<Engine::UI::RectTransform>();
    if (!_text)
        _text = GetComponent<Engine::UI::Label>();
}

void FloatingUI::Initialize(glm::vec3 worldPosition, int64_t value, Engine::Camera* camera, PoolId poolKey,
    Callback<void(Engine::Ref<FloatingUI>)> onRelease)
{
    PoolKey = poolKey;
    _onRelease = std::move(onRelease);
    // The colour first: the new text's picture, which the text engine starts drawing as soon as the text is set, is
    // drawn in it.
    if (_text) {
        Engine::Color color = _text->GetColor();
        color.a = 1;
        _text->SetColor(color);
    }
    SetValueText(value);
    if (!camera)
        camera = Engine::Camera::Main();
    // Placed once: a label stays where the hit was, on the overlay canvas whose world space is window pixels.
    if (camera) {
        const glm::vec2 pixel = camera->WorldToScreen({ worldPosition.x, worldPosition.y });
        if (Engine::UI::RectTransform* rect = _rectTransform.TryGet(); rect && &rect->GetNode() == &GetNode())
            FollowingUIBase::PlaceAtScreenPoint(GetNode(), rect, pixel);
        else
            FollowingUIBase::PlaceAtScreenPoint(GetNode(), pixel);
        KeepTextInside();
    }
    PlayAnimation();
}

// A hit on an enemy by the window's edge, where the road runs, centred its number there: late in a match, when the
// numbers are long, half of one ran off the window and under the corner's buttons. A hit on the road at the top of the
// field, which runs under the HUD's top band, put its number up under the band's bar and lives, where it could not be
// read: a number starts low enough for its whole rise to stay inside its parent, which ends below the band.
void FloatingUI::KeepTextInside()
{
    Engine::UI::RectTransform* rect = _rectTransform.TryGet();
    const Engine::UI::RectTransform* parent = rect ? rect->ParentRectTransform() : nullptr;
    if (!rect || !parent || !_text || &rect->GetNode() != &GetNode() || rect->GetRect().width <= 0)
        return;
    // Kept inside in the parent's space, where the rectangle was just placed: an upright label's rectangle there is
    // its own, scaled and moved by the node, and no corner goes through the canvas to the window. A turned one (no
    // number turns) is bounded in window pixels.
    const Engine::Node& node = GetNode();
    const Engine::Rect own = rect->GetRect();
    Engine::Rect box, area;
    float scale; // the box's units per unit of the label's own
    float rise = RiseAbove(); // in the box's units
    if (node.LocalRotation() == glm::quat(1, 0, 0, 0) && node.LocalScale().x > 0) {
        scale = node.LocalScale().x;
        box = { node.LocalPosition().x + own.x * scale, node.LocalPosition().y + own.y * node.LocalScale().y,
            own.width * scale, own.height * node.LocalScale().y };
        area = parent->GetRect();
    } else {
        box = rect->ScreenRect();
        area = parent->ScreenRect();
        scale = box.width / own.width;
        rise *= parent->GetRect().height > 0 ? area.height / parent->GetRect().height : 0;
    }
    // What is kept inside is the text, centred on the rectangle and at most the rectangle's size: a rectangle whose
    // rise lies wholly inside the area needs no shift, and its text is not measured (most hits, away from the edges).
    const bool insideAcross = box.x >= area.x && box.Right() <= area.Right();
    const bool insideUp = box.y >= area.y && box.Top() + rise <= area.Top();
    if (insideAcross && insideUp)
        return;
    constexpr float Margin = 8; // canvas units: the outline and a little air
    const glm::vec2 text = _text->PreferredSizeWithin(0);
    glm::vec2 shift { 0, 0 };
    if (!insideAcross) {
        const float half = std::min((text.x + Margin * 2) * scale, box.width) * 0.5f;
        const float centre = box.x + box.width * 0.5f;
        if (half * 2 < area.width)
            shift.x = std::clamp(centre, area.x + half, area.Right() - half) - centre;
    }
    if (!insideUp) {
        const float half = std::min(text.y * scale, box.height) * 0.5f;
        const float middle = box.y + box.height * 0.5f;
        if (half * 2 + rise < area.height)
            shift.y = std::clamp(middle, area.y + half, area.Top() - half - rise) - middle;
    }
    if (shift != glm::vec2(0, 0))
        rect->SetAnchoredPosition(rect->AnchoredPosition() + shift / scale, *parent);
}

void FloatingUI::SetValueText(int64_t value)
{
    if (_text)
        _text->SetText(Engine::Format("{0}", value));
}

void FloatingUI::SetAbbreviatedText(int64_t value)
{
    if (_text)
        _text->SetText(DamageFormatter::ToDamageString(value));
}

// A wait of `_startDelay`, then a rise by `_floatDistance` and a fade to clear together over `_floatDuration`,
// both eased, then the release.
void FloatingUI::PlayAnimation()
{
    KillSequence();
    // A rectangle rises by its anchored position, which the canvas's layout keeps.
    FloatingRises::Motion motion;
    motion.rect = _rectTransform.TryGet();
    motion.text = _text.TryGet();
    motion.startDelay = _startDelay;
    motion.duration = _floatDuration;
    motion.endY = (motion.rect ? motion.rect->AnchoredPosition().y : GetNode().LocalPosition().y) + _floatDistance;
    motion.ease = _easeType;
    _riseSlot = FloatingRises::Start(*this, motion, &FloatingUI::RiseEnded);
}

void FloatingUI::RiseEnded(Engine::Component& owner)
{
    auto& label = static_cast<FloatingUI&>(owner);
    label._riseSlot = -1;
    label.ReleaseOnce();
}

void FloatingUI::StopRise()
{
    if (_riseSlot >= 0)
        FloatingRises::Stop(_riseSlot, *this);
    _riseSlot = -1;
}

void FloatingUI::KillSequence()
{
    StopRise();
    if (_sequence && _sequence->IsActive())
        _sequence->Kill();
    _sequence = {};
}

bool FloatingUI::IsPlaying() const
{
    return _riseSlot >= 0 || (_sequence && _sequence->IsActive());
}

void FloatingUI::ReleaseOnce()
{
    const Callback<void(Engine::Ref<FloatingUI>)> release = std::move(_onRelease);
    _onRelease = {};
    if (release)
        release(Engine::Ref<FloatingUI>(this));
}

void FloatingUI::SetColor(Engine::Color color)
{
    if (_text)
        _text->SetColor(color);
}

void FloatingUI::SetFontSize(float size)
{
    if (_text)
        _text->SetFontSize(size);
}

void FloatingUI::OnDisable()
{
    KillSequence();
    ReleaseOnce();
}

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/world/FollowingUIClickState.h"
#include "game/ui/toolkit/world/IFollowingUI.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
struct ScreenLayout;
class Node;
namespace UI {
class Canvas;
class CanvasGroup;
class Label;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

/// The base of interface elements that stand over something in the world (HP bars, world buttons, counters): it
/// places itself late in every frame at the screen point of its target plus `_offset`, and skips the work while
/// neither the target, the camera nor the screen moved. An element set below its target that would reach under the
/// HUD stands above it instead. Its statics tell whether a world button took this frame's tap, which popups and the
/// board then ignore.
class FollowingUIBase : public Engine::Component, public virtual IFollowingUI {
public:
    FIELDS(FollowingUIBase, _offset, _sortOrder)

    static bool IsAnyConsuming() { return FollowingUIClickState::IsAnyConsuming(); }
    static bool IsClickDownThisFrame() { return FollowingUIClickState::IsClickDownThisFrame(); }
    static glm::vec3 ClickPositionThisFrame() { return FollowingUIClickState::ClickPositionThisFrame(); }
    static void NotifyConsumed(int frames) { FollowingUIClickState::NotifyConsumed(frames); }

    /// Stores the offset and stops following until a target is given; the object's activity stays.
    void Setup(glm::vec3 offset) override;
    /// A new target; an element not yet following is switched on and placed at once, one already following moves on
    /// the next late frame.
    void SetFollowTarget(Engine::Ref<Engine::Node> target) override;
    void Enable(bool enable) override;
    /// Places the element over its target, unless nothing that affects the projection changed.
    void UpdatePosition();
    void CacheCamera();
    /// Puts `node` at a window pixel of its overlay canvas; a rectangle gets the matching anchored position, so the
    /// canvas's next layout keeps it there.
    static void PlaceAtScreenPoint(Engine::Node& node, glm::vec2 pixel);
    /// The same with the node's rectangle known (null when it has none).
    static void PlaceAtScreenPoint(Engine::Node& node, Engine::UI::RectTransform* rect, glm::vec2 pixel);

    const Engine::Ref<Engine::Node>& Target() const { return _target; }
    bool IsFollowing() const { return _isActive; }
    /// The window rectangle of what shows of it where it stands: its parts that show (its children), or its whole
    /// rectangle when it has none; nothing when no part shows.
    std::optional<Engine::Rect> ShownScreenRect() const;
    /// The elements in the loaded scenes, shown or not, that follow `target` or a node under it.
    static std::vector<Engine::Ref<FollowingUIBase>> FollowingElementsOf(const Engine::Node& target);
    /// Whether it shows and follows `target` or a node under it; one hidden with its target does not show.
    bool ShowsOver(const Engine::Node& target) const;
    /// Hides every element that follows `target` or a node under it, and every one that comes to follow it later,
    /// until called again with false: nothing over a unit whose body is hidden shows before the body does. An element
    /// hidden so is neither drawn nor hit by a tap, as no button of it can be seen: it keeps its own activity, parts
    /// and buttons meanwhile, and shows again just what it holds by then.
    static void SetHiddenWithTarget(Engine::Node& target, bool hidden);

protected:
    FollowingUIBase() = default;
    ~FollowingUIBase() override;

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void ApplySortOrder();
    /// Switches following alone, leaving the object's activity to the kind.
    void SetFollowing(bool following);
    /// For world buttons: a press that went down this frame inside `rect` counts as consumed for three frames.
    static void ConsumePressInside(const Engine::UI::RectTransform* rect);
    /// A cost or price: white when it can be paid, in the not-enough colour otherwise.
    static void SetAffordableText(Engine::UI::Label* label, const std::string& text, bool isAffordable);
    /// Switches an optional part, only when its state differs.
    static void SetActiveIfSet(const Engine::Ref<Engine::Node>& node, bool active);
    /// Whether an optional focus-only part exists and shows.
    static bool FocusShown(const Engine::Ref<Engine::Node>& node);
    /// Whether it is hidden with what it follows (see `SetHiddenWithTarget`).
    bool IsHiddenWithTarget() const { return _hiddenWithTarget; }

    glm::vec3 _offset { 0, 1, 0 };
    int _sortOrder = 0;
    /// Set by a kind whose element must stay readable while its target stands past the window's side (an HP bar over
    /// an enemy where the road comes in from beyond the view): it is moved sideways until it lies wholly inside.
    bool _keepOnScreen = false;

private:
    Engine::Ref<Engine::Node> _target;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    Engine::Ref<Engine::Camera> _mainCamera;
    bool _isActive = false;
    Engine::Ref<Engine::UI::Canvas> _canvas;
    glm::vec3 _lastWorldPos { 0 };
    glm::vec3 _lastCamPos { 0 };
    glm::quat _lastCamRot { 1, 0, 0, 0 };
    /// The camera's world version when `_lastCamRot` was read.
    uint64_t _lastCamVersion = 0;
    float _lastCamSize = 0;
    int _lastScreenWidth = 0;
    int _lastScreenHeight = 0;
    bool _hasCachedState = false;
    /// cache: the parts shown when an element below its target was last placed by the HUD (see `ShownParts`)
    uint32_t _lastShownParts = 0;
    /// Where the memory of the element placed after this one in the last late frame lay: its target's handle and
    /// node, its rectangle's handle and rectangle, and its node. Only asked for ahead, never read: an element gone
    /// since costs a wasted fetch.
    std::array<const void*, 5> _nextMemory {};
    /// Made the first time its target is hidden; enabled while it is.
    Engine::Ref<Engine::UI::CanvasGroup> _hidingGroup;
    bool _hiddenWithTarget = false;

    /// Starts following: back into the late updates, which an element that does not follow leaves.
    void Follow();
    /// Hides or shows it as the hiding of what it follows says, through a group of its own that fades the whole
    /// element out and lets taps through it, which leaves what a kind switches to the kind.
    void FollowTargetHiding();
    /// Whether what shows of the element, its pivot at `pixel`, would reach under a rectangle of the HUD marked to keep
    /// clear of.
    bool ReachesUnderTheHud(glm::vec2 pixel) const;
    /// Which of the element's parts (its children) show, a bit each in sibling order.
    uint32_t ShownParts() const;
    /// `pixel` moved sideways so that the element, its pivot there, lies inside the view's columns of the window.
    glm::vec2 KeptOnScreen(glm::vec2 pixel, const Engine::ScreenLayout& screen) const;
    void NoteNext(const FollowingUIBase& next);
    /// Asks memory for what the next element's placement reads, so that its waits overlap this one's work.
    void AskForNext() const;
};

} // namespace Morvane::Template

/*
 * Turns the frame's pointer, wheel and text input into calls on components' handler interfaces,
 * and answers which graphics lie under a point. Process hands each pointer sample to HandleDown,
 * HandleMove or HandleUp, which raycast the root canvases, update the hover and call handlers
 * found at or above the front hit. Press, hover, selection and the frame's press hits share one
 * static state, so there is one press at a time. Process has to run before the world asks about
 * this frame's presses. Tap and Drag inject samples through Input and call no handler themselves.
 */
#include "engine/ui/EventSystem.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/scene/InstanceMark.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Engine::UI {
namespace {

// The three handlers are looked up once, at the down, and kept for the whole press, so a pointer
// that slides off a button still sends its up to that button. `last` is the previous sample's
// position, from which the next delta is taken.
struct Press {
    Ref<Node> node;
    Ref<Component> down, click, drag;
    glm::vec2 pressPosition { 0, 0 }, last { 0, 0 };
    bool dragging = false;
    bool active = false;
};

struct PressHits {
    glm::vec2 position { 0, 0 };
    std::vector<UiRaycastHit> hits;
};

struct EventState {
    // Below 0 until Install has registered Process.
    int systemId = -1;
    Press press;
    // The nodes of all hits, front first, covered ones included.
    std::vector<Ref<Node>> hovered;
    // Components with an enter or exit handler at or above the front hit; the next hover update
    // compares against them.
    std::vector<Ref<Component>> entered;
    Ref<Component> selected;
    // Set by each down, so with two downs in one frame the later one decides.
    bool downOverWorld = false;
    /// This frame's presses and what each met as it was dispatched, for the world's handlers that come after.
    std::vector<PressHits> presses;
};

EventState& S()
{
    static EventState state;
    return state;
}

// Climbs from `from` to the root and takes the first match in component order on the nearest node.
// Inactive nodes and disabled components are passed over, and the climb goes on above them. Empty
// when `from` is empty or nothing matches.
template <typename Handler> Ref<Component> FindHandler(const Ref<Node>& from)
{
    for (Node* node = from.TryGet(); node; node = node->Parent().TryGet()) {
        if (!node->IsActiveInHierarchy())
            continue;
        for (size_t i = 0; i < node->ComponentCount(); ++i) {
            const Ref<Component> component = node->ComponentAt(i);
            if (component && component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.Get()))
                return component;
        }
    }
    return {};
}

// Does nothing when the target is empty, gone or not a `Handler`, so callers pass lookups on
// unchecked. Whether the component is still enabled is not asked again: one disabled during a
// press still gets its up.
template <typename Handler, typename Call> void Send(const Ref<Component>& target, Call&& call)
{
    Component* component = target.TryGet();
    if (!component)
        return;
    auto* handler = dynamic_cast<Handler*>(component);
    if (!handler)
        return;
    // Held through the call, since a handler may destroy its own node.
    const Owned<Component> keep(component);
    RunGuarded("UI event", [&] { call(*handler); });
}

// Looks at the front hit alone: true when `node` is that hit's node or a parent of it. A label
// inside a button counts as the button; a popup in front of the button does not.
bool Contains(const std::vector<UiRaycastHit>& hits, const Node* node)
{
    if (hits.empty() || !node)
        return false;
    for (const Node* n = hits.front().node.TryGet(); n; n = n->Parent().TryGet())
        if (n == node)
            return true;
    return false;
}

PointerEvent MakeEvent(const Press& press, glm::vec2 position)
{
    PointerEvent event;
    event.position = position;
    event.delta = position - press.last;
    event.pressPosition = press.pressPosition;
    event.pressed = press.node;
    event.dragging = press.dragging;
    return event;
}

// Enter and exit follow the front hit and its parents, so moving from a button's label to its
// background leaves the button entered. Exits are sent before enters.
void UpdateHover(const std::vector<UiRaycastHit>& hits, glm::vec2 position)
{
    EventState& state = S();
    state.hovered.clear();
    for (const UiRaycastHit& hit : hits)
        state.hovered.push_back(hit.node);
    std::vector<Ref<Component>> now;
    if (!hits.empty())
        for (Node* node = hits.front().node.TryGet(); node; node = node->Parent().TryGet())
            for (size_t i = 0; i < node->ComponentCount(); ++i) {
                const Ref<Component> component = node->ComponentAt(i);
                if (dynamic_cast<IPointerEnterHandler*>(component.Get())
                    || dynamic_cast<IPointerExitHandler*>(component.Get()))
                    now.push_back(component);
            }
    PointerEvent event = MakeEvent(state.press, position);
    const std::vector<Ref<Component>> before = state.entered;
    // Stored before any handler runs; the loops below use the local lists, which a handler that
    // changes the state cannot disturb.
    state.entered = now;
    for (const Ref<Component>& old : before)
        if (std::find(now.begin(), now.end(), old) == now.end())
            Send<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(event); });
    for (const Ref<Component>& added : now)
        if (std::find(before.begin(), before.end(), added) == before.end())
            Send<IPointerEnterHandler>(added, [&](IPointerEnterHandler& h) { h.OnPointerEnter(event); });
}

void Select(const Ref<Component>& component)
{
    EventState& state = S();
    if (component == state.selected)
        return;
    const Ref<Component> old = state.selected;
    // Set before the calls, so a handler that asks for the selection sees the new one. An empty
    // `component` clears it, which a press on anything without a select handler does.
    state.selected = component;
    Send<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    Send<ISelectHandler>(component, [](ISelectHandler& h) { h.OnSelect(); });
}

void HandleDown(glm::vec2 position)
{
    EventState& state = S();
    const auto hits = EventSystem::RaycastAll(position);
    // Comes before the press is replaced, so exit and enter events here still carry the earlier
    // press state.
    UpdateHover(hits, position);
    Press& press = state.press;
    press = Press();
    press.active = true;
    press.pressPosition = press.last = position;
    press.node = hits.empty() ? Ref<Node>() : hits.front().node;
    // One blocking hit anywhere in the stack is enough, even behind a label that does not block.
    bool blocked = false;
    for (const UiRaycastHit& hit : hits)
        blocked = blocked || hit.blocksWorld;
    state.downOverWorld = !blocked;
    // Recorded before OnPointerDown, whose handler may hide the very graphic that was hit.
    state.presses.push_back({ position, hits });
    press.down = FindHandler<IPointerDownHandler>(press.node);
    press.click = FindHandler<IPointerClickHandler>(press.node);
    press.drag = FindHandler<IDragHandler>(press.node);
    Select(FindHandler<ISelectHandler>(press.node));
    const PointerEvent event = MakeEvent(press, position);
    Send<IPointerDownHandler>(press.down, [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
}

void HandleMove(glm::vec2 position)
{
    EventState& state = S();
    Press& press = state.press;
    UpdateHover(EventSystem::RaycastAll(position), position);
    if (!press.active)
        return;
    // At scale 1 the threshold is 12: from (100, 100), a move to (112, 100) starts a drag, while
    // (108, 108), about 11.3 away, does not.
    if (!press.dragging && press.drag && glm::distance(position, press.pressPosition) >= EventSystem::DragThreshold()) {
        press.dragging = true;
        const PointerEvent begin = MakeEvent(press, position);
        // A drag taken by someone else (a scroll view around a button) ends the press without a click.
        if (press.drag != press.click) {
            // The up is sent now and the handle reset, so HandleUp sends no second one. This also
            // happens when the press has no click handler at all. When one component takes both
            // drag and click, it keeps its press and can still be clicked at the end.
            Send<IPointerUpHandler>(press.down, [&](IPointerUpHandler& h) { h.OnPointerUp(begin); });
            press.down.Reset();
            press.click.Reset();
        }
        Send<IDragHandler>(press.drag, [&](IDragHandler& h) { h.OnBeginDrag(begin); });
    }
    // Also runs for the sample that began the drag, so OnBeginDrag is followed at once by an
    // OnDrag with the same delta.
    if (press.dragging) {
        const PointerEvent event = MakeEvent(press, position);
        Send<IDragHandler>(press.drag, [&](IDragHandler& h) { h.OnDrag(event); });
    }
    // Last, because both events above measure their delta from the previous sample.
    press.last = position;
}

void HandleUp(glm::vec2 position)
{
    EventState& state = S();
    Press& press = state.press;
    if (!press.active)
        return;
    // Treats the release as a move first: a down and an up 50 pixels apart at scale 1, with no
    // move between, still begin a drag. The events below then have a delta of zero.
    HandleMove(position);
    // Taken anew, since the move's handlers may have changed what is shown.
    const auto hits = EventSystem::RaycastAll(position);
    const PointerEvent event = MakeEvent(press, position);
    Send<IPointerUpHandler>(press.down, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    // The order is up, click, end of drag. A click needs the release to land on the click
    // handler's node or something inside it.
    if (press.click && Contains(hits, &press.click->GetNode()))
        Send<IPointerClickHandler>(press.click, [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
    if (press.dragging)
        Send<IDragHandler>(press.drag, [&](IDragHandler& h) { h.OnEndDrag(event); });
    press = Press();
}

} // namespace

void EventSystem::Install()
{
    Input::Install();
    EventState& state = S();
    // A repeated call adds no second system, which would dispatch each sample twice.
    if (state.systemId < 0)
        state.systemId = FrameLoop::AddSystem(FramePhase::EarlyUpdate, -90, [] { Process(); });
}

std::vector<UiRaycastHit> EventSystem::RaycastAll(glm::vec2 screen)
{
    std::vector<UiRaycastHit> hits;
    RaycastAll(screen, hits);
    return hits;
}

// Replaces the contents of `results`, keeping its storage for reuse.
void EventSystem::RaycastAll(glm::vec2 screen, std::vector<UiRaycastHit>& results)
{
    results.clear();
    for (Canvas* canvas : Canvas::All()) {
        // A root's list also holds what its nested canvases draw, so walking those too would give
        // hits twice.
        if (!canvas->IsRootCanvas())
            continue;
        for (const Canvas::DrawnItem& item : canvas->DrawnItems()) {
            Graphic* graphic = item.graphic;
            if (!graphic || !graphic->Raycast(screen))
                continue;
            const Canvas* drawn = graphic->OwningCanvas();
            // The layer comes from the graphic's own canvas, which may sort separately, but
            // whether the hit blocks the world is the root's choice.
            results.push_back({ Ref<Graphic>(graphic), graphic->NodeRef(), Ref<Canvas>(canvas), canvas->BlocksWorld(),
                drawn ? drawn->DrawLayer() : canvas->DrawLayer(), graphic->Depth() });
        }
    }
    // Front first: higher layer, then later in draw order; equal ones keep their order. An insertion sort, since hits
    // are few and a reused list must not allocate.
    const auto inFront = [](const UiRaycastHit& x, const UiRaycastHit& y) {
        // For example, hits of layer and depth 1000/7, 1001/2 and 1000/9 end as 1001/2, 1000/9,
        // 1000/7.
        return x.layer != y.layer ? x.layer > y.layer : x.depth > y.depth;
    };
    for (size_t i = 1; i < results.size(); ++i)
        for (size_t j = i; j > 0 && inFront(results[j], results[j - 1]); --j)
            std::swap(results[j], results[j - 1]);
}

bool EventSystem::IsPointerOverUi(glm::vec2 screen)
{
    for (const UiRaycastHit& hit : RaycastAll(screen))
        if (hit.blocksWorld)
            return true;
    // A button that closes its popup on the down leaves nothing to hit now, yet that press was
    // over the UI. Exact comparison works for a caller passing the sample's own position.
    for (const PressHits& press : S().presses)
        if (press.position == screen)
            for (const UiRaycastHit& hit : press.hits)
                if (hit.blocksWorld)
                    return true;
    return false;
}

// Adds behind what `results` already holds, without clearing or sorting it.
void EventSystem::AppendPressHits(glm::vec2 screen, std::vector<UiRaycastHit>& results)
{
    for (const PressHits& press : S().presses)
        if (press.position == screen)
            results.insert(results.end(), press.hits.begin(), press.hits.end());
}

bool EventSystem::IsPointerOverUi()
{
    return IsPointerOverUi(Input::PointerPosition());
}

bool EventSystem::PointerDownThisFrame()
{
    return Input::PointerDownThisFrame() && S().downOverWorld;
}

const std::vector<Ref<Node>>& EventSystem::Hovered()
{
    return S().hovered;
}

Ref<Component> EventSystem::Selected()
{
    return S().selected;
}

// Null clears the selection; the old component is told either way.
void EventSystem::SetSelected(Component* component)
{
    Select(component ? Ref<Component>(component) : Ref<Component>());
}

glm::vec2 EventSystem::ScreenCenter(const Node& node)
{
    // A node with a rectangle gives its centre in the window. Others go through the main camera,
    // or, without one, have their world position taken as pixels.
    if (const Ref<RectTransform> rect = node.GetComponent<RectTransform>())
        return rect->ScreenRect().Center();
    const glm::vec3 p = node.Position();
    // A world object shows where the main camera puts it.
    if (const Camera* camera = Camera::Main())
        return camera->WorldToScreen({ p.x, p.y });
    return { p.x, p.y };
}

// Checks that a tap at the target's centre would reach it, and injects one only then; otherwise
// `reason` tells why not. `tapped` means the tap was injected, not that a handler took it.
TapResult EventSystem::Tap(const Node& target)
{
    TapResult result;
    if (!target.IsActiveInHierarchy()) {
        result.reason = "not active";
        return result;
    }
    Canvas::ForceUpdateCanvases();
    const glm::vec2 center = ScreenCenter(target);
    const ScreenLayout screen = Canvas::Screen();
    // The far edges are outside: in a window 1080 wide, x = 1079.5 passes and 1080 does not.
    if (center.x < 0 || center.y < 0 || center.x >= static_cast<float>(screen.windowWidth)
        || center.y >= static_cast<float>(screen.windowHeight)) {
        result.reason = "not on screen";
        return result;
    }
    const auto hits = RaycastAll(center);
    if (hits.empty()) {
        result.reason = "nothing there takes a tap";
        return result;
    }
    result.hit = hits.front().node;
    bool inside = false;
    for (const Node* n = hits.front().node.TryGet(); n && !inside; n = n->Parent().TryGet())
        inside = n == &target;
    if (!inside) {
        result.reason = "covered by " + (result.hit ? result.hit->Name() : std::string("?"));
        // Name what the cover belongs to as well, among its parents that are not also the target's: the outermost
        // template instance, such as the popup whose dimmer it is (popups share the layer they are opened on), by its
        // template's name; without one, the outermost of those parents.
        const Node* owner = nullptr;
        const Node* instance = nullptr;
        // Stops at the first parent shared with the target. With a cover Dimmer inside a marked
        // instance Shop, beside the target under one layer, the reason reads "covered by Dimmer
        // (in Shop)". When the cover is itself a parent of the target, no owner is found and
        // nothing is added.
        for (const Node* n = result.hit.TryGet(); n; n = n->Parent().TryGet()) {
            bool shared = false;
            for (const Node* t = &target; t && !shared; t = t->Parent().TryGet())
                shared = t == n;
            if (shared)
                break;
            owner = n;
            if (n->Name().ends_with(InstanceMark))
                instance = n;
        }
        if (instance)
            owner = instance;
        if (owner && owner != result.hit.TryGet()) {
            std::string name = owner->Name();
            if (owner == instance)
                name.resize(name.size() - InstanceMark.size());
            result.reason += " (in " + name + ")";
        }
        return result;
    }
    Input::InjectTap(center);
    result.tapped = true;
    return result;
}

// Lists nodes whose centre a tap would reach, canvas by canvas in the order they were enabled, and
// front to back within each. A node covered at its centre is left out even if its edges are free.
std::vector<Ref<Node>> EventSystem::Tappable()
{
    Canvas::ForceUpdateCanvases();
    std::vector<Ref<Node>> found;
    const auto reaches = [](const Node& target) {
        const auto hits = RaycastAll(ScreenCenter(target));
        for (const Node* n = hits.empty() ? nullptr : hits.front().node.TryGet(); n; n = n->Parent().TryGet())
            if (n == &target)
                return true;
        return false;
    };
    std::vector<const Node*> seen;
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->IsRootCanvas())
            continue;
        const auto& drawn = canvas->DrawnItems();
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            const Graphic* graphic = it->graphic;
            if (!graphic)
                continue;
            const Ref<Component> handler = FindHandler<IPointerClickHandler>(graphic->NodeRef());
            // A node that handles only the down counts as well, but a click handler, even one
            // further up, is preferred.
            const Ref<Component> press = handler ? handler : FindHandler<IPointerDownHandler>(graphic->NodeRef());
            if (!press || !graphic->RaycastTarget())
                continue;
            const Node& node = press->GetNode();
            if (std::find(seen.begin(), seen.end(), &node) != seen.end())
                continue;
            // Noted before the test, so a button with several graphics is raycast once, whether or
            // not it is reachable.
            seen.push_back(&node);
            if (reaches(node))
                found.push_back(press->NodeRef());
        }
    }
    return found;
}

// Unlike Tap, does not check what lies at the start: the down goes to whatever is in front there,
// and `tapped` says only that the samples were injected.
TapResult EventSystem::Drag(const Node& from, glm::vec2 to, int steps)
{
    TapResult result;
    if (!from.IsActiveInHierarchy()) {
        result.reason = "not active";
        return result;
    }
    Canvas::ForceUpdateCanvases();
    const glm::vec2 start = ScreenCenter(from);
    Input::InjectPointer(PointerPhase::Down, start);
    steps = std::max(1, steps);
    // Evenly spaced, ending at `to`: 300 pixels in 3 steps gives moves at 100, 200 and 300. A
    // count below 1 becomes one step.
    for (int i = 1; i <= steps; ++i)
        Input::InjectPointer(
            PointerPhase::Move, start + (to - start) * (static_cast<float>(i) / static_cast<float>(steps)));
    Input::InjectPointer(PointerPhase::Up, to);
    result.tapped = true;
    return result;
}

// In window pixels, growing with the screen's scale: 24 at scale 2.
float EventSystem::DragThreshold()
{
    return 12 * Canvas::Screen().scale;
}

void EventSystem::Process()
{
    EventState& state = S();
    // Cleared here rather than at the end, so the frame's later systems can still read them.
    state.downOverWorld = false;
    state.presses.clear();
    // Hits are found among the graphics the canvases drew last; what was shown or hidden since (a cover that an answer
    // raised earlier in this frame) counts before the frame's touches do.
    if (!Input::PointerSamples().empty())
        Canvas::ForceUpdateCanvases();
    for (const PointerSample& sample : Input::PointerSamples()) {
        switch (sample.phase) {
        case PointerPhase::Down:
            HandleDown(sample.position);
            break;
        case PointerPhase::Move:
            HandleMove(sample.position);
            break;
        case PointerPhase::Up:
            HandleUp(sample.position);
            break;
        }
    }
    if (const glm::vec2 wheel = Input::WheelDelta(); wheel != glm::vec2(0)) {
        // Goes to the nearest scroll handler at or above the front hit; one that lies behind it
        // gets nothing.
        const auto hits = RaycastAll(Input::PointerPosition());
        if (!hits.empty()) {
            PointerEvent event = MakeEvent(state.press, Input::PointerPosition());
            event.scroll = wheel;
            Send<IScrollHandler>(
                FindHandler<IScrollHandler>(hits.front().node), [&](IScrollHandler& h) { h.OnScroll(event); });
        }
    }
    // Comes after the pointer samples, so text follows a selection made by this frame's press. The
    // target is read once: all of the frame's text goes to it, even if a handler moves the
    // selection.
    if (!Input::TextEvents().empty())
        if (const Ref<Component> selected = state.selected)
            for (const TextEvent& text : Input::TextEvents())
                Send<ITextInputHandler>(selected, [&](ITextInputHandler& h) { h.OnTextEvent(text); });
}

// Forgets press, hover and selection without sending up, exit or deselect. The system id is kept,
// or the next Install would register Process again.
void EventSystem::Reset()
{
    EventState& state = S();
    const int id = state.systemId;
    state = EventState();
    state.systemId = id;
}

} // namespace Engine::UI

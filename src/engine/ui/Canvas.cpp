#include "engine/ui/Canvas.h"

#include "engine/base/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/HierarchyObserver.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace Engine::UI {

REGISTER_COMPONENT(Canvas);
[[maybe_unused]] static const bool canvasRect = ComponentRegistry::AddCompanion("Canvas", "RectTransform");

namespace {

struct CanvasState {
    std::vector<Canvas*> canvases;
    int systemId = -1;
    std::optional<ScreenLayout> screen;
    int layoutRuns = 0;
    int visualRuns = 0;
    int laidOutRects = 0;
};

CanvasState& S()
{
    static CanvasState state;
    return state;
}

Affine2 Inverse(const Affine2& m)
{
    const float det = m.a * m.d - m.b * m.c;
    if (det == 0)
        return {};
    const float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    return { ia, ib, ic, id, -(ia * m.tx + ic * m.ty), -(ib * m.tx + id * m.ty) };
}

/// More layout roots than this in one frame lay the whole canvas out instead: a screen being built.
constexpr size_t MaxLayoutRoots = 48;

// A node moved or switched on or off: what it and its parent's layout group arrange is laid out again, and the draw
// order is taken anew.
void ObserveHierarchy(Node& node)
{
    if (S().canvases.empty())
        return;
    const Ref<Canvas> canvas = node.GetComponentInParent<Canvas>(true);
    if (!canvas)
        return;
    if (Canvas* root = canvas->RootCanvas()) {
        root->MarkLayoutDirty(node);
        root->MarkVisualDirty();
    }
}

[[maybe_unused]] const bool observing = (SetHierarchyObserver(&ObserveHierarchy), true);

} // namespace

/// One layout of a root canvas, or of one rectangle's subtree in it: the active rectangles in hierarchy order, each
/// axis measured bottom-up and set top-down, then every node placed. A subtree's top takes its size from its parent's
/// rectangle as it stands.
class LayoutPass {
public:
    struct Entry {
        RectTransform* rect;
        int parent;
        LayoutGroup* group;
        ContentSizeFitter* fitter;
        std::vector<RectTransform*> laidOut;
        glm::vec2 before;
    };

    LayoutPass(Canvas& canvas, RectTransform* top)
        : _canvas(canvas)
        , _top(top)
    {
    }

    void Run()
    {
        Collect(_top ? _top->GetNode() : _canvas.GetNode(), -1);
        if (_entries.empty())
            return;
        S().laidOutRects += static_cast<int>(_entries.size());
        for (int axis = 0; axis < 2; ++axis) {
            Measure(axis);
            Set(axis);
        }
        for (size_t i = _top ? 0 : 1; i < _entries.size(); ++i)
            _entries[i].rect->Place();
        for (Entry& entry : _entries) {
            entry.rect->_sized = true;
            if (entry.before != entry.rect->_size)
                entry.rect->GetNode().NotifyRectSizeChanged();
        }
        // A whole layout rebuilds every graphic in the visual pass that follows; a part rebuilds its own.
        if (_top)
            for (Entry& entry : _entries) {
                const Node& node = entry.rect->GetNode();
                for (size_t c = 0; c < node.ComponentCount(); ++c)
                    if (auto* graphic = dynamic_cast<Graphic*>(node.ComponentAt(c).Get()))
                        _canvas.QueueGeometry(*graphic);
            }
    }

private:
    void Collect(Node& node, int parent)
    {
        if (!node.IsActiveInHierarchy())
            return;
        const Ref<RectTransform> rect = node.GetComponent<RectTransform>();
        if (!rect)
            return;
        const int index = static_cast<int>(_entries.size());
        Entry entry { rect.Get(), parent, nullptr, nullptr, {}, rect->_size };
        if (const Ref<LayoutGroup> group = node.GetComponent<LayoutGroup>(); group && group->IsEnabled())
            entry.group = group.Get();
        if (const Ref<ContentSizeFitter> fitter = node.GetComponent<ContentSizeFitter>(); fitter && fitter->IsEnabled())
            entry.fitter = fitter.Get();
        _entries.push_back(std::move(entry));
        for (size_t i = 0; i < node.ChildCount(); ++i) {
            const Ref<Node> child = node.Child(i);
            const size_t childIndex = _entries.size();
            Collect(*child, index);
            if (_entries.size() > childIndex && _entries[index].group && !LayoutIgnored(*child))
                _entries[index].laidOut.push_back(_entries[childIndex].rect);
        }
    }

    void Measure(int axis)
    {
        for (size_t i = _entries.size(); i-- > 0;) {
            Entry& entry = _entries[i];
            Node& node = entry.rect->GetNode();
            for (size_t c = 0; c < node.ComponentCount(); ++c) {
                Component* component = node.ComponentAt(c).Get();
                if (auto* element = dynamic_cast<ILayoutElement*>(component);
                    element && !dynamic_cast<LayoutGroup*>(component) && component->IsEnabled())
                    element->CalculateLayout(axis);
            }
            if (entry.group)
                entry.group->Calculate(axis, entry.laidOut);
        }
    }

    void Set(int axis)
    {
        for (size_t i = 0; i < _entries.size(); ++i) {
            Entry& entry = _entries[i];
            RectTransform& rect = *entry.rect;
            if (entry.parent < 0 && !_top) {
                // The root: an overlay canvas is as large as the screen it covers; other roots keep their size.
                if (i == 0 && _canvas.IsRootCanvas() && _canvas.Mode() == CanvasMode::Overlay)
                    rect._size[axis] = _canvas._placedFor.viewportWidth > 0
                        ? (axis == 0 ? _canvas._placedFor.viewportWidth : _canvas._placedFor.viewportHeight)
                            / _canvas.ScaleFactor()
                        : _canvas.ReferenceSize()[axis];
                else
                    rect._size[axis] = rect._sizeDelta[axis];
            } else {
                const Engine::Rect outer = entry.parent >= 0 ? Engine::Rect {} : _top->ParentRect();
                const float parentSize = entry.parent >= 0 ? _entries[entry.parent].rect->_size[axis]
                                                           : (axis == 0 ? outer.width : outer.height);
                const float span = rect._anchorMax[axis] - rect._anchorMin[axis];
                if (entry.fitter && entry.fitter->Fit(axis) != FitMode::Unconstrained) {
                    const Node& node = rect.GetNode();
                    const float wanted = entry.fitter->Fit(axis) == FitMode::MinSize ? LayoutMin(node, axis)
                                                                                     : LayoutPreferred(node, axis);
                    rect._sizeDelta[axis] = wanted - parentSize * span;
                }
                rect._size[axis] = std::max(0.0f, parentSize * span + rect._sizeDelta[axis]);
            }
            if (entry.group)
                entry.group->Arrange(axis, rect, entry.laidOut);
        }
    }

    Canvas& _canvas;
    RectTransform* _top;
    std::vector<Entry> _entries;
};

Ref<Canvas> Canvas::CreateOverlay(std::string name, int sortOrder, glm::vec2 referenceSize, Scene* scene)
{
    Scene& target = scene ? *scene : SceneManager::ActiveScene();
    const Ref<Node> node = target.CreateRoot(std::move(name));
    node->SetActive(false);
    RectTransform::Ensure(*node);
    const Ref<Canvas> canvas = node->AddComponent<Canvas>();
    canvas->_sortOrder = sortOrder;
    canvas->_referenceSize = referenceSize;
    node->SetActive(true);
    return canvas;
}

void Canvas::SetMode(CanvasMode mode)
{
    _mode = mode;
    _layoutDirty = true;
}

void Canvas::SetSortOrder(int order)
{
    _sortOrder = order;
    if (Canvas* root = RootCanvas())
        root->_visualDirty = true;
}

void Canvas::SetOverrideSorting(bool value)
{
    _overrideSorting = value;
    if (Canvas* root = RootCanvas())
        root->_visualDirty = true;
}

void Canvas::SetReferenceSize(glm::vec2 size)
{
    _referenceSize = size;
    _placedFor = {};
    _layoutDirty = true;
}

void Canvas::SetCameraLayer(int layer)
{
    _cameraLayer = layer;
    _visualDirty = true;
}

bool Canvas::IsRootCanvas() const
{
    const Ref<Node> parent = GetNode().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::RootCanvas()
{
    Canvas* root = this;
    for (Ref<Node> node = GetNode().Parent(); node; node = node->Parent())
        if (const Ref<Canvas> canvas = node->GetComponent<Canvas>())
            root = canvas.Get();
    return root;
}

int Canvas::DrawLayer() const
{
    if (_mode == CanvasMode::Camera)
        return _cameraLayer;
    return OverlayLayerBase + _sortOrder;
}

glm::vec2 Canvas::ScreenToWorld(glm::vec2 screen) const
{
    if (_mode == CanvasMode::Overlay)
        return screen;
    const glm::vec2 units = Screen().PixelToCanvas(screen);
    const Renderer* renderer = Renderer::Current();
    return renderer ? Inverse(renderer->LayerView(_cameraLayer)).Apply(units) : units;
}

glm::vec2 Canvas::WorldToScreen(glm::vec2 world) const
{
    if (_mode == CanvasMode::Overlay)
        return world;
    const Renderer* renderer = Renderer::Current();
    const glm::vec2 units = renderer ? renderer->LayerView(_cameraLayer).Apply(world) : world;
    return Screen().CanvasToPixel(units);
}

Rect Canvas::WorldToRendererUnits(const Rect& world) const
{
    const ScreenLayout screen = Screen();
    const auto toUnits = [&](glm::vec2 p) {
        if (_mode == CanvasMode::Overlay)
            return screen.PixelToCanvas(p);
        const Renderer* renderer = Renderer::Current();
        return renderer ? renderer->LayerView(_cameraLayer).Apply(p) : p;
    };
    const glm::vec2 a = toUnits({ world.Left(), world.Bottom() }), b = toUnits({ world.Right(), world.Top() });
    return Rect::FromEdges(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

const std::vector<Canvas*>& Canvas::All()
{
    return S().canvases;
}

ScreenLayout Canvas::Screen()
{
    if (const Renderer* renderer = Renderer::Current())
        return renderer->GetWindow().Layout();
    if (S().screen)
        return *S().screen;
    return ScreenLayout::ForWindow(1080, 1920);
}

void Canvas::SetScreen(const ScreenLayout& layout)
{
    S().screen = layout;
}

int Canvas::LayoutRuns()
{
    return S().layoutRuns;
}

int Canvas::VisualRuns()
{
    return S().visualRuns;
}

int Canvas::LaidOutRects()
{
    return S().laidOutRects;
}

void Canvas::MarkLayoutDirty(const Node& node)
{
    if (_layoutDirty)
        return;
    const Node* top = &node;
    const Node* const canvasNode = &GetNode();
    while (top != canvasNode) {
        const Node* parent = top->Parent().TryGet();
        if (!parent)
            break;
        const Ref<LayoutGroup> group = parent->GetComponent<LayoutGroup>();
        if (!group || !group->IsEnabled())
            break;
        top = parent;
    }
    if (top == canvasNode || _layoutRoots.size() >= MaxLayoutRoots) {
        _layoutDirty = true;
        return;
    }
    // A node without a rectangle is not laid out, nor is anything under it.
    const Ref<RectTransform> rect = top->GetComponent<RectTransform>();
    if (rect && !IsLayoutRoot(*top))
        _layoutRoots.push_back(rect);
}

bool Canvas::IsLayoutRoot(const Node& node) const
{
    return std::any_of(_layoutRoots.begin(), _layoutRoots.end(),
        [&](const Ref<RectTransform>& rect) { return rect && &rect->GetNode() == &node; });
}

bool Canvas::NeedsLayout(const RectTransform& rect) const
{
    const Node& node = rect.GetNode();
    if (!node.IsActiveInHierarchy())
        return false;
    const Node* const canvasNode = &GetNode();
    for (const Node* above = node.Parent().TryGet(); above; above = above->Parent().TryGet()) {
        if (!above->GetComponent<RectTransform>() || IsLayoutRoot(*above))
            return false;
        if (above == canvasNode)
            return true;
    }
    return false;
}

void Canvas::QueueGeometry(Graphic& graphic)
{
    if (graphic._geometryQueued)
        return;
    graphic._geometryQueued = true;
    _geometryQueue.emplace_back(&graphic);
}

void Canvas::OnCreate()
{
    RectTransform::Ensure(GetNode());
}

void Canvas::OnEnable()
{
    CanvasState& state = S();
    state.canvases.push_back(this);
    if (state.systemId < 0)
        state.systemId = FrameLoop::AddSystem(FramePhase::PostLateUpdate, 1000, [] { UpdateAll(); });
    EventSystem::Install();
    _layoutDirty = _visualDirty = true;
    _placedFor = {};
    if (Canvas* root = RootCanvas(); root != this) {
        root->MarkLayoutDirty(GetNode());
        root->_visualDirty = true;
    }
}

void Canvas::OnDisable()
{
    auto& list = S().canvases;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    _graphics.clear();
    // The node no longer takes room: only a layout group above has anything to arrange anew.
    if (GetNode().Parent())
        RectTransform::MarkLayoutDirty(GetNode());
}

void Canvas::OnDestroy()
{
    _graphics.clear();
}

void Canvas::ForceUpdateCanvases()
{
    for (Canvas* canvas : std::vector<Canvas*>(S().canvases))
        if (canvas->IsRootCanvas())
            canvas->UpdateRoot(false);
}

void Canvas::UpdateAll()
{
    ForceUpdateCanvases();
}

void Canvas::PlaceRoot(const ScreenLayout& screen)
{
    if (_mode != CanvasMode::Overlay) {
        _scaleFactor = 1;
        _placedFor = screen;
        return;
    }
    const float width = static_cast<float>(screen.viewportWidth), height = static_cast<float>(screen.viewportHeight);
    _scaleFactor = std::max(1e-6f, std::min(width / _referenceSize.x, height / _referenceSize.y));
    Node& node = GetNode();
    node.SetLocalScale({ _scaleFactor, _scaleFactor, 1 });
    node.SetLocalPosition({ static_cast<float>(screen.viewportX), static_cast<float>(screen.viewportY), 0 });
    const Ref<RectTransform> rect = RectTransform::Ensure(node);
    rect->_pivot = { 0, 0 };
    _placedFor = screen;
    _layoutDirty = true;
    ++_geometryEpoch;
}

void Canvas::UpdateRoot(bool force)
{
    const ScreenLayout screen = Screen();
    if (screen != _placedFor)
        PlaceRoot(screen);
    RunLayout(force);
    if (_visualDirty) {
        _visualDirty = false;
        ++S().visualRuns;
        RunVisual();
    }
    UpdateGeometries();
    UpdateClips();
}

void Canvas::RunLayout(bool force)
{
    // Marks made while laying out (a size-change callback) wait for the next update.
    if (_layoutDirty || force) {
        _layoutDirty = false;
        _visualDirty = true;
        ++_geometryEpoch;
        _layoutRoots.clear();
        ++S().layoutRuns;
        LayoutPass(*this, nullptr).Run();
        return;
    }
    if (_layoutRoots.empty())
        return;
    std::vector<Ref<RectTransform>> due;
    for (const Ref<RectTransform>& rect : _layoutRoots)
        if (rect && NeedsLayout(*rect))
            due.push_back(rect);
    _layoutRoots.clear();
    if (due.empty())
        return;
    ++S().layoutRuns;
    // A size-change callback of one pass may destroy the root of another.
    for (const Ref<RectTransform>& rect : due)
        if (RectTransform* top = rect.TryGet())
            LayoutPass(*this, top).Run();
}

void Canvas::UpdateGeometries()
{
    if (_geometryQueue.empty())
        return;
    std::vector<Ref<Graphic>> queue;
    queue.swap(_geometryQueue);
    for (const Ref<Graphic>& graphic : queue) {
        Graphic* queued = graphic.TryGet();
        if (!queued)
            continue;
        if (queued->IsActiveAndEnabled())
            queued->RefreshGeometry();
        else
            queued->_geometryQueued = false; // hidden: its enabling builds it, and later changes queue it again
    }
}

namespace {

struct VisualWalk {
    std::vector<Ref<Graphic>>* graphics;
    uint32_t epoch;
    int depth = 0;
    std::vector<int> layers;

    void Visit(Node& node, Canvas& layerCanvas, float alpha, bool blocks, bool interactable,
        std::vector<Ref<RectTransform>>& clips)
    {
        if (!node.IsActiveInHierarchy())
            return;
        Canvas* drawCanvas = &layerCanvas;
        for (size_t i = 0; i < node.ComponentCount(); ++i) {
            Component* component = node.ComponentAt(i).Get();
            if (!component->IsEnabled())
                continue;
            if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
                if (group->IgnoreParentGroups()) {
                    alpha = group->Alpha();
                    blocks = group->BlocksRaycasts();
                    interactable = group->Interactable();
                } else {
                    alpha *= group->Alpha();
                    blocks = blocks && group->BlocksRaycasts();
                    interactable = interactable && group->Interactable();
                }
            } else if (auto* nested = dynamic_cast<Canvas*>(component); nested && nested->OverrideSorting()) {
                drawCanvas = nested;
            }
        }
        if (std::find(layers.begin(), layers.end(), drawCanvas->DrawLayer()) == layers.end())
            layers.push_back(drawCanvas->DrawLayer());
        for (size_t i = 0; i < node.ComponentCount(); ++i) {
            Component* component = node.ComponentAt(i).Get();
            if (auto* graphic = dynamic_cast<Graphic*>(component); graphic && graphic->IsActiveAndEnabled()) {
                graphic->ApplyVisual(*drawCanvas, depth++, alpha, blocks, clips, epoch);
                graphics->emplace_back(graphic);
            } else if (auto* selectable = dynamic_cast<Selectable*>(component)) {
                selectable->SetGroupsAllow(interactable);
            } else if (auto* particles = dynamic_cast<ParticleEmitter*>(component)) {
                // Effects inside the UI sort with it, by hierarchy order.
                particles->SetLayer(drawCanvas->DrawLayer());
                particles->SetOrder(depth++);
            }
        }
        const Ref<RectMask> mask = node.GetComponent<RectMask>();
        const bool clipping = mask && mask->IsEnabled();
        if (clipping)
            clips.push_back(node.GetComponent<RectTransform>());
        for (size_t i = 0; i < node.ChildCount(); ++i)
            Visit(*node.Child(i), *drawCanvas, alpha, blocks, interactable, clips);
        if (clipping)
            clips.pop_back();
    }
};

} // namespace

void Canvas::RunVisual()
{
    _graphics.clear();
    std::vector<Ref<Graphic>> graphics;
    VisualWalk walk { &graphics, _geometryEpoch };
    std::vector<Ref<RectTransform>> clips;
    walk.Visit(GetNode(), *this, 1, true, true, clips);
    _graphics.reserve(graphics.size());
    for (const Ref<Graphic>& graphic : graphics)
        _graphics.push_back(graphic.Get());
    if (Renderer* renderer = Renderer::Current(); renderer && _mode == CanvasMode::Overlay) {
        const ScreenLayout screen = Screen();
        const Affine2 view = Affine2::Scale(glm::vec2(1 / screen.scale))
            * Affine2::Translation({ -static_cast<float>(screen.viewportX), -static_cast<float>(screen.viewportY) });
        for (int layer : walk.layers)
            renderer->SetLayerView(layer, view);
    }
}

void Canvas::UpdateClips()
{
    for (Graphic* graphic : _graphics)
        graphic->UpdateClip();
}

} // namespace Engine::UI

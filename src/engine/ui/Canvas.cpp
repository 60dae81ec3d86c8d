#include "engine/ui/Canvas.h"

#include "engine/base/CachedCast.h"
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
#include <cstring>

namespace Engine::UI {

REGISTER_COMPONENT(Canvas);
[[maybe_unused]] static const bool canvasRect = ComponentRegistry::AddCompanion("Canvas", "RectTransform");

namespace {

struct CanvasState {
    std::vector<Canvas*> canvases;
    // The enabled canvases that are roots, in `canvases`' order, as of `rootsAt` (see Canvas::TreeEpoch): an update
    // walks these alone, not the canvas of every bar over a unit.
    std::vector<Canvas*> roots;
    uint64_t rootsAt = 0;
    int systemId = -1;
    std::optional<ScreenLayout> screen;
    std::vector<Canvas*> updating; // reused by each update, which enabling or disabling a canvas may change
    int layoutRuns = 0;
    int visualRuns = 0;
    int laidOutRects = 0;
    int visitedGraphics = 0;
    int rebuiltGraphics = 0;
};

// How many canvases were made or destroyed: a plain count, so that canvases freed at exit may still count.
uint64_t g_canvasesMadeOrGone = 0;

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
constexpr size_t MaxLayoutRoots = 256;
/// Subtrees to place in the draw order one by one cost about what a whole visual pass costs once they pass a quarter
/// of what the canvas draws (each moves the list behind its place); more than that, and never fewer than this, take a
/// whole pass instead.
constexpr size_t MinVisualRoots = 64;
constexpr size_t DrawnItemsPerVisualRoot = 4;
/// Depths grow as subtrees are placed between whole passes; past these a whole pass numbers them afresh. A camera
/// canvas's depth sits under its sort order (see Graphic::SetDrawDepth).
constexpr int MaxDepth = 1 << 24;
constexpr int MaxCameraDepth = 99999;
/// A whole pass leaves up to this many free depths after each item, so that what is placed later (an HP bar shown in
/// the middle of the list) takes free depths instead of moving everything behind it up.
constexpr int MaxDepthGap = 16;

// A node moved or switched on or off: what it and its parent's layout group arrange is laid out again. A node switched
// on or moved takes its place in the draw order; one switched off has already left it.
void ObserveHierarchy(Node& node)
{
    if (S().canvases.empty() || Canvas::LeavesNoRoom(node))
        return;
    if (Canvas* root = Canvas::RootAbove(node)) {
        root->MarkArrived(node);
        root->MarkVisualDirty(node);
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
        // Passes nest when a size-change callback forces an update; each takes its own list, kept for the next.
        std::vector<std::vector<Entry>>& spare = Spare();
        if (!spare.empty()) {
            _entries = std::move(spare.back());
            spare.pop_back();
        }
        _entries.clear();
    }
    ~LayoutPass() { Spare().push_back(std::move(_entries)); }
    LayoutPass(const LayoutPass&) = delete;
    LayoutPass& operator=(const LayoutPass&) = delete;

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
        // A whole layout rebuilds every graphic in the visual pass that follows. A part rebuilds only the graphics
        // whose rectangle it sized anew, as nothing else it does changes what a graphic draws (a move places its
        // node); they are queued before the sizes are told, so that each is built once, in the update. A pooled
        // number switched on again at its old size keeps its picture.
        if (_top)
            for (Entry& entry : _entries) {
                if (entry.rect->_sized && entry.before == entry.rect->_size)
                    continue;
                const Node& node = entry.rect->GetNode();
                for (size_t c = 0; c < node.ComponentCount(); ++c)
                    if (auto* graphic = CachedCast<Graphic>(node.PeekComponent(c)))
                        _canvas.QueueGeometry(*graphic);
            }
        for (Entry& entry : _entries) {
            entry.rect->_sized = true;
            if (entry.before != entry.rect->_size)
                entry.rect->GetNode().NotifyRectSizeChanged();
        }
    }

private:
    static std::vector<std::vector<Entry>>& Spare()
    {
        static std::vector<std::vector<Entry>> spare;
        return spare;
    }

    void Collect(Node& node, int parent)
    {
        if (!node.IsActiveInHierarchy())
            return;
        const Ref<RectTransform> rect = node.GetComponent<RectTransform>();
        if (!rect)
            return;
        const int index = static_cast<int>(_entries.size());
        Entry entry { rect.Get(), parent, nullptr, nullptr, {}, rect->_size };
        if (HasEnabledLayoutGroup(node))
            entry.group = node.GetComponent<LayoutGroup>().Get();
        if (HasEnabledSizeFitter(node))
            entry.fitter = node.GetComponent<ContentSizeFitter>().Get();
        _entries.push_back(std::move(entry));
        for (size_t i = 0; node.ActiveChildCount() != 0 && i < node.ChildCount(); ++i) {
            Node* child = node.PeekChild(i);
            if (!child)
                continue;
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
                Component* component = node.PeekComponent(c);
                if (auto* element = CachedCast<ILayoutElement>(component);
                    element && !CachedCast<LayoutGroup>(component) && component->IsEnabled())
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
        root->MarkVisualDirty(GetNode());
}

void Canvas::SetOverrideSorting(bool value)
{
    _overrideSorting = value;
    if (Canvas* root = RootCanvas())
        root->MarkVisualDirty(GetNode());
}

void Canvas::SetCameraLayer(int layer)
{
    _cameraLayer = layer;
    if (Canvas* root = RootCanvas())
        root->MarkVisualDirty(GetNode());
}

uint64_t Canvas::TreeEpoch()
{
    // Both counts only grow, so their sum changes whenever either does; it starts above 0, the "never" of a canvas.
    return HierarchyMoves() + g_canvasesMadeOrGone + 1;
}

bool Canvas::IsRootCanvas() const
{
    // Whether a canvas lies under another depends on its node's ancestors and the canvases on them (enabled or not)
    // alone: the answer holds while no node with a canvas on or under it moved and no canvas came or went, and a canvas
    // above while it lives.
    const uint64_t epoch = TreeEpoch();
    if (_rootKnownAt == epoch && (_knownRoot || _enclosing.IsAlive()))
        return _knownRoot;
    const Node& node = GetNode();
    if (const Canvas* above = _enclosing.TryGet(); !above || !node.IsChildOf(above->GetNode())) {
        const Node* parent = node.PeekParent();
        _enclosing = parent ? parent->GetComponentInParent<Canvas>(true) : Ref<Canvas>();
    }
    // One that lay under a canvas which went has handed its graphics to that one: as a root it takes them back.
    if (_rootKnownAt != 0 && !_knownRoot && !_enclosing)
        _becameRoot = true;
    _rootKnownAt = epoch;
    _knownRoot = !_enclosing;
    return _knownRoot;
}

const std::vector<Canvas*>& Canvas::Roots()
{
    CanvasState& state = S();
    const uint64_t epoch = TreeEpoch();
    if (state.rootsAt != epoch) {
        for (Canvas* canvas : state.roots)
            canvas->_listedRoot = false;
        state.roots.clear();
        for (Canvas* canvas : state.canvases)
            if (canvas->IsRootCanvas()) {
                canvas->_listedRoot = true;
                state.roots.push_back(canvas);
            }
        state.rootsAt = epoch;
    }
    return state.roots;
}

Canvas* Canvas::RootCanvas()
{
    // Up from canvas to canvas, each remembering the one above it, to the one that has none.
    Canvas* root = this;
    while (!root->IsRootCanvas())
        root = root->_enclosing.TryGet();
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

int Canvas::VisitedGraphics()
{
    return S().visitedGraphics;
}

int Canvas::RebuiltGraphics()
{
    return S().rebuiltGraphics;
}

void Canvas::MarkLayoutDirty(const Node& node)
{
    if (_layoutDirty)
        return;
    if (LeavesNoRoom(node))
        return;
    const Node* top = node.IsActiveInHierarchy() ? &node : node.PeekParent();
    const Node* const canvasNode = &GetNode();
    while (top != canvasNode) {
        const Node* parent = top->PeekParent();
        if (!parent || !HasEnabledLayoutGroup(*parent))
            break;
        top = parent;
    }
    if (top == canvasNode || _layoutRoots.size() >= MaxLayoutRoots) {
        _layoutDirty = true;
        return;
    }
    // A node without a rectangle is not laid out, nor is anything under it.
    const Ref<RectTransform> rect = top->GetComponent<RectTransform>();
    if (!rect || rect->_layoutQueuedIn.TryGet() == this)
        return;
    rect->_layoutQueuedIn = Ref<Canvas>(this);
    _layoutRoots.push_back(rect);
}

Canvas* Canvas::RootAbove(const Node& node)
{
    // A node switched on again where it was (a pooled number) asks its graphic, which knows the root it drew on last,
    // rather than the components of every node above it.
    for (size_t i = 0; i < node.ComponentCount(); ++i)
        if (const auto* graphic = CachedCast<const Graphic>(node.PeekComponent(i)))
            if (Canvas* root = graphic->KnownRoot())
                return root;
    const Ref<Canvas> canvas = node.GetComponentInParent<Canvas>(true);
    return canvas ? canvas->RootCanvas() : nullptr;
}

void Canvas::MarkArrived(const Node& node)
{
    // A pooled number switched on again is such a leaf: a crowd of them spawned in one frame takes no layout pass
    // each. A whole layout to come lays it out anyway.
    RectTransform* rect = _layoutDirty ? nullptr : node.GetComponent<RectTransform>().TryGet();
    if (!rect || !rect->LayOutAlone())
        MarkLayoutDirty(node);
}

bool Canvas::MarkedByPendingChange(const Node& node)
{
    for (const Node* pending : PendingHierarchyChanges())
        if (pending == &node || node.IsChildOf(*pending))
            return true;
    return false;
}

bool Canvas::LeavesNoRoom(const Node& node)
{
    // Nothing inactive is laid out (switched on, it is laid out then); it only leaves room in a layout group right
    // above it.
    if (node.IsActiveInHierarchy())
        return false;
    const Node* parent = node.PeekParent();
    return !parent || !parent->IsActiveInHierarchy() || !HasEnabledLayoutGroup(*parent);
}

bool Canvas::NeedsLayout(const RectTransform& rect) const
{
    if (!rect.GetNode().IsActiveInHierarchy())
        return false;
    const Node* const canvasNode = &GetNode();
    for (const RectTransform* above = rect.ParentRectTransform(); above; above = above->ParentRectTransform()) {
        if (above->_layoutQueuedIn.TryGet() == this)
            return false;
        if (&above->GetNode() == canvasNode)
            return true;
    }
    return false;
}

void Canvas::MarkVisualDirty(const Node& node)
{
    // A node switched off has left the draw order already (see Graphic::OnDisable).
    if (_visualDirty || !node.IsActiveInHierarchy())
        return;
    if (&node == &GetNode()) {
        _visualDirty = true;
        return;
    }
    // Marking costs the same however many are queued: subtrees inside others and repeats are sorted out when placed.
    // Only the last mark is looked at, which is what a node switched on repeats (its graphics', then its own).
    if (const Node* last = _visualRoots.empty() ? nullptr : _visualRoots.back().TryGet()) {
        if (last == &node || node.IsChildOf(*last))
            return;
        if (last->IsChildOf(node)) {
            _visualRoots.back() = Ref<Node>(const_cast<Node*>(&node));
            return;
        }
    }
    if (_visualRoots.size() >= std::max(MinVisualRoots, _drawn.size() / DrawnItemsPerVisualRoot)) {
        _visualDirty = true;
        _visualRoots.clear();
        return;
    }
    _visualRoots.emplace_back(const_cast<Node*>(&node));
}

void Canvas::QueueGeometry(Graphic& graphic)
{
    if (graphic._geometryQueued)
        return;
    graphic._geometryQueued = true;
    _geometryQueue.emplace_back(&graphic);
}

// Whatever lies under a canvas's node lies under a canvas from the moment the canvas is on it, created or not, and
// may be a root again once it goes.
Canvas::Canvas()
{
    DependOnAncestry();
    ++g_canvasesMadeOrGone;
}

Canvas::~Canvas()
{
    ++g_canvasesMadeOrGone;
}

void Canvas::OnCreate()
{
    const Ref<RectTransform> rect = RectTransform::Ensure(GetNode());
    if (!rect->_ownCanvas)
        rect->_ownCanvas = Ref<Canvas>(this);
}

void Canvas::OnEnable()
{
    CanvasState& state = S();
    state.canvases.push_back(this);
    // Enabling a canvas changes no other's place in the tree: the list of roots, if current, takes this one alone.
    if (state.rootsAt == TreeEpoch() && IsRootCanvas()) {
        _listedRoot = true;
        state.roots.push_back(this);
    }
    if (state.systemId < 0)
        state.systemId = FrameLoop::AddSystem(FramePhase::PostLateUpdate, 1000, [] { UpdateAll(); });
    EventSystem::Install();
    _layoutDirty = _visualDirty = true;
    _placedFor = {};
    if (Canvas* root = RootCanvas(); root != this) {
        root->MarkLayoutDirty(GetNode());
        root->MarkVisualDirty(GetNode());
    }
}

void Canvas::OnDisable()
{
    auto& list = S().canvases;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    Unlist();
    ClearRootState();
    // The node no longer takes room: only a layout group above has anything to arrange anew. A nested canvas
    // switched off on an active node hands its graphics to the canvas above.
    if (GetNode().Parent()) {
        RectTransform::MarkLayoutDirty(GetNode());
        RectTransform::MarkVisualDirty(GetNode());
    }
}

void Canvas::OnDestroy()
{
    // Canvases under this node may be roots now.
    ++g_canvasesMadeOrGone;
    Unlist();
    ClearRootState();
}

void Canvas::Unlist()
{
    if (!_listedRoot)
        return;
    _listedRoot = false;
    std::erase(S().roots, this);
}

void Canvas::ClearRootState()
{
    _drawn.clear();
    _emptyItems = 0;
    _visualRoots.clear();
    for (const Ref<RectTransform>& rect : _layoutRoots)
        if (RectTransform* queued = rect.TryGet(); queued && queued->_layoutQueuedIn.TryGet() == this)
            queued->_layoutQueuedIn.Reset();
    _layoutRoots.clear();
}

void Canvas::ForceUpdateCanvases()
{
    UpdateRoots(false);
}

void Canvas::ForceLayoutCanvases()
{
    UpdateRoots(true);
}

void Canvas::UpdateRoots(bool layoutOnly)
{
    // Asked for while a node is being switched on (a component that reads sizes as it is enabled), the update lays
    // out what is on so far, as the marks its components left out would have had it.
    for (Node* pending : PendingHierarchyChanges())
        ObserveHierarchy(*pending);
    // Reused rather than copied, so that an update allocates nothing; a nested update takes a copy of its own.
    CanvasState& state = S();
    std::vector<Canvas*> nested;
    const bool outermost = state.updating.empty();
    std::vector<Canvas*>& canvases = outermost ? state.updating : nested;
    const std::vector<Canvas*>& roots = Roots();
    canvases.assign(roots.begin(), roots.end());
    for (Canvas* canvas : canvases)
        if (canvas->IsRootCanvas()) {
            if (layoutOnly)
                canvas->LayOutRoot(false);
            else
                canvas->UpdateRoot(false);
        }
    if (outermost)
        state.updating.clear();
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
    LayOutRoot(force);
    // Before any placement, so that what is placed takes the depths that graphics switched off left free.
    DropEmptyItems();
    if (_visualDirty) {
        _visualDirty = false;
        _visualRoots.clear();
        ++S().visualRuns;
        RunVisual();
    } else if (!_visualRoots.empty()) {
        ++S().visualRuns;
        RunPartialVisual();
    }
    UpdateGeometries();
    UpdateClips();
}

void Canvas::LayOutRoot(bool force)
{
    if (_becameRoot) {
        _becameRoot = false;
        _layoutDirty = _visualDirty = true;
    }
    const ScreenLayout screen = Screen();
    if (screen != _placedFor)
        PlaceRoot(screen);
    RunLayout(force);
}

void Canvas::RunLayout(bool force)
{
    // Marks made while laying out (a size-change callback) wait for the next update.
    if (_layoutDirty || force) {
        _layoutDirty = false;
        _visualDirty = true;
        ++_geometryEpoch;
        for (const Ref<RectTransform>& rect : _layoutRoots)
            if (RectTransform* queued = rect.TryGet(); queued && queued->_layoutQueuedIn.TryGet() == this)
                queued->_layoutQueuedIn.Reset();
        _layoutRoots.clear();
        ++S().layoutRuns;
        LayoutPass(*this, nullptr).Run();
        return;
    }
    if (_layoutRoots.empty())
        return;
    // Roots under other roots are laid out with them: decided before any mark is taken down.
    _layoutDue.clear();
    for (const Ref<RectTransform>& rect : _layoutRoots)
        if (rect && NeedsLayout(*rect))
            _layoutDue.push_back(rect);
    for (const Ref<RectTransform>& rect : _layoutRoots)
        if (RectTransform* queued = rect.TryGet(); queued && queued->_layoutQueuedIn.TryGet() == this)
            queued->_layoutQueuedIn.Reset();
    _layoutRoots.clear();
    if (_layoutDue.empty())
        return;
    ++S().layoutRuns;
    // A size-change callback of one pass may destroy the root of another, or force a nested update.
    std::vector<Ref<RectTransform>> due;
    due.swap(_layoutDue);
    for (const Ref<RectTransform>& rect : due)
        if (RectTransform* top = rect.TryGet())
            LayoutPass(*this, top).Run();
    due.clear();
    if (_layoutDue.empty())
        _layoutDue.swap(due);
}

void Canvas::UpdateGeometries()
{
    if (_geometryQueue.empty())
        return;
    std::vector<Ref<Graphic>> queue;
    queue.swap(_geometryWork);
    queue.swap(_geometryQueue);
    for (const Ref<Graphic>& graphic : queue)
        if (Graphic* queued = graphic.TryGet()) {
            // One switched off in the meantime is rebuilt when it is switched on (see Graphic::OnEnable).
            queued->_geometryQueued = false;
            if (queued->IsActiveAndEnabled()) {
                queued->RefreshGeometry();
                ++S().rebuiltGraphics;
            } else {
                queued->_geometryStale = true;
            }
        }
    queue.clear();
    if (_geometryWork.empty())
        _geometryWork.swap(queue);
}

namespace {

/// What a node hands down to its subtree in the visual pass.
struct Inherited {
    Canvas* drawCanvas;
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
};

} // namespace

/// The visual pass over a subtree of a root canvas: it gives each graphic and particle effect the next depth of the
/// draw order, in hierarchy order, and lists it.
class VisualWalk {
public:
    Canvas& root;
    std::vector<Canvas::DrawnItem>& items;
    std::vector<Ref<RectTransform>>& clips;
    uint32_t epoch;
    int depth;
    int step = 1; // from one item's depth to the next

    /// What the canvas group, nested canvas and mask on an active node change of what its own graphics and its subtree
    /// inherit; `clipping` tells whether its mask clips them. Most nodes (a damage number, the parts of a bar) have
    /// none of the three, and pooled ones are placed again and again: one known to have none hands down what it
    /// inherits as it is, without a look through its components.
    static Inherited Apply(const Node& node, Inherited state, bool& clipping)
    {
        static ComponentsAbsence plain;
        clipping = false;
        if (plain.Knows(node.ComponentsVersion()))
            return state;
        bool any = false, masked = false;
        for (size_t i = 0; i < node.ComponentCount(); ++i) {
            Component* component = node.PeekComponent(i);
            if (auto* group = CachedCast<CanvasGroup>(component)) {
                any = true;
                if (!group->IsEnabled())
                    continue;
                if (group->IgnoreParentGroups()) {
                    state.alpha = group->Alpha();
                    state.blocks = group->BlocksRaycasts();
                    state.interactable = group->Interactable();
                } else {
                    state.alpha *= group->Alpha();
                    state.blocks = state.blocks && group->BlocksRaycasts();
                    state.interactable = state.interactable && group->Interactable();
                }
            } else if (auto* nested = CachedCast<Canvas>(component)) {
                any = true;
                if (nested->IsEnabled() && nested->OverrideSorting())
                    state.drawCanvas = nested;
            } else if (auto* mask = CachedCast<RectMask>(component)) {
                any = true;
                // The first mask on the node decides, as a look-up of it finds that one.
                if (!masked)
                    clipping = mask->IsEnabled();
                masked = true;
            }
        }
        if (!any)
            plain.Remember(node.ComponentsVersion());
        return state;
    }

    void Visit(Node& node, Inherited above)
    {
        if (!node.IsActiveInHierarchy())
            return;
        bool clipping = false;
        const Inherited state = Apply(node, above, clipping);
        Canvas& drawCanvas = *state.drawCanvas;
        bool layerUsed = false;
        for (size_t i = 0; i < node.ComponentCount(); ++i) {
            Component* component = node.PeekComponent(i);
            if (auto* graphic = CachedCast<Graphic>(component); graphic && graphic->IsActiveAndEnabled()) {
                graphic->ApplyVisual(root, drawCanvas, depth, state.alpha, state.blocks, clips, epoch);
                root._anyClipped = root._anyClipped || !clips.empty();
                items.push_back({ graphic, {}, depth });
                depth += step;
                ++S().visitedGraphics;
            } else if (auto* selectable = CachedCast<Selectable>(component)) {
                selectable->SetGroupsAllow(state.interactable);
                continue;
            } else if (auto* particles = CachedCast<ParticleEmitter>(component)) {
                // Effects inside the UI sort with it, by hierarchy order.
                particles->SetLayer(drawCanvas.DrawLayer());
                particles->SetOrder(depth);
                items.push_back({ nullptr, Ref<ParticleEmitter>(particles), depth });
                depth += step;
            } else {
                continue;
            }
            if (!layerUsed) {
                layerUsed = true;
                root.UseLayer(drawCanvas.DrawLayer());
            }
        }
        if (clipping)
            clips.push_back(node.GetComponent<RectTransform>());
        // What is off draws nothing: a node none of whose children is on leaves their list unread.
        for (size_t i = 0; node.ActiveChildCount() != 0 && i < node.ChildCount(); ++i)
            if (Node* child = node.PeekChild(i))
                Visit(*child, state);
        if (clipping)
            clips.pop_back();
    }
};

namespace {

std::vector<Ref<RectTransform>>& ClipScratch()
{
    static std::vector<Ref<RectTransform>> clips;
    return clips;
}

// An item is a pointer, a handle (a pair of pointers that nothing points into) and a depth: the items after the
// place slide over as bytes, and the block's handles pass to the list the same way. Items placed in the middle of the
// battle's world canvas (an hp bar shown again) would otherwise move the thousand after them one by one.
void InsertDrawn(std::vector<Canvas::DrawnItem>& drawn, size_t first, std::vector<Canvas::DrawnItem>& block)
{
    static_assert(sizeof(Canvas::DrawnItem) == 4 * sizeof(void*));
    const size_t count = block.size();
    const size_t before = drawn.size();
    // The new items at the end hold no handle: overwritten as bytes, they have nothing to release.
    drawn.resize(before + count);
    Canvas::DrawnItem* const slots = drawn.data();
    std::memmove(static_cast<void*>(slots + first + count), static_cast<const void*>(slots + first),
        (before - first) * sizeof(Canvas::DrawnItem));
    std::memcpy(
        static_cast<void*>(slots + first), static_cast<const void*>(block.data()), count * sizeof(Canvas::DrawnItem));
    // The list holds the block's handles now: the block forgets them without releasing them.
    std::memset(static_cast<void*>(block.data()), 0, count * sizeof(Canvas::DrawnItem));
    block.clear();
}

// The same for items held back in depth order, merged into the list by depth from its end: what lies before the first
// of them stays where it is, and each stretch of the list between two places they go in moves once, as bytes.
void MergeDrawn(std::vector<Canvas::DrawnItem>& drawn, std::vector<Canvas::DrawnItem>& held)
{
    constexpr size_t Item = sizeof(Canvas::DrawnItem);
    const size_t count = held.size();
    size_t from = drawn.size(); // the items before it have not moved yet
    drawn.resize(from + count);
    Canvas::DrawnItem* const slots = drawn.data();
    const Canvas::DrawnItem* const items = held.data();
    size_t to = drawn.size(); // the slots from it on are filled
    for (size_t next = count; next > 0;) {
        const size_t at
            = static_cast<size_t>(std::upper_bound(slots, slots + from, items[next - 1].depth,
                                      [](int depth, const Canvas::DrawnItem& item) { return depth < item.depth; })
                - slots);
        std::memmove(
            static_cast<void*>(slots + to - (from - at)), static_cast<const void*>(slots + at), (from - at) * Item);
        to -= from - at;
        from = at;
        // Every held item drawn after the list's item before that place goes in there.
        size_t first = next - 1;
        while (first > 0 && (at == 0 || items[first - 1].depth > slots[at - 1].depth))
            --first;
        std::memcpy(static_cast<void*>(slots + to - (next - first)), static_cast<const void*>(items + first),
            (next - first) * Item);
        to -= next - first;
        next = first;
    }
    std::memset(static_cast<void*>(held.data()), 0, count * Item);
    held.clear();
}

std::vector<Canvas::DrawnItem>& BlockScratch()
{
    static std::vector<Canvas::DrawnItem> block;
    return block;
}

std::vector<const Node*>& ChainScratch()
{
    static std::vector<const Node*> chain;
    return chain;
}

/// What the nodes above the last subtree placed handed down to it, for the next one placed under the same parent in
/// the same partial pass: a crowd of damage numbers switched on in one frame lies under one folder, and each would
/// walk up to the canvas and down that chain again. A pass changes nothing above what it places; what changes there
/// between passes queues its subtree, which the next pass places with a memo of its own.
struct ChainMemo {
    const Canvas* canvas = nullptr;
    const Node* parent = nullptr;
    uint64_t pass = 0; // the partial pass it was taken in; 0 for none
    Inherited state { nullptr };
    std::vector<Ref<RectTransform>> clips;
};

ChainMemo& LastChain()
{
    static ChainMemo memo;
    return memo;
}

uint64_t& PartialPasses()
{
    static uint64_t passes = 0;
    return passes;
}

/// Where the last subtree placed in a draw order lay among its siblings: only a hint, checked before it is used.
struct SiblingHint {
    const Node* parent = nullptr;
    size_t index = 0;
};

SiblingHint& LastSibling()
{
    static SiblingHint hint;
    return hint;
}

/// The subtree placed last in a partial pass and the graphic that came last in it: the item before the next subtree
/// when that one lies right after it among its siblings, as each of a crowd of pooled copies switched on in one frame
/// does after the one before.
struct LastPlaced {
    const Canvas* canvas = nullptr;
    const Node* node = nullptr;
    uint64_t pass = 0; // the partial pass it was placed in
    Ref<Graphic> last; // false when its subtree ended with an effect or drew nothing
};

LastPlaced& LastPlacedSubtree()
{
    static LastPlaced placed;
    return placed;
}

/// The subtrees queued for one partial pass, by address, and whether each is placed yet.
struct QueuedRoot {
    const Node* node;
    bool placed;
    bool operator<(const QueuedRoot& other) const { return std::less<const Node*>()(node, other.node); }
};

std::vector<QueuedRoot>& QueuedScratch()
{
    static std::vector<QueuedRoot> queued;
    return queued;
}

/// Whether `node` is queued for the partial pass under way and not placed yet: what it lists is what it was before it
/// changed (a bar moved to the end of its folder lists its graphics where it was), and it takes its place when placed.
bool WaitsForPlacement(const Node& node)
{
    const std::vector<QueuedRoot>& queued = QueuedScratch();
    const auto at = std::lower_bound(queued.begin(), queued.end(), QueuedRoot { &node, false });
    return at != queued.end() && at->node == &node && !at->placed;
}

} // namespace

void Canvas::UseLayer(int layer)
{
    if (std::find(_layers.begin(), _layers.end(), layer) != _layers.end())
        return;
    _layers.push_back(layer);
    if (Renderer* renderer = Renderer::Current(); renderer && _mode == CanvasMode::Overlay) {
        const ScreenLayout screen = Screen();
        const Affine2 view = Affine2::Scale(glm::vec2(1 / screen.scale))
            * Affine2::Translation({ -static_cast<float>(screen.viewportX), -static_cast<float>(screen.viewportY) });
        renderer->SetLayerView(layer, view);
    }
}

void Canvas::RunVisual()
{
    // The gap after each item shrinks as the list grows, so that the last depth stays under the limit.
    const int limit = _mode == CanvasMode::Camera ? MaxCameraDepth : MaxDepth;
    const size_t expected = std::max(_drawn.size(), MinVisualRoots) + 1;
    const int step = static_cast<int>(
        std::clamp(static_cast<size_t>(limit) / (2 * expected), size_t { 1 }, static_cast<size_t>(MaxDepthGap)));
    for (const DrawnItem& item : _drawn)
        if (item.graphic)
            item.graphic->_listedIn.Reset();
    _drawn.clear();
    _emptyItems = 0;
    _layers.clear();
    _anyClipped = false;
    std::vector<Ref<RectTransform>>& clips = ClipScratch();
    clips.clear();
    VisualWalk walk { *this, _drawn, clips, _geometryEpoch, 0, step };
    walk.Visit(GetNode(), Inherited { this });
    clips.clear();
    // Far more items than before: numbered again without gaps.
    if (!_drawn.empty() && _drawn.back().depth > limit)
        for (size_t i = 0; i < _drawn.size(); ++i) {
            DrawnItem& item = _drawn[i];
            item.depth = static_cast<int>(i);
            if (item.graphic)
                item.graphic->SetDrawDepth(item.depth);
            else if (ParticleEmitter* particles = item.particles.TryGet())
                particles->SetOrder(item.depth);
        }
}

void Canvas::RunPartialVisual()
{
    ++PartialPasses();
    std::vector<Ref<Node>> roots;
    roots.swap(_visualRoots);
    // A subtree inside another queued one is placed with it, and one queued twice is placed once.
    std::vector<QueuedRoot>& queued = QueuedScratch();
    queued.clear();
    for (const Ref<Node>& root : roots)
        if (const Node* node = root.TryGet())
            queued.push_back({ node, false });
    std::sort(queued.begin(), queued.end());
    queued.erase(std::unique(queued.begin(), queued.end(),
                     [](const QueuedRoot& a, const QueuedRoot& b) { return a.node == b.node; }),
        queued.end());
    const auto find = [&](const Node* node) {
        const auto at = std::lower_bound(queued.begin(), queued.end(), QueuedRoot { node, false });
        return at != queued.end() && at->node == node ? &*at : nullptr;
    };
    const Node* const canvasNode = &GetNode();
    // The crowd of numbers and bars switched on in one frame lies under a few folders: a parent found with nothing
    // queued above it answers for the next subtree under it, as the queued set stays as it is through the pass.
    const Node* clearParent = nullptr;
    const auto insideAnother = [&](const Node& node) {
        const Node* const parent = node.PeekParent();
        if (parent && parent == clearParent)
            return false;
        for (const Node* above = parent; above && above != canvasNode; above = above->PeekParent())
            if (find(above))
                return true;
        clearParent = parent;
        return false;
    };
    for (const Ref<Node>& root : roots) {
        Node* node = root.TryGet();
        if (!node || !node->IsActiveInHierarchy())
            continue;
        QueuedRoot* entry = find(node);
        if (!entry || entry->placed || insideAnother(*node))
            continue;
        entry->placed = true;
        if (!PlaceInDrawOrder(*node)) {
            // Moved out of this canvas: it draws here no more.
            InsertHeld();
            node->Walk(false, [&](const Node& inner) {
                for (size_t i = 0; i < inner.ComponentCount(); ++i)
                    if (auto* graphic = CachedCast<Graphic>(inner.PeekComponent(i)))
                        RemoveDrawn(*graphic);
                return true;
            });
        }
        if (_visualDirty)
            break;
    }
    InsertHeld();
    queued.clear();
    roots.clear();
    if (_visualRoots.empty())
        _visualRoots.swap(roots);
    // A placement that found no room, or a change made while placing, waits for a whole pass.
    if (_visualDirty) {
        _visualDirty = false;
        _visualRoots.clear();
        RunVisual();
    }
}

bool Canvas::PlaceInDrawOrder(Node& node)
{
    // What the node inherits from the nodes above it, down from this canvas.
    std::vector<Ref<RectTransform>>& clips = ClipScratch();
    clips.clear();
    Inherited state { this };
    ChainMemo& memo = LastChain();
    if (const Node* parent = node.PeekParent();
        memo.pass == PartialPasses() && memo.canvas == this && memo.parent == parent && parent) {
        state = memo.state;
        clips.assign(memo.clips.begin(), memo.clips.end());
    } else {
        std::vector<const Node*>& chain = ChainScratch();
        chain.clear();
        const Node* const canvasNode = &GetNode();
        for (const Node* above = parent; above != canvasNode; above = above->PeekParent()) {
            if (!above)
                return false;
            chain.push_back(above);
        }
        chain.push_back(canvasNode);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            bool clipping = false;
            state = VisualWalk::Apply(**it, state, clipping);
            if (clipping)
                clips.push_back((*it)->GetComponent<RectTransform>());
        }
        memo.canvas = this;
        memo.parent = parent;
        memo.pass = PartialPasses();
        memo.state = state;
        memo.clips.assign(clips.begin(), clips.end());
    }

    // The subtree's old items leave the list first: it is placed whole again.
    bool listed = false;
    node.Walk(false, [&](const Node& inner) {
        for (size_t i = 0; i < inner.ComponentCount(); ++i) {
            Component* component = inner.PeekComponent(i);
            if (auto* graphic = CachedCast<Graphic>(component); graphic && graphic->_listedIn.TryGet() == this) {
                graphic->_listedIn.Reset();
                listed = true;
            } else if (auto* particles = CachedCast<ParticleEmitter>(component)) {
                if (const std::optional<size_t> at = FindParticles(*particles)) {
                    _drawn[*at].particles.Reset();
                    listed = true;
                }
            }
        }
        return true;
    });
    if (listed) {
        InsertHeld();
        std::erase_if(_drawn, [this](const DrawnItem& item) {
            return item.graphic ? item.graphic->_listedIn.TryGet() != this : !item.particles;
        });
        _emptyItems = 0;
    }

    const std::optional<int> before = DepthBefore(node);
    std::vector<DrawnItem>& block = BlockScratch();
    block.clear();
    VisualWalk walk { *this, block, clips, _geometryEpoch, before ? *before + 1 : 0 };
    walk.Visit(node, state);
    clips.clear();
    LastPlaced& placed = LastPlacedSubtree();
    placed.canvas = this;
    placed.node = &node;
    placed.pass = PartialPasses();
    placed.last = block.empty() ? Ref<Graphic>() : Ref<Graphic>(block.back().graphic);
    if (block.empty())
        return true;

    // In among the items held back by this pass, at its depth: the list takes them all in one move at the end (a bar
    // shown again in the middle of it and the numbers at its end move what lies behind them once, not once each).
    const auto byDepth = [](int depth, const DrawnItem& item) { return depth < item.depth; };
    const size_t heldAt = before
        ? static_cast<size_t>(std::upper_bound(_held.begin(), _held.end(), *before, byDepth) - _held.begin())
        : 0;
    bool particles = false;
    for (const DrawnItem& item : block)
        particles = particles || item.particles;
    const size_t heldEnd = heldAt + block.size();
    InsertDrawn(_held, heldAt, block);
    // What follows, in the list and among the held, moves up as far as it must to stay behind, now, so that every
    // depth holds while the items wait.
    int last = _held[heldEnd - 1].depth;
    size_t i = before
        ? static_cast<size_t>(std::upper_bound(_drawn.begin(), _drawn.end(), *before, byDepth) - _drawn.begin())
        : 0;
    for (size_t j = heldEnd;;) {
        const bool held = j < _held.size() && (i >= _drawn.size() || _held[j].depth < _drawn[i].depth);
        if (!held && i >= _drawn.size())
            break;
        DrawnItem& item = held ? _held[j++] : _drawn[i++];
        if (item.depth > last)
            break;
        item.depth = ++last;
        if (item.graphic)
            item.graphic->SetDrawDepth(item.depth);
        else if (ParticleEmitter* emitter = item.particles.TryGet())
            emitter->SetOrder(item.depth);
    }
    // Effects are looked up in the list itself: a subtree with one goes in at once.
    if (particles)
        InsertHeld();
    // Depths only grow between whole passes, which number them afresh.
    const int deepest = std::max(_drawn.empty() ? 0 : _drawn.back().depth, _held.empty() ? 0 : _held.back().depth);
    if (std::max(last, deepest) > (_mode == CanvasMode::Camera ? MaxCameraDepth : MaxDepth))
        _visualDirty = true;
    return true;
}

void Canvas::InsertHeld()
{
    if (!_held.empty())
        MergeDrawn(_drawn, _held);
}

std::optional<int> Canvas::DepthBefore(const Node& node) const
{
    const Node* const canvasNode = &GetNode();
    for (const Node* inner = &node; inner != canvasNode;) {
        const Node* parent = inner->PeekParent();
        if (!parent)
            return std::nullopt;
        // A pooled copy comes back as the last of its siblings, which may be a thousand, and a crowd of them spawned
        // in one frame lies in a row there, placed one after the other: the place after the one last found and the
        // last place are tried before the siblings are searched.
        const size_t count = parent->ChildCount();
        SiblingHint& hint = LastSibling();
        size_t index = count;
        if (hint.parent == parent && hint.index + 1 < count && parent->PeekChild(hint.index + 1) == inner)
            index = hint.index + 1;
        else if (count > 0 && parent->PeekChild(count - 1) == inner)
            index = count - 1;
        else
            index = inner->SiblingIndex();
        if (inner == &node) {
            hint = { parent, index };
            // Right after the subtree placed last in this pass, the item before is its last, at the depth it has now
            // (a placement since may have moved it up).
            const LastPlaced& placed = LastPlacedSubtree();
            if (const Graphic* last = placed.last.TryGet(); last && index > 0 && placed.pass == PartialPasses()
                && placed.canvas == this && last->_listedIn.TryGet() == this
                && parent->PeekChild(index - 1) == placed.node)
                return last->_depth;
        }
        for (size_t i = index; i-- > 0;)
            if (const Node* sibling = parent->PeekChild(i))
                if (const std::optional<int> depth = LastDepthIn(*sibling))
                    return depth;
        // A node draws before its children.
        if (const std::optional<int> depth = LastDepthOn(*parent))
            return depth;
        inner = parent;
    }
    return std::nullopt;
}

std::optional<int> Canvas::LastDepthIn(const Node& node) const
{
    if (!node.IsActiveInHierarchy() || WaitsForPlacement(node))
        return std::nullopt;
    for (size_t i = node.ActiveChildCount() != 0 ? node.ChildCount() : 0; i-- > 0;)
        if (const Node* child = node.PeekChild(i))
            if (const std::optional<int> depth = LastDepthIn(*child))
                return depth;
    return LastDepthOn(node);
}

std::optional<int> Canvas::LastDepthOn(const Node& node) const
{
    for (size_t i = node.ComponentCount(); i-- > 0;) {
        Component* component = node.PeekComponent(i);
        if (const auto* graphic = CachedCast<const Graphic>(component)) {
            if (graphic->_listedIn.TryGet() == this)
                return graphic->_depth;
        } else if (const auto* particles = CachedCast<const ParticleEmitter>(component)) {
            if (const std::optional<size_t> at = FindParticles(*particles))
                return _drawn[*at].depth;
        }
    }
    return std::nullopt;
}

std::optional<size_t> Canvas::FindDrawn(const Component& component, int depth) const
{
    const auto at = std::lower_bound(
        _drawn.begin(), _drawn.end(), depth, [](const DrawnItem& item, int wanted) { return item.depth < wanted; });
    if (at == _drawn.end() || at->depth != depth)
        return std::nullopt;
    const Component* drawn = at->graphic ? static_cast<const Component*>(at->graphic) : at->particles.TryGet();
    if (drawn != &component)
        return std::nullopt;
    return static_cast<size_t>(at - _drawn.begin());
}

std::optional<size_t> Canvas::FindParticles(const ParticleEmitter& particles) const
{
    // Effects inside the UI are few: a search through the list is enough.
    for (size_t i = 0; i < _drawn.size(); ++i)
        if (_drawn[i].particles.TryGet() == &particles)
            return i;
    return std::nullopt;
}

// The item stays in the list, empty, until the next update takes every empty one out in one pass: a crowd of numbers
// going at once moves the list behind them once, not once for each. Readers of the list skip an item without a graphic.
void Canvas::RemoveDrawn(Graphic& graphic)
{
    if (graphic._listedIn.TryGet() != this)
        return;
    graphic._listedIn.Reset();
    if (const std::optional<size_t> at = FindDrawn(graphic, graphic._depth)) {
        _drawn[*at].graphic = nullptr;
        ++_emptyItems;
    }
}

void Canvas::DropEmptyItems()
{
    if (_emptyItems == 0)
        return;
    _emptyItems = 0;
    std::erase_if(_drawn, [](const DrawnItem& item) { return !item.graphic && !item.particles.Identity(); });
}

void Canvas::UpdateClips()
{
    // Most canvases clip nothing (the battle's world canvas draws a thousand items): no walk of the list for them.
    if (!_anyClipped)
        return;
    for (const DrawnItem& item : _drawn)
        if (item.graphic && !item.graphic->_clips.empty())
            item.graphic->UpdateClip();
}

} // namespace Engine::UI

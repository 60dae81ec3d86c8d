#include "engine/ui/Graphic.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI {

REGISTER_COMPONENT(Image);
REGISTER_COMPONENT(RawImage);
REGISTER_COMPONENT(RectMask);
REGISTER_COMPONENT(InputBlocker);
REGISTER_COMPONENT(DimImage);
[[maybe_unused]] static const bool graphicCompanions = ComponentRegistry::AddCompanion("Image", "RectTransform")
    && ComponentRegistry::AddCompanion("RawImage", "RectTransform")
    && ComponentRegistry::AddCompanion("RectMask", "RectTransform")
    && ComponentRegistry::AddCompanion("InputBlocker", "RectTransform");

Graphic::Graphic() = default;

Canvas* Graphic::OwningCanvas() const
{
    return _canvas.TryGet();
}

RectTransform* Graphic::Rect() const
{
    // Read a few times for each rebuild, colour and hit of every graphic: held while it lives. A node has one
    // rectangle at most, and one destroyed, or taken away for another, turns the handle false.
    if (RectTransform* rect = _rect.TryGet())
        return rect;
    _rect = GetNode().GetComponent<RectTransform>();
    return _rect.TryGet();
}

void Graphic::SetColor(const Color& color)
{
    const bool tintOnly = color.r == _color.r && color.g == _color.g && color.b == _color.b;
    _color = color;
    RefreshColor();
    if (!tintOnly)
        ColorChanged();
}

void Graphic::RefreshColor()
{
    const Color color = DrawColor();
    // A graphic switched on is refreshed as it is enabled, placed and built, mostly in one frame and to the colour it
    // has: only a colour that differs from the sprite's is handed to the renderer's list.
    if (const Color drawn = color.WithAlpha(color.a * _groupAlpha); drawn != _drawn.GetColor())
        _drawn.SetColor(drawn);
    // Each change hands the renderer's list a new copy of what the sprite draws: a fade, which calls this every
    // frame, hands one, not two, while the graphic stays visible.
    if (const bool visible = color.a * _groupAlpha > 0 && _drawn.Frame() != nullptr; visible != _drawn.IsVisible())
        _drawn.SetVisible(visible);
}

Canvas* Graphic::KnownRoot() const
{
    // The root of the canvas it last drew on is the outermost canvas above it for as long as it lies under that
    // root's node: a graphic switched on again where it was (a pooled number) finds it without looking through the
    // components of every node above.
    Canvas* canvas = _canvas.TryGet();
    Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    if (!root)
        return nullptr;
    const Node& node = GetNode();
    return &node == &root->GetNode() || node.IsChildOf(root->GetNode()) ? root : nullptr;
}

void Graphic::MarkVisualDirty() const
{
    // A node switched off has left the draw order already.
    if (IsDestroyed() || !GetNode().IsActiveInHierarchy())
        return;
    if (Canvas* root = KnownRoot())
        root->MarkVisualDirty(GetNode());
    else
        RectTransform::MarkVisualDirty(GetNode());
}

void Graphic::MarkGeometryDirty()
{
    // Before its first visual pass it has no canvas yet, and that pass builds its geometry anyway.
    if (IsDestroyed())
        return;
    if (Canvas* canvas = _canvas.TryGet())
        if (Canvas* root = canvas->RootCanvas())
            root->QueueGeometry(*this);
}

void Graphic::RefreshGeometry()
{
    _geometryQueued = false;
    _geometryStale = false;
    UpdateGeometry();
    RefreshColor();
}

void Graphic::MarkLayoutDirty() const
{
    if (IsDestroyed() || Canvas::LeavesNoRoom(GetNode()))
        return;
    if (Canvas* root = KnownRoot())
        root->MarkLayoutDirty(GetNode());
    else
        RectTransform::MarkLayoutDirty(GetNode());
}

void Graphic::OnEnable()
{
    if (!Rect())
        _rect = RectTransform::Ensure(GetNode());
    // One placed before keeps its geometry: the layout and visual passes of its canvas rebuild what changed (a pooled
    // number switched on with a new text draws it once, not twice), and a rebuild that came due while it was off
    // waits in its canvas's queue.
    if (!_canvas)
        UpdateGeometry();
    else if (_geometryStale)
        MarkGeometryDirty();
    RefreshColor();
    if (Renderer* renderer = Renderer::Current()) {
        _drawn.PlaceBy(&GetNode());
        _drawn.Attach(*renderer);
    }
    // Switched on with its node, it is laid out and placed in the draw order with the node's subtree.
    if (Canvas::MarkedByPendingChange(GetNode()))
        return;
    MarkLayoutDirty();
    MarkVisualDirty();
}

void Graphic::OnDisable()
{
    _drawn.Detach();
    // Leaving the draw order moves nothing else in it. The canvas stays known, so that the graphic switched on again
    // in the same place keeps its geometry.
    if (Canvas* root = _listedIn.TryGet())
        root->RemoveDrawn(*this);
    MarkLayoutDirty();
}

void Graphic::OnRectSizeChanged()
{
    // One queued for a rebuild gets it at its canvas's update, before anything is drawn: built once, not twice.
    if (!_geometryQueued)
        UpdateGeometry();
}

void Graphic::UpdateGeometry()
{
    const RectTransform* rect = Rect();
    if (!rect)
        return;
    _drawn.SetSize(rect->Size());
    _drawn.SetPivot(rect->Pivot());
    _drawn.SetTransform(MeshTransform());
}

Affine2 Graphic::MeshTransform(const Affine2& placement) const
{
    const RectTransform* rect = Rect();
    if (!_mirroredX || !rect)
        return placement;
    const Engine::Rect box = rect->GetRect();
    return Affine2 { -1, 0, 0, 1, box.Left() + box.Right(), 0 } * placement;
}

void Graphic::SetMirroredX(bool mirrored)
{
    if (mirrored == _mirroredX)
        return;
    _mirroredX = mirrored;
    UpdateGeometry();
}

void Graphic::ApplyVisual(Canvas& root, Canvas& canvas, int depth, float groupAlpha, bool groupBlocks,
    const std::vector<Ref<RectTransform>>& clips, uint32_t geometryEpoch)
{
    if (Canvas* listed = _listedIn.TryGet(); listed && listed != &root)
        listed->RemoveDrawn(*this);
    _listedIn = Ref<Canvas>(&root);
    // The geometry depends on the canvas (its scale) and the rectangle, which layout and the setters look after; one
    // queued for a rebuild gets it after this pass.
    const bool rebuild = (_canvas.TryGet() != &canvas || _geometryEpoch != geometryEpoch) && !_geometryQueued;
    _canvas = Ref<Canvas>(&canvas);
    _geometryEpoch = geometryEpoch;
    _groupAlpha = groupAlpha;
    _groupBlocks = groupBlocks;
    _clips = clips;
    const int layer = canvas.DrawLayer();
    const bool relayered = _drawn.Layer() != layer;
    _drawn.SetLayer(layer);
    const bool reordered = SetOrderFor(depth) || relayered;
    if (rebuild) {
        _geometryStale = false;
        UpdateGeometry();
    } else if (reordered)
        DrawOrderChanged();
    RefreshColor();
    UpdateClip();
}

bool Graphic::SetOrderFor(int depth)
{
    _depth = depth;
    const Canvas* canvas = _canvas.TryGet();
    const int order = canvas && canvas->Mode() == CanvasMode::Camera ? canvas->SortOrder() * 100000 + depth : depth;
    if (_drawn.Order() == order)
        return false;
    _drawn.SetOrder(order);
    return true;
}

void Graphic::SetDrawDepth(int depth)
{
    if (SetOrderFor(depth))
        DrawOrderChanged();
}

void Graphic::UpdateClip()
{
    if (_clips.empty()) {
        _drawn.SetClip(std::nullopt);
        return;
    }
    const Canvas* canvas = _canvas.TryGet();
    std::optional<Engine::Rect> clip;
    for (const Ref<RectTransform>& mask : _clips) {
        const RectTransform* rect = mask.TryGet();
        if (!rect)
            continue;
        const auto corners = rect->WorldCorners();
        const Engine::Rect world
            = Engine::Rect::FromEdges(std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
        const Engine::Rect units = canvas ? canvas->WorldToRendererUnits(world) : world;
        clip = clip ? Intersect(*clip, units) : units;
    }
    _drawn.SetClip(clip);
}

Engine::Rect Graphic::RaycastRect() const
{
    const RectTransform* rect = Rect();
    if (!rect)
        return {};
    const Engine::Rect own = rect->GetRect();
    return Engine::Rect::FromEdges(own.Left() - _raycastPadding.left, own.Bottom() - _raycastPadding.bottom,
        own.Right() + _raycastPadding.right, own.Top() + _raycastPadding.top);
}

bool Graphic::Raycast(glm::vec2 screen) const
{
    if (!_raycastTarget || !IsActiveAndEnabled() || !_groupBlocks)
        return false;
    const RectTransform* rect = Rect();
    if (!rect)
        return false;
    if (const auto local = rect->ScreenToLocal(screen); !local || !RaycastRect().Contains(*local))
        return false;
    for (const Ref<RectTransform>& mask : _clips)
        if (const RectTransform* clip = mask.TryGet(); clip && !clip->ContainsScreenPoint(screen))
            return false;
    const Node& node = GetNode();
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        Component* component = node.PeekComponent(i);
        if (const auto* filter = dynamic_cast<const IRaycastFilter*>(component);
            filter && component->IsEnabled() && !filter->IsRaycastLocationValid(screen))
            return false;
    }
    return true;
}

void Image::OnCreate()
{
    Resolve();
    if (_nativeSize)
        SetNativeSize();
}

void Image::SetSprite(std::string key)
{
    if (key == _sprite && _frame)
        return;
    _sprite = std::move(key);
    Resolve();
    UpdateGeometry();
    RefreshColor();
    MarkLayoutDirty();
}

void Image::SetFrame(std::shared_ptr<const SpriteFrame> frame)
{
    _sprite = frame ? frame->key : std::string();
    _resolved = _sprite;
    _frame = std::move(frame);
    UpdateGeometry();
    RefreshColor();
    MarkLayoutDirty();
}

void Image::Resolve()
{
    if (_sprite.empty()) {
        _frame = nullptr;
        _resolved.clear();
        return;
    }
    if (_sprite == _resolved && _frame)
        return;
    if (SpriteAtlas* atlas = SpriteAtlas::Current()) {
        _frame = atlas->Find(_sprite);
        _resolved = _sprite;
    }
}

void Image::SetFillAmount(float amount)
{
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
    _drawn.SetFillAmount(_fillAmount);
}

void Image::SetFill(ImageFill fill, ImageFillOrigin origin, bool clockwise)
{
    _fillMethod = fill;
    _fillOrigin = origin;
    _fillClockwise = clockwise;
    UpdateGeometry();
}

void Image::SetNativeSize()
{
    Resolve();
    if (!_frame)
        return;
    if (const Ref<RectTransform> rect = RectTransform::Ensure(GetNode())) {
        rect->SetAnchors(rect->AnchorMin(), rect->AnchorMin());
        rect->SetSizeDelta(_frame->size);
    }
}

float Image::PreferredSize(int axis) const
{
    return _frame && !_frame->isFallback ? _frame->size[axis] : 0;
}

void Image::UpdateGeometry()
{
    Resolve();
    Graphic::UpdateGeometry();
    const Renderer* renderer = Renderer::Current();
    if (_frame)
        _drawn.SetFrame(_frame);
    else if (renderer)
        _drawn.SetFrame(renderer->WhiteFrame());
    else
        _drawn.SetFrame(nullptr);
    const bool sliced = _type == ImageType::Sliced || (_type == ImageType::Auto && _frame && !_frame->borders.IsZero());
    if (_type == ImageType::Filled) {
        _drawn.SetDrawMode(SpriteDrawMode::Filled);
        const FillMethod method = _fillMethod == ImageFill::Horizontal ? FillMethod::Horizontal
            : _fillMethod == ImageFill::Vertical                       ? FillMethod::Vertical
                                                                       : FillMethod::Radial360;
        _drawn.SetFill(method, static_cast<FillOrigin>(_fillOrigin), _fillAmount, _fillClockwise);
    } else {
        _drawn.SetDrawMode(sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Simple);
    }
}

void RawImage::OnCreate()
{
    if (_textureKey.empty() || _texture)
        return;
    if (SpriteAtlas* atlas = SpriteAtlas::Current())
        SetTexture(atlas->RasterizeAlone(_textureKey, TextureWrap::Repeat));
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture)
{
    _texture = std::move(texture);
    _frame = _texture ? SpriteFrame::WholeTexture(_texture) : nullptr;
    UpdateGeometry();
    RefreshColor();
}

void RawImage::SetUvRect(glm::vec4 rect)
{
    _uvRect = rect;
    UpdateGeometry();
}

void RawImage::UpdateGeometry()
{
    Graphic::UpdateGeometry();
    _drawn.SetFrame(_frame);
    _drawn.SetUvRect(Engine::Rect { _uvRect.x, _uvRect.y, _uvRect.z, _uvRect.w });
}

void RectMask::OnEnable()
{
    RectTransform::MarkVisualDirty(GetNode());
}

void RectMask::OnDisable()
{
    RectTransform::MarkVisualDirty(GetNode());
}

InputBlocker::InputBlocker()
{
    _color = Color::Clear();
}

void InputBlocker::OnCreate()
{
    if (_coverParent)
        RectTransform::Ensure(GetNode())->Stretch();
}

void InputBlocker::UpdateGeometry()
{
    Graphic::UpdateGeometry();
    // It has no sprite: a colour fills its rectangle plainly, which is how a popup's back is dimmed.
    const Renderer* renderer = Renderer::Current();
    _drawn.SetFrame(renderer ? renderer->WhiteFrame() : nullptr);
}

void InputBlocker::OnPointerClick(const PointerEvent&)
{
    _onTap.Invoke();
    _tapped.Raise();
}

DimImage::DimImage()
{
    // The graphic's own sprite has no frame and never draws; the mask draws in its place.
    _color = Color::White();
}

void DimImage::OnEnable()
{
    Graphic::OnEnable();
    if (Renderer* renderer = Renderer::Current())
        _mask.Attach(*renderer);
    UpdateGeometry();
}

void DimImage::OnDisable()
{
    _mask.Detach();
    Graphic::OnDisable();
}

void DimImage::UpdateGeometry()
{
    Graphic::UpdateGeometry();
    DrawOrderChanged();
}

void DimImage::DrawOrderChanged()
{
    _mask.SetLayer(_drawn.Layer());
    _mask.SetOrder(_drawn.Order());
}

} // namespace Engine::UI

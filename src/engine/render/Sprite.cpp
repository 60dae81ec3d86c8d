/*
 * Turns a sprite's look into textured quads for the batcher. Setters change the look and then
 * report it, through DrawList's refresh calls for colour or effects alone and through LookChanged
 * otherwise. Drawing multiplies the view, the node's placement and the sprite's own transform,
 * lays down the outline's copies first and then the shape itself, which becomes one quad, nine
 * slices or a radial fan. EmitPlain is a shorter path to the same picture for looks that pass
 * IsPlain, so those two and SpriteLook::Emit must change together.
 */
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLook.h"

#include "engine/render/Batcher.h"
#include "engine/render/DrawList.h"
#include "engine/render/NodePlacement.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {

constexpr float Pi = 3.14159265358979f;

/// Texture coordinates of a point of the rectangle, interpolated between the frame's corners.
struct UvMap {
    Rect rect;
    glm::vec2 topLeft, bottomRight;
    glm::vec2 operator()(glm::vec2 p) const
    {
        // A rectangle without width or height maps to its left or bottom edge instead of dividing
        // by zero.
        const float fx = rect.width > 0 ? (p.x - rect.x) / rect.width : 0;
        const float fy = rect.height > 0 ? (p.y - rect.y) / rect.height : 0;
        // Positions run upwards from the bottom edge, so v starts at the bottom corner's value and
        // moves towards the top's.
        return { topLeft.x + (bottomRight.x - topLeft.x) * fx, bottomRight.y + (topLeft.y - bottomRight.y) * fy };
    }
};

void WriteVertex(Vertex& vertex, glm::vec2 position, glm::vec2 uv, const uint8_t color[4], uint32_t material)
{
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.u = uv.x;
    vertex.v = uv.y;
    std::copy(color, color + 4, vertex.color);
    vertex.material = material;
}

const ColorEffects NoEffects;

/// The look's rectangle pushed by `offset`: an outline's copy, or none for the look itself.
Rect ShapeRect(const SpriteShape& shape, glm::vec2 offset)
{
    Rect rect = shape.LocalRect();
    rect.x += offset.x;
    rect.y += offset.y;
    return rect;
}

/// One quad over `rect`, its texture coordinates running from corner to corner. Inlined, so that a plain sprite's
/// corners stay in registers from the matrix to the vertices.
[[gnu::always_inline]] inline void EmitQuad(Batcher& batcher, const Affine2& matrix, const Rect& rect,
    glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, const Texture* texture, const uint8_t color[4],
    const ColorEffects& effects)
{
    // Lower left, lower right, upper right, upper left: the texture coordinates below follow the
    // same order, and so do the corners in EmitSliced.
    const glm::vec2 corners[4]
        = { matrix.Apply({ rect.Left(), rect.Bottom() }), matrix.Apply({ rect.Right(), rect.Bottom() }),
              matrix.Apply({ rect.Right(), rect.Top() }), matrix.Apply({ rect.Left(), rect.Top() }) };
    const glm::vec2 uvs[4]
        = { { uvTopLeft.x, uvBottomRight.y }, uvBottomRight, { uvBottomRight.x, uvTopLeft.y }, uvTopLeft };
    const auto span = batcher.Reserve(texture, effects, 1);
    for (int i = 0; i < 4; ++i)
        WriteVertex(span.vertices[i], corners[i], uvs[i], color, span.material);
}

/// The eight directions an outline's copies are pushed out along, made once.
const std::array<glm::vec2, 8>& OutlineDirections()
{
    static const std::array<glm::vec2, 8> directions = [] {
        std::array<glm::vec2, 8> made;
        for (int i = 0; i < 8; ++i) {
            const float angle = float(i) * Pi / 4;
            made[size_t(i)] = { std::cos(angle), std::sin(angle) };
        }
        return made;
    }();
    return directions;
}

} // namespace

// A size set on the sprite wins over the frame's. With neither, the size is zero and the rectangle
// has no area to draw.
glm::vec2 SpriteShape::Size() const
{
    if (size)
        return *size;
    return frame ? frame->size : glm::vec2 { 0, 0 };
}

glm::vec2 SpriteShape::Pivot() const
{
    if (pivot)
        return *pivot;
    return frame ? frame->pivot : glm::vec2 { 0.5f, 0.5f };
}

void Sprite::SetColor(const Color& color)
{
    _color = color;
    _look.alpha = color.a;
    Batcher::PackColor(_look.packedColor, _color, _look.additive);
    // Only the packed colour and alpha have changed, so this takes the narrow refresh in place of
    // LookChanged.
    DrawList::RefreshColor(*this, _look);
}

void Sprite::SetFill(FillMethod method, FillOrigin origin, float amount, bool clockwise)
{
    _look.fillMethod = method;
    _look.fillOrigin = origin;
    _look.fillClockwise = clockwise;
    // Stores the clamped amount and reports the look once for all four values, so it has to come
    // last.
    SetFillAmount(amount);
}

void Sprite::SetFillAmount(float amount)
{
    // NaN is caught first because clamp's comparisons are false for it and would let it through.
    _look.fillAmount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
    LookChanged();
}

void Sprite::SetPropertyBlock(const PropertyBlock& block)
{
    _properties = block;
    // The new block replaces whatever blend was still waiting to be written; left set, the flag
    // would make the next GetPropertyBlock overwrite the new block's blend with the old step.
    _blendBehind = false;
    ColorEffects effects;
    effects.flashBlend = std::clamp(block.GetFloat(ShaderProperties::HitEffectBlend(), 0), 0.0f, 1.0f);
    effects.flashColor = block.GetColor(ShaderProperties::HitEffectColor(), Color::White());
    effects.glow = std::clamp(block.GetFloat(ShaderProperties::OverlayGlow(), 0), 0.0f, 8.0f);
    // The block reads only the effects into the look: the renderer's copy takes them alone, and nothing when they
    // are the same to the bit.
    static_assert(sizeof(ColorEffects) == sizeof(Color) + 2 * sizeof(float), "compared as bytes: no padding");
    if (std::memcmp(&effects, &_look.effects, sizeof(ColorEffects)) == 0)
        return;
    _look.effects = effects;
    _look.hasEffects = !effects.IsNone();
    DrawList::RefreshEffects(*this, _look);
}

// Settles the blend that SetFlashBlend put off before copying the block out, which is why the
// block and the flag are mutable.
void Sprite::GetPropertyBlock(PropertyBlock& block) const
{
    if (_blendBehind) {
        _blendBehind = false;
        _properties.SetFloat(ShaderProperties::HitEffectBlend(), _steppedBlend);
    }
    block = _properties;
}

void Sprite::SetFlashBlend(float blend)
{
    // Drawing reads the effects alone; the block, on the heap, is written once someone asks for it.
    _steppedBlend = blend;
    _blendBehind = true;
    // A step that leaves the drawn blend as it was (held at the top, or off and off again) writes nothing more; the
    // others write the renderer's copy of the effects alone.
    const float drawn = std::clamp(blend, 0.0f, 1.0f);
    // Compared as bits, so a NaN equals itself here and is not sent again on each step.
    if (std::bit_cast<uint32_t>(drawn) == std::bit_cast<uint32_t>(_look.effects.flashBlend))
        return;
    _look.effects.flashBlend = drawn;
    _look.hasEffects = !_look.effects.IsNone();
    DrawList::RefreshEffects(*this, _look);
}

std::pair<glm::vec2, glm::vec2> SpriteLook::Uvs() const
{
    // The UV rectangle counts y upwards and the texture's v downwards, hence the flip: a rectangle
    // at (0, 0) of size 1 × 0.25 gives v from 0.75 at the top to 1 at the bottom. Without such a
    // rectangle the frame is read unchecked, so callers return early when it is null.
    if (hasUvRect)
        return { { uvRect->Left(), 1 - uvRect->Top() }, { uvRect->Right(), 1 - uvRect->Bottom() } };
    return { frame->uvTopLeft, frame->uvBottomRight };
}

Rect SpriteShape::LocalRect() const
{
    const glm::vec2 size = Size(), pivot = Pivot();
    // Puts the pivot at the local origin: a size of 100 × 200 with pivot (0.5, 0) spans x from -50
    // to 50 and y from 0 to 200.
    return { -pivot.x * size.x, -pivot.y * size.y, size.x, size.y };
}

Rect Sprite::Bounds() const
{
    // Uses the full rectangle: a partial fill does not shrink these bounds, nor does an outline
    // widen them.
    return TransformedBounds(_look.transform, _look.LocalRect());
}

void Sprite::Emit(Batcher& batcher) const
{
    _look.Emit(batcher, PlacedBy() ? NodePlacement(*PlacedBy()) : Affine2 {});
}

const SpriteLook* Sprite::Look() const
{
    return &_look;
}

bool SpriteLook::IsPlain() const
{
    // Made again from its offset, the transform must be the same to the bit: a negative zero would compose into
    // zeros of another sign in the vertices.
    const Affine2 translation = Affine2::Translation({ transform.tx, transform.ty });
    // These conditions mirror what EmitPlain leaves out: modes, effects, the outline, a UV
    // rectangle and any transform beyond an offset. A new feature of the look that changes its
    // drawing needs a condition here too.
    return mode == SpriteDrawMode::Simple && !hasEffects && !drawsOutline && !hasUvRect
        && std::memcmp(&transform, &translation, sizeof(Affine2)) == 0;
}

void SpriteShape::EmitPlain(Batcher& batcher, const Affine2& placement, glm::vec2 translation) const
{
    if (!frame)
        return;
    // As SpriteLook::Emit and EmitShape place and draw the look itself.
    const Affine2 placed = batcher.View() * placement;
    const Affine2 transform = Affine2::Translation(translation);
    const Affine2 matrix = transform == Affine2 {} ? placed : placed * transform;
    const Rect rect = ShapeRect(*this, { 0, 0 });
    if (rect.IsEmpty())
        return;
    EmitQuad(
        batcher, matrix, rect, frame->uvTopLeft, frame->uvBottomRight, frame->texture.get(), packedColor, NoEffects);
}

void SpriteLook::Emit(Batcher& batcher, const Affine2& placement) const
{
    if (!frame)
        return;
    // Most sprites are placed by their node alone: their own transform, the identity, would change nothing.
    const Affine2 placed = batcher.View() * placement;
    // The sprite's own transform applies first, then the node's placement, then the view; swapping
    // the factors would turn offsets into the wrong space.
    const Affine2 matrix = transform == Affine2 {} ? placed : placed * transform;
    if (drawsOutline) {
        // The copies carry the outline's colour in the effects and white in the vertices. Their
        // alpha is the outline's times the sprite's, so fading the sprite fades its outline: 0.5
        // of 0.5 draws at 0.25.
        const ColorEffects paint { outline->color, 1, 0 };
        uint8_t color[4];
        Batcher::PackColor(color, Color::White().WithAlpha(outline->color.a * alpha), additive);
        // Drawn before the shape, which then covers the middle of the eight copies and leaves
        // their rims showing.
        for (const glm::vec2 direction : OutlineDirections())
            EmitShape(batcher, matrix, direction * outline->width, color, paint);
    }
    EmitShape(batcher, matrix, { 0, 0 }, packedColor, hasEffects ? effects : NoEffects);
}

void SpriteLook::EmitShape(Batcher& batcher, const Affine2& matrix, glm::vec2 offset, const uint8_t color[4],
    const ColorEffects& effects) const
{
    Rect rect = ShapeRect(*this, offset);
    if (rect.IsEmpty())
        return;
    // Sliced looks leave here, so the fill settings have no effect on them.
    if (mode == SpriteDrawMode::Sliced) {
        EmitSliced(batcher, matrix, rect, color, effects);
        return;
    }
    auto [uvTopLeft, uvBottomRight] = Uvs();
    if (mode == SpriteDrawMode::Filled) {
        if (fillAmount <= 0)
            return;
        if (fillMethod == FillMethod::Radial360) {
            // A full circle is the whole rectangle, so an amount of 1 falls through to the single
            // quad below.
            if (fillAmount < 1) {
                EmitRadial(batcher, matrix, rect, color, effects);
                return;
            }
        } else {
            // Built from the whole rectangle before it is cut, so that a fill crops the picture
            // and does not squeeze it. With a width of 100 from x = 0, a quarter filled from the
            // right covers x 75 to 100 and takes the last quarter of the texture's width.
            const UvMap uv { rect, uvTopLeft, uvBottomRight };
            Rect filled = rect;
            if (fillMethod == FillMethod::Horizontal) {
                filled.width = rect.width * fillAmount;
                if (fillOrigin == FillOrigin::Right)
                    filled.x = rect.Right() - filled.width;
            } else {
                filled.height = rect.height * fillAmount;
                if (fillOrigin == FillOrigin::Top)
                    filled.y = rect.Top() - filled.height;
            }
            const glm::vec2 topLeft = uv({ filled.Left(), filled.Top() });
            const glm::vec2 bottomRight = uv({ filled.Right(), filled.Bottom() });
            uvTopLeft = topLeft;
            uvBottomRight = bottomRight;
            rect = filled;
        }
    }
    EmitQuad(batcher, matrix, rect, uvTopLeft, uvBottomRight, frame->texture.get(), color, effects);
}

void SpriteLook::EmitSliced(Batcher& batcher, const Affine2& matrix, const Rect& rect, const uint8_t color[4],
    const ColorEffects& effects) const
{
    const SpriteFrame& frame = *this->frame;
    SliceBorders borders = this->borders.value_or(frame.borders);
    // Borders that do not fit shrink together, as the corners would otherwise overlap.
    const float horizontal = borders.left + borders.right, vertical = borders.bottom + borders.top;
    // Left and right borders of 30 each on a width of 40 shrink by 40 / 60, to 20 each, and the
    // middle column gets no width. Each axis shrinks on its own.
    const float fitX = horizontal > rect.width ? rect.width / horizontal : 1;
    const float fitY = vertical > rect.height ? rect.height / vertical : 1;
    const auto [uvTopLeft, uvBottomRight] = Uvs();
    // Texture coordinates per unit of the frame, used to turn borders into texture distances. They
    // ignore the fit above, so a shrunken border still shows its whole strip of the texture.
    const float du = frame.size.x > 0 ? (uvBottomRight.x - uvTopLeft.x) / frame.size.x : 0;
    const float dv = frame.size.y > 0 ? (uvBottomRight.y - uvTopLeft.y) / frame.size.y : 0;
    const float xs[4]
        = { rect.Left(), rect.Left() + borders.left * fitX, rect.Right() - borders.right * fitX, rect.Right() };
    const float ys[4]
        = { rect.Bottom(), rect.Bottom() + borders.bottom * fitY, rect.Top() - borders.top * fitY, rect.Top() };
    const float us[4]
        = { uvTopLeft.x, uvTopLeft.x + borders.left * du, uvBottomRight.x - borders.right * du, uvBottomRight.x };
    // Listed from the bottom up like the ys, so that one row index serves both.
    const float vs[4]
        = { uvBottomRight.y, uvBottomRight.y - borders.bottom * dv, uvTopLeft.y + borders.top * dv, uvTopLeft.y };

    // Nine quads over a grid of four by four points.
    glm::vec2 positions[4][4];
    // The sixteen points are transformed once here, as neighbouring quads share them.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            positions[row][column] = matrix.Apply({ xs[column], ys[row] });
    }
    // The loops below write exactly 9 × 4 vertices; the count reserved and the loops must agree.
    // Columns or rows without width are still written, as empty quads.
    const auto span = batcher.Reserve(frame.texture.get(), effects, 9);
    Vertex* vertex = span.vertices;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int corners[4][2] = { { row, column }, { row, column + 1 }, { row + 1, column + 1 },
                { row + 1, column } };
            for (const auto& [r, c] : corners)
                WriteVertex(*vertex++, positions[r][c], { us[c], vs[r] }, color, span.material);
        }
    }
}

void SpriteLook::EmitRadial(Batcher& batcher, const Affine2& matrix, const Rect& rect, const uint8_t color[4],
    const ColorEffects& effects) const
{
    const glm::vec2 center = rect.Center();
    const float halfWidth = rect.width * 0.5f, halfHeight = rect.height * 0.5f;
    // Angles run counter-clockwise from the right with y up, and the fill starts at the middle of
    // the chosen side.
    float start = 0;
    switch (fillOrigin) {
    case FillOrigin::Bottom:
        start = -Pi / 2;
        break;
    case FillOrigin::Right:
        start = 0;
        break;
    case FillOrigin::Top:
        start = Pi / 2;
        break;
    case FillOrigin::Left:
        start = Pi;
        break;
    }
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = fillAmount * 2 * Pi;
    auto boundary = [&](float angle) {
        const glm::vec2 d { std::cos(angle), std::sin(angle) };
        const float tx = std::abs(d.x) > 1e-6f ? halfWidth / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? halfHeight / std::abs(d.y) : 1e30f;
        const float t = std::min(tx, ty);
        return glm::vec2 { center.x + d.x * t, center.y + d.y * t };
    };
    // Boundary points in sweep order: the start, the corners passed, the end.
    std::array<glm::vec2, 6> points;
    size_t count = 0;
    points[count++] = boundary(start);
    std::array<std::pair<float, glm::vec2>, 4> corners;
    const glm::vec2 cornerPoints[4] = { { rect.Right(), rect.Top() }, { rect.Left(), rect.Top() },
        { rect.Left(), rect.Bottom() }, { rect.Right(), rect.Bottom() } };
    for (int i = 0; i < 4; ++i) {
        // Taken from the real corner, as only a square has its corners at 45 degrees.
        const float angle = std::atan2(cornerPoints[i].y - center.y, cornerPoints[i].x - center.x);
        float distance = std::fmod((angle - start) * direction, 2 * Pi);
        // fmod keeps the sign of its first argument, so a corner at -π/2 is brought round to 3π/2
        // in the sweep.
        if (distance < 0)
            distance += 2 * Pi;
        corners[i] = { distance, cornerPoints[i] };
    }
    std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [distance, point] : corners) {
        // A corner lying on the start or at the end of the sweep is left out, as the boundary
        // points already stand there.
        if (distance > 1e-6f && distance < sweep)
            points[count++] = point;
    }
    points[count++] = boundary(start + direction * sweep);

    const auto [uvTopLeft, uvBottomRight] = Uvs();
    const UvMap uv { rect, uvTopLeft, uvBottomRight };
    // The fan's triangles two to a quad (centre and three points in turn); an odd last one repeats its end, which
    // leaves the quad's second triangle empty.
    const size_t triangles = count - 1;
    // Half a square, clockwise from the bottom, has four points: the start, the lower left and
    // upper left corners, and the end. That makes three triangles in two quads.
    const auto span = batcher.Reserve(frame->texture.get(), effects, uint32_t((triangles + 1) / 2));
    const glm::vec2 middle = matrix.Apply(center), middleUv = uv(center);
    Vertex* vertex = span.vertices;
    for (size_t first = 0; first < triangles; first += 2) {
        WriteVertex(*vertex++, middle, middleUv, color, span.material);
        for (size_t k = first; k < first + 3; ++k) {
            // In that example the second quad asks for points 2, 3 and 4, and the last becomes 3
            // again. Stepping by two makes each quad begin at the point where the one before
            // ended.
            const glm::vec2 point = points[std::min(k, count - 1)];
            WriteVertex(*vertex++, matrix.Apply(point), uv(point), color, span.material);
        }
    }
}

} // namespace Engine

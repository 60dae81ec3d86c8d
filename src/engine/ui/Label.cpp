#include "engine/ui/Label.h"

#include "engine/render/DynamicAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace Engine::UI {

REGISTER_COMPONENT(Label);
REGISTER_COMPONENT(CanvasGroup);
[[maybe_unused]] static const bool labelCompanions = ComponentRegistry::AddCompanion("Label", "RectTransform")
    && ComponentRegistry::AddCompanion("CanvasGroup", "RectTransform");

namespace {
std::string& DefaultLanguageText()
{
    static std::string language = "en";
    return language;
}

// Counts the changes of what every label shows at once (the default language, the text resolver), which settings
// kept from before such a change no longer match.
uint32_t& SharedTextEpoch()
{
    static uint32_t epoch = 0;
    return epoch;
}

Label::TextResolver& Resolver()
{
    static Label::TextResolver resolver;
    return resolver;
}

// Who set the resolver in use.
const void*& ResolverOwner()
{
    static const void* owner = nullptr;
    return owner;
}

/// The atlas frames of the rendered texts that labels show, so that labels showing one picture (a damage value that
/// many hits deal, a timer's digits) share its frame instead of each packing a copy. An entry lives while a label
/// holds its frame; the entries of frames let go are swept as the table grows.
class SharedTextFrames {
public:
    static std::shared_ptr<SpriteFrame> For(const std::shared_ptr<const RenderedText>& rendered)
    {
        auto& table = Table();
        if (const auto found = table.find(rendered.get()); found != table.end()) {
            // The same address may be a newer picture: only the very one the frame was made of is taken.
            if (found->second.text.lock() == rendered)
                if (std::shared_ptr<SpriteFrame> frame = found->second.frame.lock())
                    return frame;
            table.erase(found);
        }
        const Engine::Image& pixels = rendered->Pixels;
        if (pixels.width <= 0 || pixels.height <= 0)
            return nullptr;
        std::shared_ptr<SpriteFrame> frame = DynamicAtlas::MakeFrame(pixels, rendered->Scale);
        if (!frame)
            return nullptr;
        if (table.size() >= SweepAt()) {
            std::erase_if(table, [](const auto& entry) { return entry.second.frame.expired(); });
            SweepAt() = std::max(MinSweep, 2 * table.size());
        }
        table.insert_or_assign(rendered.get(), Entry { rendered, frame });
        return frame;
    }

private:
    static constexpr size_t MinSweep = 256;

    struct Entry {
        std::weak_ptr<const RenderedText> text;
        std::weak_ptr<SpriteFrame> frame;
    };

    static std::unordered_map<const RenderedText*, Entry>& Table()
    {
        static std::unordered_map<const RenderedText*, Entry> table;
        return table;
    }

    static size_t& SweepAt()
    {
        static size_t at = MinSweep;
        return at;
    }
};
} // namespace

Label::Label()
{
    _color = TextStyle::Plum();
    _raycastTarget = false;
}

void Label::SetDefaultLanguage(std::string code)
{
    DefaultLanguageText() = std::move(code);
    ++SharedTextEpoch();
    for (Canvas* canvas : Canvas::All())
        canvas->MarkLayoutDirty();
}

void Label::SetTextResolver(TextResolver resolver, const void* owner)
{
    Resolver() = std::move(resolver);
    ResolverOwner() = Resolver() ? owner : nullptr;
    ++SharedTextEpoch();
    for (Canvas* canvas : Canvas::All())
        canvas->MarkLayoutDirty();
}

void Label::ClearTextResolver(const void* owner)
{
    if (owner && ResolverOwner() == owner)
        SetTextResolver({});
}

std::string Label::ShownText() const
{
    if (_text.size() > 1 && _text.front() == '@' && Resolver())
        return Resolver()(std::string_view(_text).substr(1));
    return _text;
}

const std::string& Label::DefaultLanguage()
{
    return DefaultLanguageText();
}

bool Label::SizeFollowsText() const
{
    const Node& node = GetNode();
    if (HasEnabledSizeFitter(node))
        return true;
    const Node* parent = node.PeekParent();
    return parent && HasEnabledLayoutGroup(*parent);
}

bool Label::Changed(bool sizeMayChange)
{
    // What a label shows sizes nothing unless a size fitter on its node or a layout group right above it reads its
    // preferred size: a new text with neither (a counter, a timer, a damage number) rebuilds this label alone. Its
    // preferred size is measured again when next read.
    bool sized = false;
    if (sizeMayChange) {
        _preferredDue[0] = _preferredDue[1] = true;
        sized = SizeFollowsText();
        if (sized)
            MarkLayoutDirty();
    }
    _askedSettings.reset();
    MarkGeometryDirty();
    // A label that a layout sizes may get another rectangle first, and is drawn when it is rebuilt.
    _pictureDue = !sized;
    return sized;
}

void Label::PrepareShown()
{
    // The new picture of a label on show is drawn on the text engine's thread from now on, while the frame goes on,
    // and the canvas takes it when it rebuilds the label.
    _pictureDue = false;
    // A label stretched over a rectangle that no layout has sized yet (a button's, as it is built) waits for its
    // first layout: asked now, its picture was drawn at the default size, shrunk size after size, and never shown.
    if (const RectTransform* rect = Rect();
        !_text.empty() && IsActiveAndEnabled() && rect && rect->IsSizeKnown() && Renderer::Current()) {
        // Built in place and kept for the rebuild that draws the picture, which mostly comes in the same frame, with
        // the picture's key: a damage number builds its settings and its key once, not once as its text is set and
        // again as it is drawn.
        TextSettings& settings = _askedSettings.emplace();
        FillSettings(settings);
        _askedEpoch = SharedTextEpoch();
        _askedPicture = TextEngine::Instance().Prepare(settings, PictureScale());
    } else
        _askedSettings.reset();
}

bool Label::AskedSettingsHold(const RectTransform& rect) const
{
    // Every setter lets the kept settings go; what else they read is the rectangle and what all labels share, and
    // the picture's scale is the canvas's.
    return _askedSettings && _askedEpoch == SharedTextEpoch() && _askedSettings->Width == rect.Size().x
        && _askedSettings->Height == TextBoxHeight(rect.Size().y) && _askedPicture.Scale() == PictureScale();
}

float Label::TextBoxHeight(float rectHeight) const
{
    // Text at the top of a box that it need not fit runs down from its top whatever the box's height, and is drawn
    // without it, so that labels showing one text in boxes of other heights (damage numbers, list rows) share one
    // picture. A text shrunk to fit, or set in the middle or at the bottom, is placed in the box.
    return _shrink || _verticalAlign != TextVerticalAlign::Top ? rectHeight : 0;
}

void Label::SetText(std::string text)
{
    if (text == _text) {
        // The text it held after a new colour or outline (a pooled number shown again in another look) is a new
        // picture all the same, which starts now as a new text's does.
        if (_pictureDue)
            PrepareShown();
        return;
    }
    _text = std::move(text);
    if (!Changed(true))
        PrepareShown();
}

void Label::SetFontSize(float size)
{
    if (size == _size)
        return;
    _size = size;
    Changed(true);
}

void Label::SetWeight(FontWeight weight)
{
    _weight = weight;
    Changed(true);
}

void Label::SetOutline(float width, const Color& color)
{
    _outlineWidth = width;
    _outlineColor = color;
    Changed(false);
}

void Label::SetGradient(std::optional<Color> bottom)
{
    _gradientBottom = bottom;
    Changed(false);
}

void Label::SetAlignment(TextAlign align, TextVerticalAlign vertical)
{
    _align = align;
    _verticalAlign = vertical;
    Changed(false);
}

void Label::SetWrap(bool wrap)
{
    _wrap = wrap;
    Changed(true);
}

void Label::SetShrinkToFit(bool shrink, float minSize)
{
    _shrink = shrink;
    _minSize = minSize;
    Changed(true);
}

void Label::SetRichText(bool enabled)
{
    _richText = enabled;
    Changed(true);
}

void Label::SetMaxVisibleCharacters(int count)
{
    _maxVisibleCharacters = count;
    Changed(false);
}

void Label::SetLanguage(std::string code)
{
    _language = std::move(code);
    Changed(true);
}

std::string Label::FontAsset() const
{
    const auto weight = EnumName(_weight);
    std::string font
        = std::string(weight ? *weight : "Medium") + "/" + (_language.empty() ? DefaultLanguage() : _language);
    if (_font)
        font += "/" + _font->name;
    return font;
}

void Label::SetFont(std::shared_ptr<const Engine::FontAsset> font)
{
    if (font == _font)
        return;
    _font = std::move(font);
    Changed(true);
}

std::shared_ptr<const FontMaterial> Label::SharedMaterial() const
{
    if (_material)
        return _material;
    return _outlineWidth > 0 ? FontMaterial::Outlined() : FontMaterial::Plain();
}

void Label::SetSharedMaterial(std::shared_ptr<const FontMaterial> material)
{
    if (material == _material)
        return;
    _material = std::move(material);
    Changed(true);
}

TextSettings Label::Settings() const
{
    TextSettings settings;
    FillSettings(settings);
    return settings;
}

void Label::FillSettings(TextSettings& settings) const
{
    settings.Text = ShownText();
    settings.Style.Weight = _weight;
    settings.Style.Size = _size;
    settings.Style.Color = _color.WithAlpha(1);
    settings.Style.OutlineColor = _outlineColor;
    // A material set on the label scales its outline; without one the outline draws as authored.
    settings.Style.OutlineWidth = _material
        ? _outlineWidth * std::max(0.0f, _material->GetFloat(FontMaterial::OutlineWidth).value_or(0))
        : _outlineWidth;
    settings.Style.GradientBottom = _gradientBottom;
    settings.Style.Language = _language.empty() ? DefaultLanguage() : _language;
    if (_font)
        settings.Style.Families = _font->families;
    settings.RichText = _richText;
    if (const RectTransform* rect = Rect()) {
        settings.Width = rect->Size().x;
        settings.Height = TextBoxHeight(rect->Size().y);
    }
    settings.Wrap = _wrap;
    settings.ShrinkToFit = _shrink;
    settings.MinSize = _minSize;
    settings.Align = _align;
    settings.VerticalAlign = _verticalAlign;
    settings.MaxVisibleCharacters = _maxVisibleCharacters;
}

void Label::Warm() const
{
    if (const RectTransform* rect = Rect(); rect && rect->IsSizeKnown() && !_text.empty())
        TextEngine::Instance().Warm(Settings(), PictureScale());
}

void Label::WarmUnshown() const
{
    const RectTransform* rect = Rect();
    if (!rect || _text.empty())
        return;
    const glm::vec2 box = rect->ExpectedSize();
    TextSettings settings = Settings();
    settings.Width = box.x;
    settings.Height = TextBoxHeight(box.y);
    TextEngine::Instance().Warm(settings, PictureScale(), true);
}

std::shared_ptr<const TextLayoutInfo> Label::LayoutInfo() const
{
    TextSettings settings = Settings();
    if (const RectTransform* rect = Rect())
        settings.Height = rect->Size().y;
    return TextEngine::Instance().Layout(settings);
}

int Label::CharacterCount() const
{
    return LayoutInfo()->CharacterCount;
}

glm::vec2 Label::PreferredSizeWithin(float width) const
{
    TextSettings settings = Settings();
    settings.Width = width;
    settings.Height = 0;
    settings.ShrinkToFit = false;
    const auto info = TextEngine::Instance().Layout(settings);
    return { info->Width, info->Height };
}

void Label::CalculateLayout(int axis)
{
    // The width is taken now, as the layout set it; the text is measured when its size is read.
    if (axis == 1) {
        const RectTransform* rect = Rect();
        _preferredWithin = rect && _wrap ? rect->Size().x : 0;
    }
    _preferredDue[axis] = true;
}

float Label::PreferredSize(int axis) const
{
    if (_preferredDue[axis]) {
        _preferredDue[axis] = false;
        _preferred[axis] = _text.empty() ? 0
            : axis == 0                  ? PreferredSizeWithin(0).x
                                         : PreferredSizeWithin(_preferredWithin).y;
    }
    return _preferred[axis];
}

std::optional<std::string> Label::LinkAt(glm::vec2 screen) const
{
    const RectTransform* rect = Rect();
    if (!rect)
        return std::nullopt;
    const auto local = rect->ScreenToLocal(screen);
    if (!local)
        return std::nullopt;
    const Engine::Rect box = rect->GetRect();
    // Layout boxes count from the top-left corner, y down.
    return LayoutInfo()->LinkAt(local->x - box.Left(), box.Top() - local->y);
}

void Label::OnPointerClick(const PointerEvent& event)
{
    if (const auto link = LinkAt(event.position))
        _linkClicked.Raise(*link);
}

float Label::PictureScale() const
{
    // Rasterised at the canvas's pixels per unit, not the node's own scale, so a label that a tween scales is not
    // drawn again every frame.
    const Canvas* canvas = OwningCanvas();
    return std::clamp(canvas && canvas->Mode() == CanvasMode::Camera
            ? Canvas::Screen().scale
            : (canvas ? canvas->RootCanvas()->ScaleFactor() : Canvas::Screen().scale),
        0.25f, 4.0f);
}

void Label::UpdateGeometry()
{
    _pictureDue = false;
    const RectTransform* rect = Rect();
    Renderer* renderer = Renderer::Current();
    if (!rect || !renderer || _text.empty()) {
        _drawn.SetFrame(nullptr);
        _rendered = nullptr;
        _frame = nullptr;
        return;
    }
    // Switched on for the first time (a panel's first open), a label that no layout has sized yet would be drawn at
    // its size delta (a width of 0 or less when it is stretched over its box or a layout group sizes it) for a
    // picture nobody sees: its canvas lays it out in the same update, and the visual pass that then places it draws
    // it once, at its own size.
    if (!rect->IsLaidOut() && !OwningCanvas() && Canvas::RootAbove(GetNode()))
        return;
    std::shared_ptr<const RenderedText> rendered;
    if (AskedSettingsHold(*rect))
        rendered = TextEngine::Instance().Render(*_askedSettings, std::exchange(_askedPicture, {}));
    else
        rendered = TextEngine::Instance().Render(Settings(), PictureScale());
    _askedSettings.reset();
    if (rendered != _rendered) {
        _rendered = rendered;
        // Packed into the shared atlas, so that labels batch with each other and with the art around them; the
        // old text's region is freed once nothing draws it.
        _frame = SharedTextFrames::For(rendered);
    }
    // Each of the sprite's setters hands the renderer's list a new copy of the look: only what changed is set, and the
    // transform, set last, hands over the rest.
    if (_drawn.Frame() != _frame)
        _drawn.SetFrame(_frame);
    if (!_frame)
        return;
    const Engine::Rect box = rect->GetRect();
    if (_drawn.DrawMode() != SpriteDrawMode::Simple)
        _drawn.SetDrawMode(SpriteDrawMode::Simple);
    // A number shown again in its pool mostly keeps the size or the pivot: only one that differs is set.
    if (_drawn.Size() != _frame->size)
        _drawn.SetSize(_frame->size);
    if (constexpr glm::vec2 TopLeft { 0, 1 }; _drawn.Pivot() != TopLeft)
        _drawn.SetPivot(TopLeft);
    _drawn.SetTransform(
        MeshTransform(Affine2::Translation({ box.Left() + rendered->ImageX, box.Top() - rendered->ImageY })));
}

void CanvasGroup::SetAlpha(float alpha)
{
    if (alpha == _alpha)
        return;
    _alpha = alpha;
    Changed();
}

void CanvasGroup::SetInteractable(bool value)
{
    _interactable = value;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool value)
{
    _blocksRaycasts = value;
    Changed();
}

void CanvasGroup::OnEnable()
{
    Changed();
}

void CanvasGroup::OnDisable()
{
    Changed();
}

void CanvasGroup::Changed() const
{
    if (!IsDestroyed())
        RectTransform::MarkVisualDirty(GetNode());
}

} // namespace Engine::UI

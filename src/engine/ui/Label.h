#pragma once

#include "engine/base/Event.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine::UI {

/// Text in a rectangle through the text engine: rich text (`<color>`, `<b>`, `<u>`, `<br>`, `<size>`, `<indent>`,
/// `<link>`), colour, outline, alignment, wrapping, shrinking to fit, typewriter reveal. It lays out and rasterises
/// only when what it shows changed, into the shared atlas (`DynamicAtlas`), so that labels batch with each other and
/// the art around them; an unchanged label costs nothing, and a new text starts drawing on the text engine's thread
/// as soon as it is set. Its preferred size serves layout groups and content-size fitters. Links are hit-tested on tap
/// (make it a raycast target) and raise `LinkClicked` with their id. Unsafe: main thread only; `richText = false` is
/// for text typed by players, whose markup must show as typed.
class Label : public Graphic, public ILayoutElement, public IPointerClickHandler {
public:
    FIELDS(Label, _text, _size, _weight, _outlineWidth, _outlineColor, _gradientBottom, _align, _verticalAlign, _wrap,
        _shrink, _minSize, _richText, _maxVisibleCharacters, _language)

    Label();

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _size; }
    void SetFontSize(float size);
    void SetWeight(FontWeight weight);
    void SetOutline(float width, const Color& color = TextStyle::Plum());
    void SetGradient(std::optional<Color> bottom);
    void SetAlignment(TextAlign align, TextVerticalAlign vertical);
    void SetWrap(bool wrap);
    void SetShrinkToFit(bool shrink, float minSize = 0);
    void SetRichText(bool enabled);
    bool RichText() const { return _richText; }
    /// Typewriter reveal; negative shows everything.
    void SetMaxVisibleCharacters(int count);
    /// A language code for this label alone ("ko", "th", ...); empty follows `SetDefaultLanguage`.
    void SetLanguage(std::string code);
    /// The font the label draws with now: its face and the fonts its language picks, as text such as "Black/ko".
    /// It changes when the face or the label's language changes, so text measured for one font can be measured
    /// again when it differs from the one remembered.
    std::string FontAsset() const;
    /// The font asset the label draws with; null draws with the families of its language.
    const std::shared_ptr<const Engine::FontAsset>& Font() const { return _font; }
    void SetFont(std::shared_ptr<const Engine::FontAsset> font);
    /// The material the label draws with: the one set, else the built-in one of its outline (`FontMaterial::Outlined`
    /// when it has an outline, else `Plain`). Its "_OutlineWidth" scales the label's outline width.
    std::shared_ptr<const FontMaterial> SharedMaterial() const;
    /// Null goes back to the built-in material.
    void SetSharedMaterial(std::shared_ptr<const FontMaterial> material);

    /// The settings the text engine gets for the current rectangle.
    TextSettings Settings() const;
    /// Image pixels per unit that the text is drawn at.
    float PictureScale() const;
    /// Has the text engine lay the text out in the label's box and stroke it now (`TextEngine::Warm`), so that its
    /// first picture strokes nothing: a loading's work for a label set up while hidden. Nothing while the box is not
    /// known or the text is empty.
    void Warm() const;
    /// The same for a label not shown yet, in the box that its first layout will give it (`ExpectedSize`), so that
    /// a label under a panel that has not shown, whose box is not known, is warmed as it will show. Its picture is
    /// kept as well: the panel's first open draws none of its texts on the main thread.
    void WarmUnshown() const;
    /// Lays the text out now (cached) and tells its size, links and character count.
    std::shared_ptr<const TextLayoutInfo> LayoutInfo() const;
    /// Visible characters (grapheme clusters, without line breaks).
    int CharacterCount() const;
    /// The size the text would take within a width (0: no wrapping).
    glm::vec2 PreferredSizeWithin(float width) const;
    /// The link under a window pixel, if any.
    std::optional<std::string> LinkAt(glm::vec2 screen) const;
    Event<std::string>& LinkClicked() { return _linkClicked; }

    float MinSize(int) const override { return 0; }
    /// As of the last layout; measured when first read after it, so that a label whose size nobody reads (no
    /// layout group or fitter over it) lays its text out once per change, where it is drawn.
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return -1; }
    void CalculateLayout(int axis) override;

    void OnPointerClick(const PointerEvent& event) override;

    /// Turns a text of the form "@key" into what the player reads (the localised text); without one, or for other
    /// texts, the text shows as it is. Setting it refreshes every label. `owner` names who set it, for
    /// `ClearTextResolver`.
    using TextResolver = std::function<std::string(std::string_view key)>;
    static void SetTextResolver(TextResolver resolver, const void* owner = nullptr);
    /// Takes away the resolver that `owner` set; one that another has set since stays.
    static void ClearTextResolver(const void* owner);
    /// The text as shown: "@key" resolved.
    std::string ShownText() const;

    /// The language of labels that name none; "en" at start.
    static void SetDefaultLanguage(std::string code);
    static const std::string& DefaultLanguage();

protected:
    void UpdateGeometry() override;
    /// The text is drawn in its colour (spans keep their own); only the alpha tints the picture.
    Color DrawColor() const override { return Color::White().WithAlpha(_color.a); }
    void ColorChanged() override { Changed(false); }

private:
    /// Marks what must be done again; returns whether a layout reads the label's size (only asked when it may change).
    bool Changed(bool sizeMayChange);
    /// Starts drawing the picture it is to show on the text engine's thread, when it is on show.
    void PrepareShown();
    /// Sets every field of `settings`, fresh ones, to what `Settings` gives.
    void FillSettings(TextSettings& settings) const;
    /// Whether the settings its picture was asked for ahead with still say what it shows in `rect`.
    bool AskedSettingsHold(const RectTransform& rect) const;
    /// The height of the box that the text engine places the text in: 0 lets it run down from the top.
    float TextBoxHeight(float rectHeight) const;
    /// Whether a layout reads its preferred size: a size fitter on its node or a layout group on its parent's.
    bool SizeFollowsText() const;

    std::string _text;
    float _size = 36;
    FontWeight _weight = FontWeight::Medium;
    float _outlineWidth = 0;
    Color _outlineColor = TextStyle::Plum();
    std::optional<Color> _gradientBottom;
    TextAlign _align = TextAlign::Left;
    TextVerticalAlign _verticalAlign = TextVerticalAlign::Top;
    bool _wrap = true;
    bool _shrink = false;
    float _minSize = 0;
    bool _richText = true;
    int _maxVisibleCharacters = -1;
    std::string _language;
    std::shared_ptr<const Engine::FontAsset> _font;
    std::shared_ptr<const FontMaterial> _material;

    bool _pictureDue = false; // a setting changed since its picture was last asked for, and no layout sizes it
    std::optional<TextSettings> _askedSettings; // what its picture was last asked ahead with, until drawn or changed
    PreparedText _askedPicture; // what the text engine was asked for with `_askedSettings`
    uint32_t _askedEpoch = 0; // the labels' shared texts as the settings were kept
    mutable float _preferred[2] = { 0, 0 };
    mutable bool _preferredDue[2] = { false, false }; // a layout asked for it and nobody has read it yet
    float _preferredWithin = 0; // the width the preferred height is measured within
    std::shared_ptr<const RenderedText> _rendered;
    std::shared_ptr<SpriteFrame> _frame;
    Event<std::string> _linkClicked;
};

/// Fades, switches off or lets through everything under its node: `alpha` multiplies the drawn alpha, `interactable`
/// false greys the widgets, `blocksRaycasts` false lets taps through to what is behind. `ignoreParentGroups` starts
/// afresh. Unsafe: main thread only.
class CanvasGroup final : public Component {
public:
    FIELDS(CanvasGroup, _alpha, _interactable, _blocksRaycasts, _ignoreParentGroups)

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed() const;

    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Engine::UI

/*
 * Writes a key's text into the component's label and keeps it in the current language. Setters
 * store the key or the parameters and go through ReplaceParameter, which looks the text up, puts
 * the parameters in and writes it. A change raised by the dictionary runs the same path again and,
 * when the language differs from the one last applied, starts loading that language's font.
 * EnsureInitialized has to read the label's own font and material before a localised one is set,
 * because they are the fallback.
 */
#include "game/core/localize/LocalizedText.h"

#include "engine/base/Combinators.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/localize/ILocalizationService.h"
#include "game/core/localize/ILocalizedFontService.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/patterns/GlobalServiceLocator.h"

#include <array>

namespace Morvane::Template {

REGISTER_COMPONENT(LocalizedText);

namespace {

constexpr size_t CachedPlaceholderCount = 100;

// The result refers to the static table or to `scratch`, so `scratch` has to outlive its use:
// index 7 gives "{7}" from the table, index 100 is built in `scratch`.
const std::string& Placeholder(size_t index, std::string& scratch)
{
    static const std::array<std::string, CachedPlaceholderCount> cached = [] {
        std::array<std::string, CachedPlaceholderCount> names;
        for (size_t i = 0; i < names.size(); ++i)
            names[i] = "{" + std::to_string(i) + "}";
        return names;
    }();
    if (index < cached.size())
        return cached[index];
    scratch = "{" + std::to_string(index) + "}";
    return scratch;
}

} // namespace

void LocalizedText::PutParameter(std::string& text, size_t index, const std::string& value)
{
    std::string scratch;
    const std::string& placeholder = Placeholder(index, scratch);
    // The search goes on behind the inserted value, so a value holding its own placeholder cannot
    // loop: "{0} vs {0}" with "a{0}" becomes "a{0} vs a{0}" and stops.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

void LocalizedText::OnCreate()
{
    EnsureInitialized();
}

void LocalizedText::OnEnable()
{
    if (const auto dictionary = Dict()) {
        dictionary->OnChangeLanguage.Subscribe(this, &LocalizedText::HandleChangedLanguage);
        // Kept so that OnDisable leaves the very dictionary joined here.
        _subscribedDict = dictionary;
    }
    // Forgetting the last text makes the next write reach the label even when the text is the
    // same.
    _lastWritten.reset();
    HandleChangedLanguage();
}

void LocalizedText::OnDisable()
{
    if (_subscribedDict)
        _subscribedDict->OnChangeLanguage.Unsubscribe(this, &LocalizedText::HandleChangedLanguage);
    _subscribedDict = {};
}

Engine::Ref<LocalizationDictionary> LocalizedText::Dict()
{
    // The first dictionary found is kept, the service's before the component's own; while there is
    // neither, each call tries again.
    if (_resolvedDict)
        return _resolvedDict;
    if (const auto service = GlobalServiceLocator::Instance().Get<ILocalizationService>())
        _resolvedDict = service->Dictionary();
    if (!_resolvedDict)
        _resolvedDict = _localizationDict;
    return _resolvedDict;
}

void LocalizedText::EnsureInitialized()
{
    if (_localizationText)
        return;
    _localizationText = GetComponent<Engine::UI::Label>();
    // Without a label nothing is stored, so a later call looks for it again.
    if (!_localizationText)
        return;
    _defaultFont = _localizationText->Font();
    _defaultMaterial = _localizationText->SharedMaterial();
    _defaultUsesOutline
        = _defaultMaterial && _defaultMaterial->GetFloat(Engine::FontMaterial::OutlineWidth).value_or(0) > 0;
}

// Parameters given earlier stay and are put into the new key's text.
void LocalizedText::SetKey(std::string key)
{
    _isLocalized = true;
    _localizationKey = std::move(key);
    ReplaceParameter();
}

void LocalizedText::SetText(std::string text)
{
    // From here on language changes leave the text alone, though the font still follows them;
    // parameters set now wait until the next SetKey.
    _isLocalized = false;
    _lastWritten = text;
    EnsureInitialized();
    if (_localizationText)
        _localizationText->SetText(std::move(text));
}

void LocalizedText::SetParameter(std::string param0)
{
    ApplyParameters({ std::move(param0) }, false);
}

void LocalizedText::SetParameter(std::string param0, std::string param1)
{
    ApplyParameters({ std::move(param0), std::move(param1) }, false);
}

void LocalizedText::SetParameter(std::string param0, std::string param1, std::string param2)
{
    ApplyParameters({ std::move(param0), std::move(param1), std::move(param2) }, false);
}

void LocalizedText::SetParameter(std::vector<std::string> param)
{
    ApplyParameters(std::move(param), false);
}

void LocalizedText::SetLocalizedParameter(std::string localParam0)
{
    ApplyParameters({ std::move(localParam0) }, true);
}

void LocalizedText::SetLocalizedParameter(std::vector<std::string> localParam)
{
    ApplyParameters(std::move(localParam), true);
}

void LocalizedText::ApplyParameters(std::vector<std::string> param, bool isLocalParams)
{
    _paramsArray = std::move(param);
    _isLocalParams = isLocalParams;
    ReplaceParameter();
}

void LocalizedText::SetColor(const Engine::Color& color)
{
    EnsureInitialized();
    if (_localizationText)
        _localizationText->SetColor(color);
}

Engine::Color LocalizedText::GetColor() const
{
    return _localizationText ? _localizationText->GetColor() : Engine::Color::White();
}

std::string LocalizedText::GetText() const
{
    return _localizationText ? _localizationText->Text() : std::string();
}

std::optional<std::string> LocalizedText::GetLocalizedText()
{
    const auto dictionary = Dict();
    return dictionary ? dictionary->GetText(_localizationKey) : std::optional<std::string>(_localizationKey);
}

// Changes the language of the whole dictionary, not of this label alone.
void LocalizedText::SetLanguage(ELocalization language)
{
    if (const auto dictionary = Dict())
        dictionary->SetLanguage(language);
}

void LocalizedText::HandleChangedLanguage()
{
    const auto dictionary = Dict();
    // The event also comes when only the contents were replaced; a font already applied is then
    // left as it is.
    if (!_hasAppliedFont || (dictionary && _appliedFontLanguage != dictionary->GetLanguage()))
        ApplyFontAsync().Forget();
    if (_isLocalized)
        ReplaceParameter();
}

Engine::Task<> LocalizedText::ApplyFontAsync()
{
    const auto fontService = GlobalServiceLocator::Instance().Get<ILocalizedFontService>();
    if (!fontService)
        co_return;
    EnsureInitialized();
    const auto dictionary = Dict();
    if (!_localizationText || !dictionary)
        co_return;
    const ELocalization language = dictionary->GetLanguage();
    const bool outlined = _defaultUsesOutline;

    std::shared_ptr<const Engine::FontAsset> font;
    std::shared_ptr<const Engine::FontMaterial> outlineMaterial;
    try {
        // Both start before either is awaited, so they load together.
        auto fontLoad = fontService->LoadAsync(language);
        auto materialLoad = outlined ? fontService->LoadMaterialAsync(language)
                                     : Engine::Task<std::shared_ptr<const Engine::FontMaterial>>::FromResult(nullptr);
        font = co_await Engine::AttachCancellation(std::move(fontLoad), DestroyToken());
        outlineMaterial = co_await Engine::AttachCancellation(std::move(materialLoad), DestroyToken());
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
    // The language may have moved on during the loads: if Kr changes to Ja meanwhile, the Kr run
    // ends here and the run started for Ja sets the font.
    if (IsDestroyed() || !_localizationText || dictionary->GetLanguage() != language)
        co_return;

    if (!font)
        font = _defaultFont;
    if (_localizationText->Font() != font)
        _localizationText->SetFont(font);
    // A font's own material lives inside the font.
    const auto fontMaterial = font && font != _defaultFont
        ? std::shared_ptr<const Engine::FontMaterial>(font, &font->material)
        : _defaultMaterial;
    // The outline material is taken only for a label that began with an outline. The aliased
    // pointer made above shares ownership of the whole font, so the material inside it stays valid
    // while the label holds it.
    const auto material = outlined && outlineMaterial ? outlineMaterial : fontMaterial;
    if (_localizationText->SharedMaterial() != material)
        _localizationText->SetSharedMaterial(material);
    _appliedFontLanguage = language;
    _hasAppliedFont = true;
}

void LocalizedText::ReplaceParameter()
{
    if (!_isLocalized)
        return;
    EnsureInitialized();
    const auto dictionary = Dict();
    std::string text = GetLocalizedText().value_or(std::string());
    if (_paramsArray.empty()) {
        Write(std::move(text));
        return;
    }
    for (size_t i = 0; i < _paramsArray.size(); ++i) {
        // Localised parameters are keys themselves: one that no entry has shows as given, one
        // whose entry lacks the language as blank. With plain parameters Gem and 3, "{0} x{1}"
        // becomes "Gem x3".
        const std::string value = _isLocalParams && dictionary
            ? dictionary->GetText(_paramsArray[i]).value_or(std::string())
            : _paramsArray[i];
        PutParameter(text, i, value);
    }
    // Setting the same parameters again does not touch the label.
    if (_lastWritten && *_lastWritten == text)
        return;
    Write(std::move(text));
}

void LocalizedText::Write(std::string text)
{
    _lastWritten = text;
    if (_localizationText)
        _localizationText->SetText(std::move(text));
}

} // namespace Morvane::Template

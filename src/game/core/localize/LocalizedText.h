#pragma once

#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "game/core/localize/ELocalization.h"

#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

class LocalizationDictionary;

/// Binds the label of its node to a text key: shows the key's text in the current language with "{0}", "{1}", …
/// replaced by its parameters, and rewrites it when the language or the dictionary's contents change. `SetText`
/// shows a ready text instead. Parameters are replaced one after another, so a value holding "{1}" is replaced
/// again by parameter 1. It also draws the label in the current language's font (and, on an outlined label, its
/// outline material) from `ILocalizedFontService`, falling back to the label's own font and material when those do
/// not load. A template's `paramsArray` gives the parameters shown until code gives its own. Main thread only.
class LocalizedText final : public Engine::Component {
public:
    FIELDS(LocalizedText, _localizationKey, _paramsArray, _isLocalParams)

    void SetKey(std::string key);
    void SetText(std::string text);
    void SetParameter(std::string param0);
    void SetParameter(std::string param0, std::string param1);
    void SetParameter(std::string param0, std::string param1, std::string param2);
    void SetParameter(std::vector<std::string> param);
    /// Parameters that are keys themselves, looked up in the current language at every rewrite.
    void SetLocalizedParameter(std::string localParam0);
    void SetLocalizedParameter(std::vector<std::string> localParam);
    void ApplyParameters(std::vector<std::string> param, bool isLocalParams);

    void SetColor(const Engine::Color& color);
    Engine::Color GetColor() const;
    Engine::Ref<Engine::UI::Label> GetTMP() const { return _localizationText; }
    /// The label's current text.
    std::string GetText() const;
    const std::string& GetKey() const { return _localizationKey; }
    /// The key's text in the current language, without parameters.
    std::optional<std::string> GetLocalizedText();
    /// Changes the language of the whole game.
    void SetLanguage(ELocalization language);

    /// Puts the value in place of every "{index}" of the text, as the label does with its parameters.
    static void PutParameter(std::string& text, size_t index, const std::string& value);

    /// The fallback dictionary for when no localisation service is registered.
    void SetDictionary(Engine::Ref<LocalizationDictionary> dictionary) { _localizationDict = std::move(dictionary); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<LocalizationDictionary> Dict();
    void EnsureInitialized();
    void ReplaceParameter();
    void HandleChangedLanguage();
    void Write(std::string text);
    /// Switches the label to the current language's font; a later language change supersedes it.
    Engine::Task<> ApplyFontAsync();

    Engine::Ref<LocalizationDictionary> _localizationDict;
    std::string _localizationKey;
    Engine::Ref<Engine::UI::Label> _localizationText;
    std::shared_ptr<const Engine::FontAsset> _defaultFont;
    std::shared_ptr<const Engine::FontMaterial> _defaultMaterial;
    bool _defaultUsesOutline = false;
    std::vector<std::string> _paramsArray;
    bool _isLocalParams = false;
    bool _isLocalized = true;
    ELocalization _appliedFontLanguage = ELocalization::None;
    bool _hasAppliedFont = false;
    std::optional<std::string> _lastWritten;
    Engine::Ref<LocalizationDictionary> _resolvedDict;
    Engine::Ref<LocalizationDictionary> _subscribedDict;
};

} // namespace Morvane::Template

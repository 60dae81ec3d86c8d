#pragma once

#include "engine/base/Event.h"
#include "engine/scene/DataAsset.h"
#include "game/core/localize/ELocalization.h"

namespace Morvane::Template {

/// The language all texts are shown in, shared by the dictionary and whoever chooses the language.
class LocalizationSetting final : public Engine::DataAsset {
public:
    ELocalization CurrentLanguage() const { return _currentLanguage; }
    /// Sets the language and raises `OnLanguageChanged`; nothing when it is already the current one.
    void SetLanguage(ELocalization language);

    Engine::Event<> OnLanguageChanged;

private:
    ELocalization _currentLanguage = ELocalization::None;
};

} // namespace Morvane::Template

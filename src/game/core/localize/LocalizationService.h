#pragma once

#include "engine/base/Object.h"
#include "game/core/localize/ILocalizationService.h"

namespace Morvane::Template {

/// Holds the dictionary and its setting for the service locator, and makes every label's "@key" text read from the
/// dictionary in the current language while it lives.
class LocalizationService final : public Engine::Object, public ILocalizationService {
public:
    /// Throws std::invalid_argument when either is missing, the dictionary first.
    LocalizationService(Engine::Ref<LocalizationDictionary> dictionary, Engine::Ref<LocalizationSetting> setting);

    Engine::Ref<LocalizationDictionary> Dictionary() const override { return _dictionary; }
    Engine::Ref<LocalizationSetting> Setting() const override { return _setting; }

protected:
    void Teardown() override;

private:
    void HandleChangeLanguage();

    Engine::Ref<LocalizationDictionary> _dictionary;
    Engine::Ref<LocalizationSetting> _setting;
};

} // namespace Morvane::Template

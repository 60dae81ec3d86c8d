#pragma once

#include "game/core/localize/ILocalizationService.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/localize/LocalizationService.h"
#include "game/core/localize/LocalizationSetting.h"
#include "game/core/patterns/GlobalServiceLocator.h"

namespace Morvane::Template::Testing {

/// The localisation service over a setting and a dictionary of its own, registered with the global services and in
/// English to start with.
class LocalizationStage {
public:
    void OpenTexts()
    {
        setting = Engine::New<LocalizationSetting>();
        setting->SetLanguage(ELocalization::En);
        dictionary = Engine::New<LocalizationDictionary>(Engine::Ref<LocalizationSetting>(setting));
        dictionary->Enable();
        service = Engine::New<LocalizationService>(
            Engine::Ref<LocalizationDictionary>(dictionary), Engine::Ref<LocalizationSetting>(setting));
        GlobalServiceLocator::Instance().Register<ILocalizationService>(
            static_cast<ILocalizationService*>(service.Get()));
    }
    /// Drops the service and the dictionary; the caller clears the global services.
    void CloseTexts()
    {
        if (service)
            service->DestroyImmediate();
        if (dictionary)
            dictionary->DestroyImmediate();
    }

    Engine::Owned<LocalizationSetting> setting;
    Engine::Owned<LocalizationDictionary> dictionary;
    Engine::Owned<LocalizationService> service;
};

} // namespace Morvane::Template::Testing

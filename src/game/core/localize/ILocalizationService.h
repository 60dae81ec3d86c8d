#pragma once

#include "engine/base/Ref.h"

namespace Morvane::Template {

class LocalizationDictionary;
class LocalizationSetting;

/// The game's texts and the language they are shown in.
class ILocalizationService {
public:
    virtual Engine::Ref<LocalizationDictionary> Dictionary() const = 0;
    virtual Engine::Ref<LocalizationSetting> Setting() const = 0;

protected:
    ~ILocalizationService() = default;
};

} // namespace Morvane::Template

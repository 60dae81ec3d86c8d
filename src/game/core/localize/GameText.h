#pragma once

#include "engine/base/Ref.h"
#include "game/core/localize/ELocalization.h"

#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Template {

class LocalizationDictionary;

/// Looks a text key up for code that shows a text of its own where the game's texts have none for the key. A key has
/// none when there is no dictionary, no entry has the key (the dictionary then answers the key itself), or its entry
/// lacks the language. Without a dictionary given, the registered localisation service's is asked. Main thread only.
class GameText final {
public:
    /// `key`'s text in the current language, or nothing.
    static std::optional<std::string> Find(std::string_view key);
    static std::optional<std::string> Find(const Engine::Ref<LocalizationDictionary>& dictionary, std::string_view key);
    static std::optional<std::string> Find(
        const Engine::Ref<LocalizationDictionary>& dictionary, std::string_view key, ELocalization language);

    /// `key`'s text in the current language, or `fallback`.
    static std::string Or(std::string_view key, std::string_view fallback);
    static std::string Or(
        const Engine::Ref<LocalizationDictionary>& dictionary, std::string_view key, std::string_view fallback);
};

} // namespace Morvane::Template

#pragma once

#include <string>
#include <string_view>

namespace Morvane::Template {

class LocalizedText;

/// The name label of a seasonal content button: the label's own key outside a season, the season's name key
/// within one. Shared by the binders whose button carries a name.
class SeasonNameKey final {
public:
    /// The first call remembers the label's key as the default. `seasonNameKey` is none outside a season; an empty
    /// one is logged under `tag` with the season's index and falls back to the default.
    void Apply(LocalizedText& label, const std::string* seasonNameKey, int seasonIdx, std::string_view tag);

private:
    std::string _defaultNameKey;
    bool _hasDefaultNameKey = false;
};

} // namespace Morvane::Template

#pragma once

namespace Morvane::Template {

/// The one hero the player keeps an eye on in battle, kept in the device's preference store so that it survives
/// matches.
class HeroBookmarkStore final {
public:
    static constexpr const char* PrefsKey = "InGameHeroBookmark";
    static constexpr int NONE = -1;

    /// Stores the hero index (or NONE) and saves the store at once.
    void Save(int heroIndex) const;
    /// The stored hero index, NONE when nothing is stored or no data folder is open.
    int Load() const;
};

} // namespace Morvane::Template

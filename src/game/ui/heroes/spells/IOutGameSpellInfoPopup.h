#pragma once

namespace Morvane::Template {

/// The spell info popup as its openers see it: which spell it shows.
class IOutGameSpellInfoPopup {
public:
    virtual void SetSpellIndex(int spellIndex) = 0;

protected:
    ~IOutGameSpellInfoPopup() = default;
};

} // namespace Morvane::Template

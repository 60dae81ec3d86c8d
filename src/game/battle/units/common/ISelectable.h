#pragma once

namespace Morvane::Template {

/// A unit the player can select to see its attack range.
class ISelectable {
public:
    virtual void Select() = 0;
    virtual void Deselect() = 0;

protected:
    ~ISelectable() = default;
};

} // namespace Morvane::Template

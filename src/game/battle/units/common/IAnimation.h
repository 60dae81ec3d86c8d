#pragma once

namespace Morvane::Template {

/// A character's animation that can go back to standing still.
class IAnimation {
public:
    virtual void Idle() = 0;

protected:
    ~IAnimation() = default;
};

} // namespace Morvane::Template

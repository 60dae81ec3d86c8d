#pragma once

#include "game/tables/enums/ESpellElement.h"

namespace Morvane::Template {

/// The captain's body animations.
class ICaptainAnimation {
public:
    virtual void PlayAttack(ESpellElement element) = 0;
    /// 1 or more faces right, below 1 left; 0 leaves it.
    virtual void SetFacing(int direction) = 0;
    virtual void PlayDie() = 0;
    virtual void SnapToDieEnd() = 0;
    virtual void PlayFly() = 0;
    virtual void PlayEasterEgg() = 0;
    virtual void Clear() = 0;

protected:
    ~ICaptainAnimation() = default;
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/rules/flow/EGameEndReason.h"

namespace Morvane::Template {

/// A result popup that the end of a match hands its outcome to.
class IInGameResultPopup {
public:
    virtual void SetGameResult(bool isClear, EGameEndReason reason) = 0;

protected:
    ~IInGameResultPopup() = default;
};

} // namespace Morvane::Template

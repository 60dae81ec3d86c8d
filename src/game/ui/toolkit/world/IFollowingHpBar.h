#pragma once

#include <cstdint>

namespace Morvane::Template {

/// A world HP bar that follows its unit and shows the ratio of its HP.
class IFollowingHpBar {
public:
    virtual void SetHp(int64_t current, int64_t max) = 0;

protected:
    ~IFollowingHpBar() = default;
};

} // namespace Morvane::Template

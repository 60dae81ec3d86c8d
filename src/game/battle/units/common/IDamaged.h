#pragma once

namespace Morvane::Template {

struct DamageInfo;

/// Something hits can land on: the enemy view, which hands each hit to its damage intake.
class IDamaged {
public:
    virtual void TakeDamage(const DamageInfo& damageInfo) = 0;

protected:
    ~IDamaged() = default;
};

} // namespace Morvane::Template

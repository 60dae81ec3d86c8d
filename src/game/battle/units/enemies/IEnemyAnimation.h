#pragma once

namespace Morvane::Template {

/// Plays an enemy's body clips.
class IEnemyAnimation {
public:
    virtual void Setup() = 0;
    virtual void Spawn() = 0;
    virtual void Move() = 0;
    virtual void Die() = 0;

protected:
    ~IEnemyAnimation() = default;
};

} // namespace Morvane::Template

#pragma once

namespace Morvane::Template {

/// An orb of a ring that its skill spreads around the owner: orb i of n stands at 360 / n × i degrees.
class IFlameOrbInitializable {
public:
    virtual void SetPhaseAngle(float degrees) = 0;

protected:
    ~IFlameOrbInitializable() = default;
};

} // namespace Morvane::Template

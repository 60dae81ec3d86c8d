#pragma once

namespace Morvane::Template {

/// A buff caster that may or may not be this client's to decide for; a caster without it counts as local.
class IBuffAuthority {
public:
    virtual ~IBuffAuthority() = default;
    virtual bool IsLocalAuthority() const = 0;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "game/battle/units/common/IAllyUnit.h"

#include <glm/vec3.hpp>
#include <string>

namespace Morvane::Template {

struct CommanderDefData;
class StatCalculator;

/// A player's captain view: the commander unit standing on a board cell.
class ICaptain : public virtual IAllyUnit {
public:
    virtual void Setup(
        const CommanderDefData& data, const std::string& poolKey, const Engine::Ref<StatCalculator>& statCalculator)
        = 0;
    /// World position.
    virtual void SetPosition(const glm::vec3& position) = 0;
    /// The pool key it was made under.
    virtual const std::string& GetKey() const = 0;
    virtual const CommanderDefData& GetCommanderData() const = 0;

protected:
    ~ICaptain() = default;
};

} // namespace Morvane::Template

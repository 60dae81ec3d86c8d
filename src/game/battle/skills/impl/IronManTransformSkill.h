#pragma once

#include "game/battle/skills/families/PaidHeroFormSkillBase.h"

#include <string>

namespace Morvane::Template {

/// The paid transform: a press on the button over the hero pays magic stones, plays the suit-up and, after a short
/// wait, turns the hero into its target hero index. Once per hero. Values: 0 magic-stone cost, 1 the hero index.
class IronManTransformSkill final : public PaidHeroFormSkillBase {
public:
    FIELDS(IronManTransformSkill, _transformStateName)

    void HandleTransformClicked();
    bool IsTransformed() const noexcept { return _isTransformed; }

protected:
    void OnPassiveActivate() override;
    void HandleButtonPressed() override { HandleTransformClicked(); }
    bool IsFormChanged() const override { return _isTransformed; }

private:
    void CompleteTransform();

    std::string _transformStateName = "IronMan_Transform";

    int _targetHeroIndex = 0;
    bool _isTransformed = false;
};

} // namespace Morvane::Template

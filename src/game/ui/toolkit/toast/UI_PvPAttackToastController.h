#pragma once

#include "engine/base/Ref.h"
#include "game/ui/toolkit/toast/ToastBase.h"

#include <string>

namespace Morvane::Template {

class UI_PvPAttackToastView;

/// One PvP attack: the players' names and portraits and the curse sent. Sprites are sprite keys; an empty one keeps
/// the image's own.
struct PvpAttackToastInfo {
    std::string AttackerNickname;
    std::string AttackerProfile;
    std::string DefenderNickname;
    std::string DefenderProfile;
    std::string DebuffIcon;
    std::string DebuffNameLocalKey;
};

/// Tells the lanes that one player cursed another.
class UI_PvPAttackToastController final : public ToastBase {
public:
    FIELDS(UI_PvPAttackToastController)

    void SetInfo(const PvpAttackToastInfo& info);

protected:
    void OnCreate() override;

private:
    Engine::Ref<UI_PvPAttackToastView> _view;
};

} // namespace Morvane::Template

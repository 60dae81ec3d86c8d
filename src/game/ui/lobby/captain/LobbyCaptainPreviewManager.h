#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/ui/lobby/captain/ILobbyCaptainPreviewService.h"

#include <memory>

namespace Morvane::Template {

class CaptainAnimationController;
class SpecData_CommanderSkin;
class UserCommanderSkinModel;

/// The lobby scene's captain model: loads a captain skin through its animation controller and plays the skin's
/// motions. A skin that is unknown or not shown falls back to the table's first shown skin. The model is a world
/// object seen through the lobby's camera.
class LobbyCaptainPreviewManager final : public Engine::Component, public ILobbyCaptainPreviewService {
public:
    FIELDS(LobbyCaptainPreviewManager, _animationController, _drawLayer)

    Engine::Event<>& OnSkinApplied() override { return _onSkinApplied; }
    Engine::Task<> Initialize() override;
    void ShowSkin(int skinIdx) override;
    void ShowEquippedSkin() override;
    void PlayBasicAttack() override;
    void PlayAttack(ESpellElement element) override;
    void PlayFly() override;
    void PlayEasterEgg() override;
    float EasterEggLength() const override;
    float AttackLength() const override;
    float AnimationSpeed() const override;
    void SetAnimationSpeed(float speed) override;
    void PlayIdle() override;

private:
    void EnsureData();
    Engine::Task<> SetupSkinAsync(int skinIdx);

    Engine::Ref<CaptainAnimationController> _animationController;
    /// The renderer layer the model draws on: the lobby puts it between its scenery canvas and its HUD canvas.
    int _drawLayer = 0;
    Engine::Ref<UserCommanderSkinModel> _skinModel;
    std::shared_ptr<SpecData_CommanderSkin> _specSkin;
    Engine::Event<> _onSkinApplied;
};

} // namespace Morvane::Template

/*
 * Puts a captain skin on the lobby's model and forwards motion requests to its animation
 * controller. Showing a skin resolves the index to a table row, waits for the controller to set up
 * that row's prefab, moves the sprites to the configured layer and then raises the applied event.
 * Without a controller the motion calls do nothing and the length queries give 0.
 */
#include "game/ui/lobby/captain/LobbyCaptainPreviewManager.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/units/captain/CaptainAnimationController.h"
#include "game/battle/units/captain/CaptainFactory.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IAddressableService.h"
#include "game/core/resource/PrefabManager.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"

namespace Morvane::Template {

REGISTER_COMPONENT(LobbyCaptainPreviewManager);

// Fetches only what is still null, so it can be called before each use, and a service registered
// late is picked up by the next call.
void LobbyCaptainPreviewManager::EnsureData()
{
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    if (!_skinModel)
        if (const Engine::Ref<UserDataManager> userData = locator.Get<UserDataManager>())
            _skinModel = userData->UserCommanderSkinModel();
    if (!_specSkin)
        if (const Engine::Ref<ISpecDataService> specData = locator.Get<ISpecDataService>())
            _specSkin = specData->Manager()->GetSpecData<SpecData_CommanderSkin>();
}

Engine::Task<> LobbyCaptainPreviewManager::Initialize()
{
    EnsureData();
    // The skins' templates are keyed by name alone, as the battle's captain factory knows them.
    if (const auto addressable = GlobalServiceLocator::Instance().Get<IAddressableService>())
        PrefabManager::AddTemplateKind(*addressable, CaptainFactory::Label, CaptainFactory::Folder);
    // Index 0 is used when there is no skin model; the table then decides which shown skin it
    // leads to.
    co_await SetupSkinAsync(_skinModel ? _skinModel->GetEquippedSkinIdx() : 0);
}

void LobbyCaptainPreviewManager::ShowSkin(int skinIdx)
{
    // Forget lets the setup run on alone, so callers learn of its end through OnSkinApplied and
    // not from this call returning.
    SetupSkinAsync(skinIdx).Forget();
}

void LobbyCaptainPreviewManager::ShowEquippedSkin()
{
    EnsureData();
    ShowSkin(_skinModel ? _skinModel->GetEquippedSkinIdx() : 0);
}

Engine::Task<> LobbyCaptainPreviewManager::SetupSkinAsync(int skinIdx)
{
    EnsureData();
    const SpecRow<CommanderSkinData> row
        = _specSkin ? _specSkin->GetShownOrDefault(skinIdx) : SpecRow<CommanderSkinData> {};
    // Leaving here raises no OnSkinApplied, so listeners hear nothing when the table gives no row
    // or the controller is missing.
    if (!row || !_animationController)
        co_return;
    co_await _animationController->SetupSkinAsync(row->AnimPrefabKey);
    // The component or its controller may have gone during the wait, so both are checked again
    // before they are used.
    if (IsDestroyed() || !_animationController)
        co_return;
    // Done after the wait and on each setup, so that renderers brought in by the new skin get the
    // layer too.
    for (const auto& renderer : _animationController->GetComponentsInChildren<Engine::SpriteRenderer>(true))
        renderer->SetLayer(_drawLayer);
    _onSkinApplied.Raise();
}

void LobbyCaptainPreviewManager::PlayBasicAttack()
{
    PlayAttack(ESpellElement::None);
}

void LobbyCaptainPreviewManager::PlayAttack(ESpellElement element)
{
    if (_animationController)
        _animationController->PlayAttack(element);
}

void LobbyCaptainPreviewManager::PlayFly()
{
    if (_animationController)
        _animationController->PlayFly();
}

void LobbyCaptainPreviewManager::PlayEasterEgg()
{
    if (_animationController)
        _animationController->PlayEasterEgg();
}

float LobbyCaptainPreviewManager::EasterEggLength() const
{
    // On 0, UI_CaptainPreviewAnimationToggle locks taps for its own configured duration instead.
    return _animationController ? _animationController->EasterEggLength() : 0;
}

float LobbyCaptainPreviewManager::AttackLength() const
{
    return _animationController ? _animationController->AttackLength() : 0;
}

float LobbyCaptainPreviewManager::AnimationSpeed() const
{
    return _animationController ? _animationController->AnimationSpeed() : 1;
}

void LobbyCaptainPreviewManager::SetAnimationSpeed(float speed)
{
    if (_animationController)
        _animationController->SetAnimationSpeed(speed);
}

void LobbyCaptainPreviewManager::PlayIdle()
{
    if (_animationController)
        _animationController->Idle();
}

} // namespace Morvane::Template

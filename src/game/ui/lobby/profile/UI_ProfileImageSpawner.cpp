/*
 * Shows the prefab of one profile item under a container, taking instances from a pool.
 * `SetProfile` resolves the requested index to one that can be drawn, then starts `SpawnAsync`,
 * which loads the template, releases the old instance and spawns the new one. Each request cancels
 * the one before it, so a slow load cannot overwrite a later choice. Disabling gives the instance
 * back but remembers the request, and enabling replays it.
 */
#include "game/ui/lobby/profile/UI_ProfileImageSpawner.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IAddressableService.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/resource/PrefabManager.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/profile/SpecData_UserProfile.h"
#include "game/ui/toolkit/widget/UI_ScaleFitter.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ProfileImageSpawner);

void UI_ProfileImageSpawner::EnsureInit()
{
    if (_initialized)
        return;
    _initialized = true;
    auto& services = GlobalServiceLocator::Instance();
    _prefabService = services.Get<IPrefabService>();
    _poolService = services.Get<IPoolService>();
    if (const auto specs = services.Get<ISpecDataService>())
        _specProfile = specs->GetSpecData<SpecData_UserProfile>();
    // The items' templates are keyed by their profile index alone: their folder is a catalogue kind of its own.
    if (const auto addressable = services.Get<IAddressableService>())
        PrefabManager::AddTemplateKind(*addressable, std::string(ItemLabel), std::string(ItemFolder));
    // Items are spawned under this component's own node unless a container was assigned.
    if (!_container)
        _container = NodeRef();
    _scaleFitter = GetComponent<UI_ScaleFitter>();
}

// Returns the index itself when its row exists and is not the empty option, else the default of
// the fallback type, else 0. With a fallback type of None or Title there is no substitute, so an
// unusable index gives 0 and the caller clears the image.
int UI_ProfileImageSpawner::ResolveIndex(int profileIndex)
{
    EnsureInit();
    if (!_specProfile)
        return 0;
    if (profileIndex > 0)
        if (const auto row = _specProfile->GetByProfileIndex(profileIndex);
            row && !SpecData_UserProfile::IsEmptyOption(*row))
            return profileIndex;
    if (_fallbackType == EProfileType::None || _fallbackType == EProfileType::Title)
        return 0;
    const auto fallback = _specProfile->GetDefaultByType(_fallbackType);
    return fallback ? fallback->ProfileIndex : 0;
}

void UI_ProfileImageSpawner::SetProfile(int profileIndex)
{
    EnsureInit();
    // The raw request is kept, not the resolved index, so that `OnEnable` resolves it afresh.
    _lastRequestedIndex = profileIndex;
    const int resolved = ResolveIndex(profileIndex);
    _hasVisual = resolved > 0;
    if (resolved <= 0) {
        Clear();
        return;
    }
    std::string key = std::to_string(resolved);
    // The comparison uses the resolved key: two requests that fall back to the same default share
    // the instance already on show.
    if (_currentInstance && _currentKey == key) {
        // Back to what shows: whatever was still loading for another request must not replace it.
        if (_cts)
            _cts->Cancel();
        _cts.reset();
        return;
    }
    if (_cts)
        _cts->Cancel();
    // The new source is linked to the destroy token, so either a later request or the component's
    // destruction cancels the spawn.
    _cts = Engine::CancellationSource::Linked({ DestroyToken() });
    SpawnAsync(std::move(key), _cts->Token()).Forget();
}

Engine::Task<> UI_ProfileImageSpawner::SpawnAsync(std::string key, Engine::CancellationToken cancellation)
{
    if (!_prefabService || !_poolService)
        co_return;
    const std::shared_ptr<const Engine::Template> prefab = co_await _prefabService->LoadAsync(key);
    // The load is not given the token, so a cancelled request still resumes here and has to stop
    // itself. Until this point the previous image stays up.
    if (cancellation.IsCancellationRequested() || IsDestroyed() || !prefab)
        co_return;
    ReleaseCurrent();
    const Engine::Ref<Engine::Node> instance = co_await _poolService->SpawnAsync(key, prefab, _container);
    // The request may have been cancelled during the spawn. No field refers to the new instance
    // yet, so it must go back to the pool here or nothing would ever release it.
    if (cancellation.IsCancellationRequested() || IsDestroyed()) {
        if (instance)
            _poolService->Release(key, instance);
        co_return;
    }
    if (!instance)
        co_return;
    const auto target = instance->GetComponent<Engine::UI::RectTransform>();
    const auto source = prefab->GetComponent<Engine::UI::RectTransform>();
    // The template's placement is copied over the instance before the scale fitter runs, so a
    // reused instance does not carry over its previous placement or scale.
    if (target && source) {
        target->SetAnchors(source->AnchorMin(), source->AnchorMax());
        target->SetPivot(source->Pivot());
        target->SetOffsetMin(source->OffsetMin());
        target->SetOffsetMax(source->OffsetMax());
        instance->SetLocalScale(prefab->Prototype().LocalScale());
        if (_scaleFitter)
            _scaleFitter->Fit(target.TryGet(), source.TryGet());
    }
    // From here `ReleaseCurrent` is responsible for the instance. Key and instance are recorded
    // together because the pool needs both to take it back.
    _currentInstance = instance;
    _currentKey = std::move(key);
}

void UI_ProfileImageSpawner::ReleaseCurrent()
{
    if (_currentInstance && _poolService)
        _poolService->Release(_currentKey, _currentInstance);
    _currentInstance = {};
    _currentKey.clear();
}

// Cancels before releasing, so that a spawn still under way cannot put an image back afterwards.
// Calling it again with nothing shown does no harm, as happens when a disable is followed by a
// destroy.
void UI_ProfileImageSpawner::Clear()
{
    if (_cts)
        _cts->Cancel();
    _cts.reset();
    ReleaseCurrent();
}

// Unlike a disable, this also forgets the request, so enabling the component later brings nothing
// back.
void UI_ProfileImageSpawner::Hide()
{
    _hasVisual = false;
    _lastRequestedIndex = NothingRequested;
    Clear();
}

void UI_ProfileImageSpawner::OnEnable()
{
    if (_lastRequestedIndex != NothingRequested)
        SetProfile(_lastRequestedIndex);
}

void UI_ProfileImageSpawner::OnDisable()
{
    Clear();
}

void UI_ProfileImageSpawner::OnDestroy()
{
    Clear();
}

} // namespace Morvane::Template

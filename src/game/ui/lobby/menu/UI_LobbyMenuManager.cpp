/*
 * Switches lobby pages. A tab click or a SelectTab call goes to SelectAsync, which moves the
 * selection to the new tab, then to SwitchPageAsync, which hides the old page, finds or spawns the
 * new one and lets it set the HUD. _isSwitching covers the wait for the spawn, so two switches
 * cannot interleave. Initialize must come before the first selection, because it supplies the pool
 * that spawning needs. A stage start switches off the tab bar and the HUD.
 */
#include "game/ui/lobby/menu/UI_LobbyMenuManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/core/channels/StageEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/resource/IPoolService.h"
#include "game/ui/lobby/menu/UI_LobbyHudController.h"
#include "game/ui/lobby/menu/UI_LobbyHudEnergySlot.h"
#include "game/ui/lobby/menu/UI_LobbyPage_Base.h"
#include "game/ui/lobby/menu/UI_MenuTabButtonController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyMenuManager);

void UI_LobbyMenuManager::OnCreate()
{
    _stageEventChannel = EventHub::Instance()->GetEvent<StageEventChannel>();
}

void UI_LobbyMenuManager::OnEnable()
{
    for (const auto& tab : _tabButtons)
        if (tab)
            tab->OnTabButtonClicked.Subscribe(this, &UI_LobbyMenuManager::HandleTabButtonClicked);
    if (_stageEventChannel)
        _stageEventChannel->OnStageStart.Subscribe(this, &UI_LobbyMenuManager::HandleStageStart);
}

void UI_LobbyMenuManager::OnDisable()
{
    for (const auto& tab : _tabButtons)
        if (tab)
            tab->OnTabButtonClicked.Unsubscribe(this, &UI_LobbyMenuManager::HandleTabButtonClicked);
    if (_stageEventChannel)
        _stageEventChannel->OnStageStart.Unsubscribe(this, &UI_LobbyMenuManager::HandleStageStart);
}

Engine::Task<> UI_LobbyMenuManager::Initialize(Engine::Ref<IPoolService> poolService)
{
    _poolService = std::move(poolService);
    // Setup puts each tab back to Normal or Locked, so it has to precede the default selection,
    // whose Selected state it would otherwise overwrite.
    for (const auto& tab : _tabButtons)
        if (tab)
            tab->Setup();
    // An index out of range, or a default tab that is locked, leaves the lobby without a page.
    if (_defaultTabIndex >= 0 && _defaultTabIndex < static_cast<int>(_tabButtons.size()))
        SelectAsync(_tabButtons[static_cast<size_t>(_defaultTabIndex)]).Forget();
    if (_hud && _hud->EnergySlot())
        _hud->EnergySlot()->Initialize();
    co_return;
}

void UI_LobbyMenuManager::SelectTab(int index)
{
    if (index < 0 || index >= static_cast<int>(_tabButtons.size()))
        return;
    SelectAsync(_tabButtons[static_cast<size_t>(index)]).Forget();
}

void UI_LobbyMenuManager::UnlockTab(int index)
{
    if (index < 0 || index >= static_cast<int>(_tabButtons.size()))
        return;
    if (const auto& tab = _tabButtons[static_cast<size_t>(index)]; tab && tab->GetState() == EMenuTabState::Locked)
        tab->Unlock();
}

void UI_LobbyMenuManager::HandleTabButtonClicked(const Engine::Ref<UI_MenuTabButtonController>& tab)
{
    SelectAsync(tab).Forget();
}

// Takes the tab by value: the coroutine outlives the call that started it, and a reference
// parameter could dangle across the wait.
Engine::Task<> UI_LobbyMenuManager::SelectAsync(Engine::Ref<UI_MenuTabButtonController> tab)
{
    // Clicking the selected tab again stops here too, so its page is not set up a second time.
    if (!tab || _isSwitching || tab == _currentSelectedTab || tab->GetState() == EMenuTabState::Locked)
        co_return;
    if (_currentSelectedTab) {
        // Straight to Normal: the release tween plays, the focus tween does not.
        _currentSelectedTab->SetState(EMenuTabState::Normal);
    }
    tab->SetState(EMenuTabState::Selected);
    _currentSelectedTab = tab;
    _isSwitching = true;
    std::exception_ptr failure;
    try {
        co_await SwitchPageAsync(tab);
    } catch (...) {
        // Held back until the flag is cleared; if the exception left directly, _isSwitching would
        // stay true and every later selection would be dropped.
        failure = std::current_exception();
    }
    _isSwitching = false;
    if (failure)
        std::rethrow_exception(failure);
}

Engine::Task<> UI_LobbyMenuManager::SwitchPageAsync(Engine::Ref<UI_MenuTabButtonController> tab)
{
    if (_currentPage)
        _currentPage->GetNode().SetActive(false);
    // Cleared before the wait, so CurrentPage() is empty while a page loads and stays empty if
    // none can be made.
    _currentPage = {};
    Engine::Ref<Engine::Node> page = tab->GetLoadedPage();
    if (!page && tab->PagePrefab()) {
        const std::shared_ptr<const Engine::Template> prefab = tab->PagePrefab().Get();
        // Maps the name in the tab's template reference to the loaded template's own name, which
        // serves as the pool key.
        auto cached = _pagePoolKeyCache.find(tab->PagePrefab().Name());
        if (cached == _pagePoolKeyCache.end())
            cached = _pagePoolKeyCache.emplace(tab->PagePrefab().Name(), prefab ? prefab->Name() : std::string()).first;
        if (prefab && _poolService) {
            page = co_await _poolService->SpawnAsync(cached->second, prefab, _pageContainer);
            // Kept on the tab, so the next selection takes the page from GetLoadedPage and skips
            // both the spawn and Initialize.
            tab->SetLoadedPage(page);
            if (page)
                if (const auto created = page->GetComponent<UI_LobbyPage_Base>())
                    created->Initialize();
        }
    }
    if (!page)
        co_return;
    page->SetActive(true);
    const Engine::Ref<UI_LobbyPage_Base> lobbyPage = page->GetComponent<UI_LobbyPage_Base>();
    if (!lobbyPage)
        co_return;
    lobbyPage->Setup();
    if (_hud)
        lobbyPage->InitializeHUD(*_hud);
    _currentPage = lobbyPage;
}

void UI_LobbyMenuManager::HandleStageStart(const int32_t&)
{
    if (_menuBar)
        _menuBar->SetActive(false);
    if (_hud)
        _hud->GetNode().SetActive(false);
}

} // namespace Morvane::Template

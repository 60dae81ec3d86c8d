#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/ui/lobby/menu/EMenuTabState.h"

#include <string>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class ISoundService;
class UI_MenuTabButtonView;

/// One tab of a menu bar: Normal, Selected or Locked, with the visuals of each, and the page it shows, made on its
/// first selection. A locked tab ignores clicks. The battle board's tabs derive from it: a subclass that overrides
/// `RegisterEvent` or `UnregisterEvent` calls the base first.
class UI_MenuTabButtonController : public Engine::Component {
    FIELDS(UI_MenuTabButtonController, _pagePrefab, _view, _isLockTab, _normalBackgroundSprite, _normalIconSprite,
        _normalStateColor, _selectedBackgroundSprite, _selectedIconSprite, _selectedStateColor, _selectedIconScale,
        _selectedIconMoveY, _normalTextColor, _selectedTextColor)

public:
    /// Raised with the tab itself when a tab that is not locked is clicked.
    Engine::Event<Engine::Ref<UI_MenuTabButtonController>> OnTabButtonClicked;

    void Setup();
    void SetState(EMenuTabState state);
    EMenuTabState GetState() const { return _currentState; }
    void Unlock();
    void UpdateVisual();
    const Engine::TemplateRef<>& PagePrefab() const { return _pagePrefab; }
    void SetLoadedPage(Engine::Ref<Engine::Node> page) { _loadedPageInstance = std::move(page); }
    const Engine::Ref<Engine::Node>& GetLoadedPage() const { return _loadedPageInstance; }
    void HandleClick();

protected:
    void OnCreate() override;
    void OnEnable() override { RegisterEvent(); }
    void OnDisable() override { UnregisterEvent(); }
    virtual void RegisterEvent();
    virtual void UnregisterEvent();

    Engine::TemplateRef<> _pagePrefab;
    Engine::Ref<UI_MenuTabButtonView> _view;
    bool _isLockTab = false;
    std::string _normalBackgroundSprite;
    std::string _normalIconSprite;
    Engine::Color _normalStateColor = Engine::Color::White();
    std::string _selectedBackgroundSprite;
    std::string _selectedIconSprite;
    Engine::Color _selectedStateColor = Engine::Color::White();
    float _selectedIconScale = 1.1f;
    float _selectedIconMoveY = 20; // anchored-position units
    Engine::Color _normalTextColor { 0.5f, 0.5f, 0.5f, 1 };
    Engine::Color _selectedTextColor = Engine::Color::White();
    EMenuTabState _currentState = EMenuTabState::Normal;
    Engine::Ref<Engine::Node> _loadedPageInstance;
    Engine::Ref<ISoundService> _soundService;
};

} // namespace Morvane::Template

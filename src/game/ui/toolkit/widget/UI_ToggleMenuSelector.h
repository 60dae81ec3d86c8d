#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace Engine {
class Node;
class Tween;
} // namespace Engine

namespace Morvane::Template {

/// A row of tab buttons with a highlight handle that slides under the chosen one; reports the chosen tab's index.
class UI_ToggleMenuSelector final : public Engine::Component {
public:
    FIELDS(UI_ToggleMenuSelector, _menuButtonList, _handleImage, _isEnableInitialize)

    static constexpr float HandleDuration = 0.3f; // seconds, unscaled

    Engine::Event<int> OnClickMenu;

    /// Chooses the tab at once, without the slide; raises `OnClickMenu` also for the current tab.
    void Setup(int index);
    /// Chooses the tab as a tap would; nothing for the current tab.
    void SelectMenu(int index);
    int CurrentIndex() const { return _recentMenuIndex; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    /// Listens to one tab's button and knows its place.
    class MenuListener final : public Engine::Object {
    public:
        MenuListener(UI_ToggleMenuSelector& owner, int index)
            : _owner(&owner)
            , _index(index)
        {
        }
        void Click();

    private:
        Engine::Ref<UI_ToggleMenuSelector> _owner;
        int _index;
    };

    void KillHandleTween();

    std::vector<Engine::Ref<Engine::UI::Button>> _menuButtonList;
    Engine::Ref<Engine::Node> _handleImage;
    bool _isEnableInitialize = false;
    int _recentMenuIndex = -1;
    Engine::Ref<Engine::Tween> _handleTween;
    std::vector<Engine::Owned<MenuListener>> _menuButtonActionList;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRef.h"

#include <glm/vec3.hpp>

namespace Morvane::Template {

class WorldUIEventChannel;

/// Owns one control that follows a unit: requests it from the world interface, binds it when it arrives and hands it
/// back. A control that arrives after the release goes straight back.
class WorldUIHandlerBase : public Engine::Object {
public:
    void RequestUI(const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset);
    void Release();

    bool HasUI() const noexcept { return static_cast<bool>(_uiObject); }

protected:
    explicit WorldUIHandlerBase(Engine::Ref<WorldUIEventChannel> worldUIEventChannel);

    /// The control arrived (or, with none, was let go): find its component and draw what is known.
    virtual void Bind(const Engine::Ref<Engine::Node>& uiObject) = 0;

private:
    void HandleUICreated(Engine::Ref<Engine::Node> uiObject);

    Engine::Ref<WorldUIEventChannel> _worldUIEventChannel;
    Engine::Ref<Engine::Node> _uiObject;
    bool _releasePending = false;
};

/// A world control with one button: its presses come out as `Clicked`, which each handler hands out under its own
/// name, and `OnUIReady` says the control arrived, its focus-only part hidden until the hero is selected.
/// `ClickedEvent` is the control's own press event.
template <typename TControl, Engine::Event<>& (TControl::*ClickedEvent)()>
class WorldButtonUIHandler : public WorldUIHandlerBase {
public:
    /// The control exists and can be drawn.
    Engine::Event<> OnUIReady;

    void SetFocusAreaVisible(bool visible)
    {
        if (TControl* ui = _ui.TryGet())
            ui->SetFocusAreaVisible(visible);
    }

protected:
    using WorldUIHandlerBase::WorldUIHandlerBase;

    /// The control arrived: what it shows before it is announced.
    virtual void OnBound(TControl& ui) { }
    /// The arrived object has no such control; it is kept and handed back on release all the same.
    virtual void OnMissingControl(const Engine::Node& uiObject) { }

    void Bind(const Engine::Ref<Engine::Node>& uiObject) override
    {
        if (TControl* old = _ui.TryGet())
            (old->*ClickedEvent)().Unsubscribe(this, &WorldButtonUIHandler::HandleClicked);
        _ui = uiObject ? uiObject->template GetComponent<TControl>() : Engine::Ref<TControl>();
        TControl* ui = _ui.TryGet();
        if (!ui) {
            if (uiObject)
                OnMissingControl(*uiObject);
            return;
        }
        (ui->*ClickedEvent)().Subscribe(this, &WorldButtonUIHandler::HandleClicked);
        ui->SetFocusAreaVisible(false);
        OnBound(*ui);
        OnUIReady.Raise();
    }

    Engine::Ref<TControl> _ui;
    /// The button was pressed.
    Engine::Event<> Clicked;

private:
    void HandleClicked() { Clicked.Raise(); }
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "game/tables/SpecRow.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace Morvane::Template {

class ContentEventChannel;
class ContentLockGuidePresenter;
class IContentIconKeyProvider;
class IContentSubCondition;
class LocalizedText;
class UserContentUnlockModel;
struct ContentData;

/// The button side of a lobby content: shows the hidden, locked or unlocked look, explains a locked button with a
/// toast, registers with the content service while enabled, offers it an extra condition and the icon to announce,
/// and plays the reveal. An optional extra condition (`IContentSubCondition`) and seasonal icon
/// (`IContentIconKeyProvider`) are found on the same node.
class ContentController final : public Engine::Component {
public:
    FIELDS(ContentController, _contentObject, _iconImage, _lockPanel, _lockImage, _layoutElement, _contentIndex,
        _setIconBySpriteKey, _isLockSameAsIcon, _useLayoutIgnore, _revealPopScale, _lockText)

    /// Raised after the extra condition changed and the look was applied again.
    Engine::Event<> OnUnlockAvailabilityChanged;

    int ContentIndex() const noexcept { return _contentIndex; }
    /// The extra condition; true without one.
    bool IsUnlockAllowed() const;
    /// The icon the unlock popup shows.
    std::string UnlockPopupIconKey() const;
    bool IsUnlockPopupIconDifferent() const;
    /// The screen rectangle the unlock popup's icon flies to.
    void GetFlyTargetScreen(glm::vec2& centre, glm::vec2& size) const;
    /// Puts a button that left its layout back in it and rebuilds the layout at once, so that its place is final.
    void PrepareReveal();
    /// Applies the look for the current data; done whenever the button is enabled.
    void ApplyState();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class ELook { Hidden, Locked, Unlocked };

    void ApplyLook(ELook look);
    void ApplyLayout();
    void ApplyIcon();
    std::string ResolvedIconKey() const;
    bool IsSubConditionSatisfied() const;
    void HandleContentReveal(const int32_t& contentIndex);
    void HandleSubConditionChanged();
    void HandleIconKeyChanged();
    void HandleLockClicked();

    Engine::Ref<Engine::Node> _contentObject;
    Engine::Ref<Engine::UI::Image> _iconImage;
    Engine::Ref<Engine::Node> _lockPanel;
    Engine::Ref<Engine::UI::Image> _lockImage;
    Engine::Ref<Engine::UI::LayoutElement> _layoutElement;
    int _contentIndex = 0;
    bool _setIconBySpriteKey = true;
    bool _isLockSameAsIcon = false;
    bool _useLayoutIgnore = false;
    float _revealPopScale = 1.35f;
    /// Optional: the lock overlay's short condition ("Lv. 10"), written from the row at creation.
    Engine::Ref<LocalizedText> _lockText;

    Engine::Ref<ContentEventChannel> _contentEventChannel;
    Engine::Ref<UserContentUnlockModel> _model;
    SpecRow<ContentData> _data;
    Engine::Ref<Engine::UI::Button> _lockButton;
    Engine::Owned<ContentLockGuidePresenter> _lockGuide;
    Engine::Ref<IContentSubCondition> _subCondition;
    Engine::Ref<IContentIconKeyProvider> _iconKeyProvider;
};

} // namespace Morvane::Template

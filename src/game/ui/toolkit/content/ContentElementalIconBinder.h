#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/content/IContentSubCondition.h"

#include <string>

namespace Morvane::Template {

class IElementalSeasonService;
enum class ESpellElement : int32_t;

/// Beside the elemental content button: shows the icon of the current season's element, also in the unlock popup;
/// the table's icon while no season element is set.
class ContentElementalIconBinder final : public Engine::Component, public IContentIconKeyProvider {
public:
    FIELDS(ContentElementalIconBinder, _fireIconKey, _waterIconKey, _electricIconKey)

    Engine::Event<>& OnIconKeyChanged() override { return _onIconKeyChanged; }
    /// The current element's icon key; empty without one.
    std::string IconKey() const override;
    bool AppliesToUnlockPopup() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<IElementalSeasonService> Service() const;
    void HandleElementChanged(const ESpellElement& element);

    Engine::Event<> _onIconKeyChanged;
    std::string _fireIconKey;
    std::string _waterIconKey;
    std::string _electricIconKey;
    mutable Engine::Ref<IElementalSeasonService> _seasonService;
};

} // namespace Morvane::Template

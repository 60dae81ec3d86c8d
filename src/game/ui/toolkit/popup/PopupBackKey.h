#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class PopupBase;

/// The back key over a screen's popups: it closes the popup on top as that popup's close button would. A popup whose
/// close button is hidden or takes no taps (a result, a wait) keeps the key from doing anything, and a text field being
/// edited takes the key as the end of its edit. The lobby carries one; the battle's leave button asks the same of it.
class PopupBackKey final : public Engine::Component {
public:
    FIELDS(PopupBackKey)

    /// The popup on top when its close button would close it now, or none.
    static Engine::Ref<PopupBase> TopClosablePopup();
    /// Whether a text field is being edited.
    static bool IsEditingText();

protected:
    void OnUpdate() override;

private:
    bool _wasEditingText = false; // last frame: the key that ended an edit is not a back
};

} // namespace Morvane::Template

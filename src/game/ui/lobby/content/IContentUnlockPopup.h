#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>

namespace Morvane::Template {

struct ContentData;

/// Where an announced content's icon flies to: the screen rectangle of its lobby widget.
struct ContentFlyTarget {
    glm::vec2 screenCenter { 0 };
    glm::vec2 screenSize { 0 };
};
/// Asked for the destination each time the fly starts, so that it follows the widget.
using ContentFlyTargetProvider = std::function<ContentFlyTarget()>;

/// The content-unlock popup as its sequence sees it.
class IContentUnlockPopup {
public:
    /// Shows the content's icon and name, then flies the icon to the target; `onArrived` is called once when it lands
    /// (never when the popup is hidden first). Returns at once.
    virtual void SetContent(const ContentData& data, std::string iconKey, bool keepAspect,
        ContentFlyTargetProvider targetProvider, std::function<void()> onArrived)
        = 0;

protected:
    ~IContentUnlockPopup() = default;
};

} // namespace Morvane::Template

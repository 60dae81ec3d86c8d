#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class ContentEventChannel;

/// On the lobby page that holds the content buttons: while it is enabled the content service may play unlocks.
class ContentReadyNotifier final : public Engine::Component {
public:
    FIELDS(ContentReadyNotifier)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<ContentEventChannel> _contentEventChannel;
};

} // namespace Morvane::Template

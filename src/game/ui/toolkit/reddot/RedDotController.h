#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/ui/toolkit/reddot/RedDotRef.h"

namespace Morvane::Template {

class RedDotData_Base;

/// A badge: shows `_redDotObject` while its red-dot node is lit. Enabled, it re-evaluates the node's whole subtree
/// (with `_checkEnable`) and follows its changes; disabled, it stops following.
class RedDotController final : public Engine::Component {
public:
    FIELDS(RedDotController, _redDotData, _redDotObject, _checkEnable)

    Engine::Ref<RedDotData_Base> GetRedDotType() const;
    void CheckNotice();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void HandleChangeNotice(const bool& isNotice);

    RedDotRef _redDotData;
    Engine::Ref<Engine::Node> _redDotObject;
    bool _checkEnable = true;
    Engine::Ref<RedDotData_Base> _subscribed;
};

} // namespace Morvane::Template

/*
 * Declares the widget side of the stage info popup, which takes its content from a caller and
 * keeps only the label.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>

namespace Morvane::Template {

class LocalizedText;

/// The stage info popup's description label.
class UI_StageInfoPopupView final : public Engine::Component {
    FIELDS(UI_StageInfoPopupView, _stageDescText)

public:
    // Expects a localization key, not display text.
    void UpdateStageDesc(const std::string& key);

private:
    Engine::Ref<LocalizedText> _stageDescText;
};

} // namespace Morvane::Template

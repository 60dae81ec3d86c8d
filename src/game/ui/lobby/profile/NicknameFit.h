#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

/// A player's name as a label of one line shows it: whole when it fits the label's width at the smallest size the
/// label may take (its shrink minimum, else its size), else cut after a whole character and ended with "…". A label
/// with no width yet gets the whole name.
std::string FitNickname(const Engine::UI::Label& label, const std::string& nickname);

/// Keeps the name on its node's label fitted (`FitNickname`) as the label's width changes: a name is often set
/// before the label's first layout gives it its width.
class NicknameFitter final : public Engine::Component {
public:
    /// Shows `nickname` on the label, adding a fitter to the label's node when it has none.
    static void Show(Engine::UI::Label& label, const std::string& nickname);

protected:
    void OnRectSizeChanged() override;

private:
    void Refit();

    std::string _nickname;
};

} // namespace Morvane::Template

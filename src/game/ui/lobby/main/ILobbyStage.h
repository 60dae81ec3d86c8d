#pragma once

namespace Morvane::Template {

/// A lobby page that follows the difficulty chosen for the next stage.
class ILobbyStage {
public:
    virtual void Refresh(int stage) = 0;

protected:
    ~ILobbyStage() = default;
};

} // namespace Morvane::Template

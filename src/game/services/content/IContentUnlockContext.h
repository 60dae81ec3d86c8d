#pragma once

namespace Morvane::Template {

/// The player's progress that content unlock conditions are tested against.
class IContentUnlockContext {
public:
    virtual int StageTryCount() const = 0;
    virtual int PlayerLevel() const = 0;
    /// As `EDifficultyLevel` numbers; 0 before the tutorial is cleared.
    virtual int HighestClearedDifficulty() const = 0;

protected:
    ~IContentUnlockContext() = default;
};

} // namespace Morvane::Template

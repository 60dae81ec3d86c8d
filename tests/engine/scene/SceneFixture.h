#pragma once

#include "engine/base/BaseFixture.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

namespace Engine::Testing {

/// Ends what a test built in scenes: unloads every scene (running its disable and destroy callbacks), destroys what
/// waited for the end of the frame and forgets the loaded templates and their root. For fixtures that cannot derive
/// from `SceneFixture`; call it before the services those callbacks still reach are cleared.
inline void UnloadScenes()
{
    SceneManager::UnloadAll();
    Object::DestroyPending();
    TemplateLibrary::Clear();
}

/// A `BaseFixture` for tests that build scenes: each test leaves no scene, pending object or template behind.
class SceneFixture : public BaseFixture {
protected:
    void TearDown() override
    {
        UnloadScenes();
        BaseFixture::TearDown();
    }
};

} // namespace Engine::Testing

#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A set of root nodes loaded and unloaded together. Several scenes are loaded at once (additively); nodes in a
/// scene that is still loading are inactive, so its callbacks run when loading completes. Unloading is a teardown of
/// every root at once. `SceneManager` owns the scenes. Main thread only.
class Scene final : public Object {
public:
    explicit Scene(std::string name);
    /// A scene whose last owner lets go unloads first, so its components still get their callbacks.
    ~Scene() override;

    const std::string& Name() const noexcept { return _name; }
    bool IsLoaded() const noexcept { return _loaded; }

    size_t RootCount() const noexcept { return _roots.size(); }
    std::vector<Ref<Node>> Roots() const;
    /// Makes a root node at the end of the roots.
    Ref<Node> CreateRoot(std::string name);
    /// Moves a node (detached, or a root of another scene, or anyone's child) to the roots of this scene.
    void AddRoot(Node& node);
    /// A node by a path of names from a root, "Canvas/Popup".
    Ref<Node> FindNode(std::string_view path) const;

    /// Every component that is a `T`, in hierarchy order; inactive nodes only when asked.
    template <typename T> std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<Ref<T>> found;
        for (const Owned<Node>& root : _roots)
            for (Ref<T>& component : root->GetComponentsInChildren<T>(includeInactive))
                found.push_back(std::move(component));
        return found;
    }
    template <typename T> Ref<T> FindObjectOfType(bool includeInactive = false) const
    {
        for (const Owned<Node>& root : _roots)
            if (Ref<T> found = root->GetComponentInChildren<T>(includeInactive))
                return found;
        return {};
    }

protected:
    void Teardown() override;

private:
    friend class Node;
    friend class SceneManager;

    /// Marks the scene loaded and activates its roots.
    void FinishLoading();

    std::string _name;
    NodeList _roots;
    bool _loaded = false;
};

} // namespace Engine

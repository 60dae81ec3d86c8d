/*
 * Builds, searches and tears down trees of nodes held by owning handles in `_roots`. `AddRoot`
 * refreshes activation for one node, `FinishLoading` for all the roots; teardown empties the list,
 * so the destructor runs it only when roots are left.
 */
#include "engine/scene/Scene.h"

namespace Engine {

Scene::Scene(std::string name)
    : _name(std::move(name))
{
}

Scene::~Scene()
{
    if (!_roots.empty())
        Teardown();
}

std::vector<Ref<Node>> Scene::Roots() const
{
    return { _roots.begin(), _roots.end() };
}

Ref<Node> Scene::CreateRoot(std::string name)
{
    Owned<Node> node = Node::Create(std::move(name));
    AddRoot(*node);
    return node;
}

void Scene::AddRoot(Node& node)
{
    if (IsDestroyed() || node.IsDestroyed())
        throw DeadObjectError("AddRoot with a destroyed scene or node");
    if (!node._parent && node._scene == this)
        return;
    // Detaching may drop the old parent's owning handle, so this one holds the node meanwhile.
    // World values are read before `Attach` and become the root's local ones.
    const Owned<Node> keep(&node);
    const glm::vec3 position = node.Position();
    const glm::quat rotation = node.Rotation();
    const glm::vec3 scale = node.LossyScale();
    node.Attach(nullptr, this, SIZE_MAX);
    node.SetLocalPosition(position);
    node.SetLocalRotation(rotation);
    node.SetLocalScale(scale);
    node.RefreshActive();
}

Ref<Node> Scene::FindNode(std::string_view path) const
{
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const Owned<Node>& root : _roots) {
        if (root->Name() != rootName || root->IsDestroyed())
            continue;
        if (slash == std::string_view::npos)
            return root;
        // Roots may share a name: for "Canvas/Popup", a first "Canvas" without "Popup" leads on to
        // the next.
        if (Ref<Node> found = root->Find(path.substr(slash + 1)))
            return found;
    }
    return {};
}

void Scene::FinishLoading()
{
    if (_loaded)
        return;
    _loaded = true;
    // Activation can run callbacks that change `_roots`, so a copy is walked and roots that left
    // are skipped.
    const std::vector<Owned<Node>> roots(_roots.begin(), _roots.end());
    for (const Owned<Node>& root : roots)
        if (root->_scene == this)
            root->RefreshActive();
}

void Scene::Teardown()
{
    std::vector<Node*> roots;
    for (const Owned<Node>& root : _roots)
        roots.push_back(root.Get());
    const std::vector<Owned<Node>> keep(_roots.begin(), _roots.end());
    Node::TeardownAll(roots);
    _roots.clear();
    _loaded = false;
}

} // namespace Engine

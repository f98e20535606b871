/*
 * Maintains the scene tree: who owns a node, whether it is active, and how it is found by name. A
 * node is active in the hierarchy when its own flag is set and its parent, if it has one, is
 * active too; changes to either flow down through RefreshHierarchy, which refreshes components
 * before children. Reparenting moves the owning pointer between child lists, or the engine's root
 * list, and then runs the same refresh.
 */
#include "engine/scene/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace engine {
std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // The text is copied here because the demangled buffer comes from malloc and is freed next;
  // freeing null does nothing.
  std::string out = status == 0 && readable != nullptr ? readable : type.name();
  std::free(readable);
  // Drop namespaces: "game::SaveController" reads as "SaveController".
  const auto colon = out.rfind("::");
  return colon == std::string::npos ? out : out.substr(colon + 2);
}

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
  const bool active = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  // An unchanged result ends the walk, since descendants depend on this node only through
  // activeInHierarchy_. Setting a child active under an inactive parent therefore calls no hooks.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  // Index loops: a hook may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshLive();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshHierarchy();
}

std::size_t GameObject::SiblingIndex() const {
  if (parent_ != nullptr) {
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
      if (parent_->children_[i].get() == this) return i;
  } else {
    for (std::size_t i = 0; i < engine_.roots_.size(); ++i)
      if (engine_.roots_[i].get() == this) return i;
  }
  return 0;
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  auto& siblings = parent_ != nullptr ? parent_->children_ : engine_.roots_;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == this) {
      // Ownership is taken out before the erase, which would otherwise destroy this object. The
      // remaining siblings keep their order.
      std::unique_ptr<GameObject> self = std::move(*it);
      siblings.erase(it);
      return self;
    }
  }
  return nullptr;
}

bool GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  // Walks up from the new parent; meeting this object there means the move would close a loop.
  for (const GameObject* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) {
      Log::Error("Cannot move " + Path() + " under " + parent->Path() + ": it would become its own ancestor");
      return false;
    }
  }
  // The world pose has to be read while the old parent is still in place.
  const Vec3 worldPosition = transform_.Position();
  const float worldRotation = transform_.Rotation();
  const Vec3 worldScale = transform_.LossyScale();

  // Detaching looks in the list that parent_ names, so it must come before parent_ changes.
  std::unique_ptr<GameObject> self = DetachFromParent();
  parent_ = parent;
  if (parent != nullptr) parent->children_.push_back(std::move(self));
  else engine_.roots_.push_back(std::move(self));

  if (worldPositionStays) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    const Vec3 parentScale = parent != nullptr ? parent->transform_.LossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 gives a local 3. On an axis where the parent
    // scale is 0, the world value is used as it is.
    auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    transform_.SetLocalScale(
        {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y), divide(worldScale.z, parentScale.z)});
  }
  RefreshHierarchy();
  return true;
}

std::string GameObject::Path() const {
  return parent_ != nullptr ? parent_->Path() + "/" + name_ : name_;
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : children_) {
    if (child->name_ != head) continue;
    if (slash == std::string_view::npos) return child.get();
    // Siblings may share a name: for "Panel/Button", a first Panel without a Button doesn't end
    // the search, and the next Panel is tried.
    if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, std::string typeName) {
  Component* raw = component.get();
  // The owner and type name are set first, because RefreshLive reads the owner and a failing hook
  // is logged with both.
  raw->owner_ = this;
  raw->typeName_ = std::move(typeName);
  components_.push_back(std::move(component));
  engine_.RegisterComponent(raw);
  raw->RefreshLive();
  return raw;
}

}  // namespace engine

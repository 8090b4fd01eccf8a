#include "core/GameObject.h"

#include <algorithm>

#include "core/Attributes.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "core/Scene.h"

namespace lark {

GameObject::GameObject(std::string n, Scene* s) : name(std::move(n)), scene_(s) {}

GameObject::~GameObject() {
  // Children first, then components, while the transform links are still valid.
  ownedChildren_.clear();
  components_.clear();
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const Transform* t = transform.parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
  return p;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  c->ownerActive_ = activeInTree_;
  Component& ref = *c;
  components_.push_back(std::move(c));
  Runtime::Get().ComponentAdded(ref);
}

Component* GameObject::AddComponent(const std::string& typeName) {
  const ClassInfo* info = ClassRegistry::Get().Find(typeName);
  if (!info || !info->create) {
    Log::Error("Unknown component type '" + typeName + "' on object '" + Path() + "'");
    return nullptr;
  }
  auto c = info->create();
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

Component* GameObject::FindComponentNamed(const std::string& typeName) const {
  for (auto& c : components_) {
    if (!c->IsAlive()) continue;
    const ClassInfo* info = c->Class();
    if ((info && info->name == typeName) || c->TypeName() == typeName) return c.get();
  }
  return nullptr;
}

void GameObject::SetActiveFlag(bool active) {
  if (activeFlag_ == active) return;
  activeFlag_ = active;
  bool parentActive = transform.parent() ? transform.parent()->gameObject().IsActiveInTree() : true;
  std::vector<Component*> enabled, disabled;
  UpdateActiveInTree(parentActive, enabled, disabled);
  auto& rt = Runtime::Get();
  if (!disabled.empty()) rt.ObjectDeactivated(disabled);
  if (!enabled.empty()) rt.ObjectActivated(enabled);
}

void GameObject::UpdateActiveInTree(bool parentActive, std::vector<Component*>& enabled,
                                    std::vector<Component*>& disabled) {
  bool now = parentActive && activeFlag_;
  if (now != activeInTree_) {
    activeInTree_ = now;
    for (auto& c : components_) {
      c->ownerActive_ = now;
      if (!c->IsAlive()) continue;
      (now ? enabled : disabled).push_back(c.get());
    }
  }
  for (auto* child : transform.children()) child->gameObject().UpdateActiveInTree(now, enabled, disabled);
}

void GameObject::Reparent(GameObject* newParent, bool worldPositionStays) {
  GameObject* oldParent = transform.parent_ ? &transform.parent_->gameObject() : nullptr;
  if (newParent == oldParent) return;
  for (GameObject* p = newParent; p; p = p->transform.parent_ ? &p->transform.parent_->gameObject() : nullptr) {
    if (p == this) throw std::runtime_error("cannot make '" + name + "' a child of its own descendant");
  }
  glm::vec3 wp = transform.position();
  glm::quat wr = transform.rotation();
  glm::vec3 ws = transform.WorldScale();

  // Take ownership out of the old place.
  std::unique_ptr<GameObject> self;
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& v) {
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
    if (it != v.end()) {
      self = std::move(*it);
      v.erase(it);
    }
  };
  if (oldParent) {
    take(oldParent->ownedChildren_);
    std::erase(oldParent->transform.children_, &transform);
  } else if (scene_) {
    take(scene_->roots_);
  }
  if (!self) throw std::runtime_error("object '" + name + "' is not owned by its scene");

  if (newParent) {
    newParent->transform.children_.push_back(&transform);
    newParent->ownedChildren_.push_back(std::move(self));
    transform.parent_ = &newParent->transform;
    // Follow the parent's scene (a kept object's children are kept too).
    std::function<void(GameObject&)> setScene = [&](GameObject& g) {
      g.scene_ = newParent->scene_;
      for (auto* c : g.transform.children_) setScene(c->gameObject());
    };
    setScene(*this);
  } else {
    transform.parent_ = nullptr;
    scene_->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    transform.dirty_ = true;
    transform.SetPosition(wp);
    transform.SetRotation(wr);
    glm::vec3 ps = newParent ? newParent->transform.WorldScale() : glm::vec3(1.0f);
    transform.SetLocalScale(
        glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z));
  } else {
    transform.MarkDirty();
  }
  bool parentActive = newParent ? newParent->IsActiveInTree() : true;
  std::vector<Component*> enabled, disabled;
  UpdateActiveInTree(parentActive, enabled, disabled);
  auto& rt = Runtime::Get();
  if (!disabled.empty()) rt.ObjectDeactivated(disabled);
  if (!enabled.empty()) rt.ObjectActivated(enabled);
}

void GameObject::MarkDeadRecursive() {
  for (auto& c : components_) c->MarkDead();
  for (auto* child : transform.children()) child->gameObject().MarkDeadRecursive();
  MarkDead();
}

}  // namespace lark

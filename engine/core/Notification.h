#pragma once
// A typed list of listeners. Adding or removing listeners while it is being raised is
// safe: a listener removed during a raise is not called afterwards in that raise, one added
// during a raise is called from the next raise on.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Object.h"

namespace lark {

using ListenerId = std::uint64_t;

template <class... Args>
class Notification {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId Add(Listener fn) { return AddEntry(std::move(fn), nullptr, nullptr); }
  // Tied to an owner: skipped and dropped once the owner is destroyed.
  ListenerId Add(const Object& owner, Listener fn) { return AddEntry(std::move(fn), owner.LifeToken(), &owner); }
  void Remove(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->removed = true;
        entries_.erase(it);
        return;
      }
    }
  }
  void RemoveAll(const Object& owner) {
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
      if (e->ownerPtr != &owner) return false;
      e->removed = true;
      return true;
    });
  }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  std::size_t size() const { return entries_.size(); }

  void Raise(Args... args) {
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (e->removed) continue;
      if (e->owner && !e->owner->alive) {
        Remove(e->id);
        continue;
      }
      e->fn(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
    std::shared_ptr<Life> owner;
    const Object* ownerPtr;
    bool removed = false;
  };
  ListenerId AddEntry(Listener fn, std::shared_ptr<Life> owner, const Object* ownerPtr) {
    auto e = std::make_shared<Entry>();
    e->id = ++nextId_;
    e->fn = std::move(fn);
    e->owner = std::move(owner);
    e->ownerPtr = ownerPtr;
    entries_.push_back(e);
    return e->id;
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId nextId_ = 0;
};

}  // namespace lark

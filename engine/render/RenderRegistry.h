#pragma once
// The renderer's lists of enabled cameras, lights and renderers. Components add themselves
// when enabled on an active object and remove themselves when disabled or destroyed, so a
// frame never walks the whole scene to find what to draw.
#include <algorithm>
#include <vector>

namespace lark {

template <class T>
class RenderList {
 public:
  // Never destroyed: components may still unregister while the program exits.
  static std::vector<T*>& Items() {
    static auto* items = new std::vector<T*>();
    return *items;
  }
  static void Add(T* t) {
    auto& v = Items();
    if (std::find(v.begin(), v.end(), t) == v.end()) v.push_back(t);
  }
  static void Remove(T* t) { std::erase(Items(), t); }
};

}  // namespace lark

#include "anim/PoseMixer.h"

#include "core/Transform.h"

namespace lark {

PoseMixer::Binding PoseMixer::Bind(const AnimationClip& clip, Transform& root) {
  Binding b;
  b.parts.reserve(clip.tracks().size());
  for (const Track& track : clip.tracks()) {
    Transform* t = track.path.empty() || track.path == "." ? &root : root.Find(track.path);
    if (!t) {
      b.parts.push_back(-1);
      if (b.missing++ == 0) b.firstMissing = track.path;
      continue;
    }
    GameObject* go = &t->gameObject();
    int index = -1;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      if (parts_[i].object.Get() == go) {
        index = static_cast<int>(i);
        break;
      }
    }
    if (index < 0) {
      parts_.push_back(Part{Ref<GameObject>(go), Pose{t->localPosition(), t->localRotation(), t->localScale()}});
      index = static_cast<int>(parts_.size()) - 1;
    }
    b.parts.push_back(index);
  }
  return b;
}

void PoseMixer::Begin() { mixes_.clear(); }

void PoseMixer::Add(const AnimationClip& clip, const Binding& binding, float time, float weight) {
  if (!(weight > 0.0f)) return;
  const auto& tracks = clip.tracks();
  for (std::size_t i = 0; i < tracks.size() && i < binding.parts.size(); ++i) {
    int part = binding.parts[i];
    if (part < 0 || !parts_[part].object) continue;
    TrackValue v = clip.Evaluate(i, time, parts_[part].rest);
    Mix* mix = nullptr;
    for (auto& m : mixes_) {
      if (m.part == part && m.channel == v.channel) {
        mix = &m;
        break;
      }
    }
    if (!mix) {
      mixes_.push_back(Mix{part, v.channel, weight, 1, v.vec, v.rotation});
      continue;
    }
    // Several clips move this channel: keep weighted sums.
    if (mix->count == 1) {
      mix->vec *= mix->weight;
      mix->rotation *= mix->weight;
    }
    mix->vec += v.vec * weight;
    glm::quat q = glm::dot(mix->rotation, v.rotation) < 0.0f ? -v.rotation : v.rotation;
    mix->rotation += q * weight;
    mix->weight += weight;
    ++mix->count;
  }
}

void PoseMixer::Apply() {
  for (const auto& m : mixes_) {
    GameObject* go = parts_[m.part].object.Get();
    if (!go) continue;
    Transform& t = go->transform;
    glm::vec3 vec = m.count == 1 ? m.vec : m.vec / m.weight;
    switch (m.channel) {
      case Channel::Position:
        if (t.localPosition() != vec) t.SetLocalPosition(vec);
        break;
      case Channel::Scale:
        if (t.localScale() != vec) t.SetLocalScale(vec);
        break;
      case Channel::Rotation: {
        glm::quat q = glm::normalize(m.rotation);
        if (t.localRotation() != q) t.SetLocalRotation(q);
        break;
      }
    }
  }
}

void PoseMixer::Clear() {
  parts_.clear();
  mixes_.clear();
}

}  // namespace lark

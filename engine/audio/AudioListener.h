#pragma once
// The ears of the scene, on the active camera. When several are enabled the one enabled
// last hears; with none, the listener stands at the world origin looking along -Z.
#include "core/Attributes.h"
#include "core/Component.h"

namespace lark {

class AudioListener : public Component {
  LARK_CLASS(AudioListener)
 public:
  ~AudioListener() override;
  // The listener that hears now, or nullptr.
  static AudioListener* Current();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lark

// Everything game/sky registers: the weather sky, the camera-following weather and the
// settling snow.
#include "sky/Registration.h"
#include "sky/FenceController.h"
#include "sky/GraffitiController.h"
#include "sky/HolidayController.h"
#include "sky/SceneryBehaviours.h"
#include "sky/SkyboxController.h"
#include "sky/SnowCover.h"
#include "sky/WeatherFollowCamera.h"
#include "sky/WeatherSky.h"

namespace larkspur {

void RegisterSky() {
  LARK_REGISTER(WeatherSky);
  LARK_REGISTER(SkyboxController);
  LARK_REGISTER(HolidayController);
  LARK_REGISTER(ChristmasLights);
  LARK_REGISTER(Muehlenrad);
  LARK_REGISTER(SlowlyRotate);
  LARK_REGISTER(FlagOffset);
  LARK_REGISTER(ObjectRemover);
  LARK_REGISTER(BulletTime);
  LARK_REGISTER(GraffitiController);
  LARK_REGISTER(CandidateFilter);
  LARK_REGISTER(FenceController);
  LARK_REGISTER(WeatherFollowCamera);
  LARK_REGISTER(SnowCover);
}

}  // namespace larkspur

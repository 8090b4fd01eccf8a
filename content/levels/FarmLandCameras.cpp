#include "levels/FarmLandCameras.h"

#include <string>

#include "audio/AudioListener.h"
#include "camera/BetterMouseOrbit.h"
#include "camera/CabCameraMount.h"
#include "camera/CameraLookAtTarget.h"
#include "camera/CameraPacer.h"
#include "camera/CameraZoomPinch.h"
#include "camera/GroundCamera.h"
#include "foundation/SceneContract.h"
#include "levels/FarmLandLayout.h"
#include "props/SceneKit.h"
#include "render/Camera.h"

namespace larkspur::content::farmland {

namespace {

using lark::GameObject;

constexpr int kRosterSize = 86;  // one cab camera slot per engine index

lark::Camera& AddCamera(GameObject& g, bool active, float nearDistance = 0.5f) {
  auto& cam = g.AddComponent<lark::Camera>();
  cam.verticalFov = 55.0f;
  cam.nearDistance = nearDistance;
  cam.farDistance = 1900.0f;
  g.SetActiveFlag(active);
  return cam;
}

// A camera riding with the train at a place in the train's frame (forward is -Z).
lark::Camera& RideAlong(GameObject& train, const std::string& name, glm::vec3 at, glm::vec3 euler) {
  auto& g = Make(name, &train);
  g.transform.SetLocalPosition(at);
  g.transform.SetLocalEulerAngles(euler);
  return AddCamera(g, false);
}

}  // namespace

CameraController& BuildCameraRig(TrainController& player) {
  const Layout& L = Layout::Get();
  GameObject& train = player.gameObject();
  auto& rig = Make("Cameras");
  auto& controllerObj = Make("CameraController", &rig);
  auto& cameras = controllerObj.AddComponent<CameraController>();
  controllerObj.AddComponent<lark::AudioListener>();  // follows the camera shown
  cameras.MyTrainController = player;
  player.MyCameraController = cameras;
  if (player.MyCarController) player.MyCarController->MyCameraController = cameras;

  // What the outside and station cameras look at: the middle of the engine, at cab height.
  auto& lookAt = Make("Camera Target", &train);
  lookAt.transform.SetLocalPosition({0.0f, 3.0f, 0.0f});

  // Outside: an orbit round the train, a little from the side and above.
  auto& mainObj = Make("Main Camera", &rig);
  mainObj.tag = tags::MainCamera;
  cameras.CameraMain = AddCamera(mainObj, true);
  mainObj.transform.SetEulerAngles({-16.0f, 35.0f, 0.0f});
  auto& orbit = mainObj.AddComponent<BetterMouseOrbit>();
  orbit.target = lookAt;
  orbit.distance = 34.0f;
  orbit.distanceMin = 10.0f;
  orbit.distanceMax = 90.0f;
  orbit.yMinLimit = 2.0f;  // never below the rails
  // Two fingers pinch the orbit in and out on a touch screen.
  mainObj.AddComponent<CameraZoomPinch>().MyBetterMouseOrbit = orbit;

  // The driver's eye of whichever engine is in front: one camera serves every engine index.
  auto& cabObj = Make("Cab Camera", &train);
  auto& cab = AddCamera(cabObj, false, 0.05f);
  cabObj.AddComponent<CabCameraMount>().MyTrainController = player;
  cameras.CabCameras.assign(kRosterSize, lark::Ref<lark::Camera>(cab));

  // Rear: from above the last car of the set, looking along the train to the engine.
  auto& pacerObj = Make("Camera Pacer", &rig);
  auto& pacer = pacerObj.AddComponent<CameraPacer>();
  pacer.MyTrainController = player;
  auto& setFront = Make("Set Front", &pacerObj);
  auto& setRear = Make("Set Rear", &pacerObj);
  pacer.Carts = {lark::Ref<GameObject>(setFront), lark::Ref<GameObject>(setRear)};
  player.MyCameraPacer = pacer;
  auto& rearObj = Make("Rear Camera", &setRear);
  rearObj.transform.SetLocalPosition({0.0f, 9.0f, 0.0f});
  cameras.CameraRear = AddCamera(rearObj, false);
  rearObj.AddComponent<CameraLookAtTarget>().target = lookAt;

  // Front: low on the track ahead of the engine, looking back at its face.
  cameras.FrontCamera = RideAlong(train, "Front Camera", {1.5f, 2.6f, -26.0f}, {-3.0f, 176.0f, 0.0f});
  // Top: high above and a little behind, looking down over the train and the land ahead.
  cameras.TopCamera = RideAlong(train, "Top Camera", {0.0f, 70.0f, 34.0f}, {-62.0f, 0.0f, 0.0f});

  // Trackside: waits beside the line ahead of the train.
  auto& container = Make("Ground Camera Container", &rig);
  container.SetActiveFlag(false);
  auto& groundObj = Make("Ground Camera", &container);
  cameras.GroundCameraContainer = container;
  cameras.GroundCamera = AddCamera(groundObj, true);
  groundObj.AddComponent<GroundCamera>().Engine = player;

  // A camera at each station, beyond the opposite platform (the station building stands behind
  // the main one), watching the train come in.
  for (const StationSite& st : L.stations) {
    auto& g = Make(st.name + " Station Camera", &rig);
    g.transform.SetPosition(st.centre - st.inside * (kTrackSpacing + kPlatformEdge + kPlatformWidth + 6.0f) +
                            st.along * 50.0f + glm::vec3(0.0f, 6.0f, 0.0f));
    g.transform.LookAt(st.centre);
    cameras.StationCameras.emplace_back(AddCamera(g, false));
    g.AddComponent<CameraLookAtTarget>().target = lookAt;
  }
  return cameras;
}

void WireCameraRig(CameraController& cameras, const DrivingInterface& ui) {
  if (!ui.gui) return;
  cameras.MyGUIController = *ui.gui;
  cameras.CameraRainObjects = ui.gui->CameraRainObjects;
  cameras.CameraSnowObjects = ui.gui->CameraSnowObjects;
}

}  // namespace larkspur::content::farmland

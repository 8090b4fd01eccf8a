// The opposite train in FarmLand dwells a minute at its first station, then leaves at speed 10
// and may stop again only 5 seconds later.
#include "TrackFixture.h"
#include "track/OppositeTrainController.h"

namespace larkspur::test {
namespace {

using OppositeTrain = TrackTest;

TEST_F(OppositeTrain, DwellsSixtySecondsAtAStationThenLeavesAtTen) {
  lark::SettingsStore::SetString("OppositeTrain", "True");
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("FarmLand"));
  Frames(1);
  auto* stops = lark::Runtime::Get().FindFirst<OppositeTrainController>();
  ASSERT_TRUE(stops && stops->OppositeTrain);
  TrainController& train = *stops->OppositeTrain;
  int frames = 0;
  while (!stops->Stopped && frames < 90 * 60) Frames(1), ++frames;
  ASSERT_TRUE(stops->Stopped) << "no station reached";
  EXPECT_TRUE(train.SpawnPassengerOpposite());
  Seconds(15);
  EXPECT_FLOAT_EQ(train.CurrentSpeed, 0.0f) << "braked to a stand";
  Seconds(44.5f);
  EXPECT_TRUE(stops->Stopped);
  EXPECT_FLOAT_EQ(train.CurrentSpeed, 0.0f) << "still at the platform after 59.5 s";
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(train.CurrentSpeed, 10.0f) << "leaves after 60 s";
  EXPECT_TRUE(stops->Stopped) << "leaving: it does not stop again yet";
  Seconds(5.0f);
  EXPECT_FALSE(stops->Stopped);
}

}  // namespace
}  // namespace larkspur::test

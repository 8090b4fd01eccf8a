#include "world/Analytics.h"

#include "core/Log.h"
#include "services/GameServices.h"

namespace larkspur {

void Analytics::RecordEvent(const std::string& name) {
  lark::Log::Info("Analytics event: " + name);
  lark::services::GameServices::Get().RecordEvent(name);  // sent once signed in, else dropped
}

}  // namespace larkspur

#include "world/Analytics.h"

#include "core/Log.h"

namespace larkspur {

void Analytics::RecordEvent(const std::string& name) { lark::Log::Info("Analytics event: " + name); }

}  // namespace larkspur

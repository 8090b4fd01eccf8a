#pragma once
// The loading picture's ticket (the journey of the level being loaded and today's date) and
// its tip panel (a random tip with its picture each time the picture shows).
#include "core/GameObject.h"

namespace larkspur::content {

void AddTicketAndTip(lark::GameObject& loadingPicture);

}  // namespace larkspur::content

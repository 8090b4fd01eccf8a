// Everything content/people registers: the passenger templates, so that scene files and
// scripts can name them.
#include "ContentRegistration.h"
#include "people/Passengers.h"

namespace larkspur::content {

void RegisterPeople() {
  for (bool boarding : {false, true}) {
    for (people::Detail d : {people::Detail::Simple, people::Detail::Detailed}) {
      for (const lark::TemplateRef& t : people::PassengerTemplates(boarding, d)) lark::Templates::Register(t);
    }
  }
}

}  // namespace larkspur::content

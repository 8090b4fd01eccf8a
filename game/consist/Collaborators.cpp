#include "consist/Collaborators.h"

#include <stdexcept>

namespace larkspur::consist {

namespace {
const lark::ClassInfo& ClassOf(const lark::Component& c) {
  const lark::ClassInfo* info = c.Class();
  if (!info) throw std::runtime_error(c.TypeName() + " is not a registered class");
  return *info;
}
}  // namespace

lark::Value ReadField(const lark::Component& c, const std::string& field) {
  const lark::FieldInfo* f = ClassOf(c).FindField(field);
  if (!f) throw std::runtime_error(c.TypeName() + " has no field " + field);
  return f->get(c);
}

void WriteField(lark::Component& c, const std::string& field, const lark::Value& value) {
  const lark::FieldInfo* f = ClassOf(c).FindField(field);
  if (!f) throw std::runtime_error(c.TypeName() + " has no field " + field);
  f->set(c, value, &lark::DefaultResolver());
}

lark::Value Call(lark::Component& c, const std::string& operation, const std::vector<lark::Value>& args) {
  const lark::OperationInfo* op = ClassOf(c).FindOperation(operation, args.size());
  if (!op || op->arity != args.size()) throw std::runtime_error(c.TypeName() + " has no operation " + operation);
  return op->call(c, args);
}

}  // namespace larkspur::consist

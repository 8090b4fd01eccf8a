#include "core/Template.h"

#include <map>

#include "core/GameObject.h"
#include "core/SceneFile.h"

namespace lark {

std::shared_ptr<Template> Template::FromBuilder(std::string name, Builder builder) {
  auto t = std::make_shared<Template>();
  t->name_ = std::move(name);
  t->builder_ = std::move(builder);
  return t;
}

std::shared_ptr<Template> Template::FromJson(std::string name, nlohmann::json description, std::string source) {
  auto t = std::make_shared<Template>();
  t->name_ = std::move(name);
  t->description_ = std::move(description);
  t->source_ = std::move(source);
  return t;
}

void Template::Build(GameObject& root) const {
  if (builder_) builder_(root);
  if (!description_.is_null()) ApplyObjectJson(root, description_, source_.empty() ? "template " + name_ : source_);
}

namespace {
std::map<std::string, TemplateRef>& Registry() {
  static std::map<std::string, TemplateRef> r;
  return r;
}
}  // namespace

void Templates::Register(TemplateRef t) { Registry()[t->name()] = std::move(t); }
TemplateRef Templates::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}
void Templates::Clear() { Registry().clear(); }

}  // namespace lark

/*
 * Turns the JSON text of one content file into a plan, or into problems that each have a path.
 * ContentCompiler parses the text and hands the tree to DocumentCompiler, which walks it and looks
 * up types and members in the registry. The walk goes on past most faults, so one pass reports
 * many. The bool results say whether a part is usable, but it is the growth of problems_ that
 * decides whether a plan is returned. Index then gathers ids and references from a plan that has
 * no problems. References are only listed here, not resolved.
 */
#include "engine/content/ContentCompiler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/content/ContentPath.h"
#include "engine/content/JsonReader.h"
#include "engine/math/Color.h"
#include "engine/registry/TypeRegistry.h"

namespace engine::content {
namespace {

using Json = nlohmann::ordered_json;

// Deeper documents are refused rather than risking the stack.
constexpr int kMaxDepth = 64;

const char* const kDefaultObjectName = "New Object";

// An empty list passes, since all_of holds for no items, so callers must check the size as well.
bool IsNumberList(const Json& json) {
  return json.is_array() &&
         std::all_of(json.begin(), json.end(), [](const auto& item) { return item.is_number(); });
}

const char* JsonKindName(const Json& json) {
  switch (json.type()) {
    case nlohmann::ordered_json::value_t::null:
      return "null";
    case nlohmann::ordered_json::value_t::object:
      return "an object";
    case nlohmann::ordered_json::value_t::array:
      return "a list";
    case nlohmann::ordered_json::value_t::string:
      return "a string";
    case nlohmann::ordered_json::value_t::boolean:
      return "a bool";
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned:
    case nlohmann::ordered_json::value_t::number_float:
      return "a number";
    // The JSON library also has binary and discarded values, which fit none of the cases above.
    default:
      return "an unreadable value";
  }
}

// Checks one parsed document against the registry and turns it into a plan.
class DocumentCompiler {
 public:
  // Keeps references to all three arguments and must not outlive them. ContentCompiler::Compile
  // uses it as a temporary within one statement.
  DocumentCompiler(const TypeRegistry& registry, const std::string& file,
                   std::vector<ContentProblem>& problems)
      : registry_(registry), file_(file), problems_(problems) {}

  std::optional<DocumentPlan> Compile(const Json& document);

 private:
  // The result is false in every case, so a caller can record a problem and give up in a single
  // return statement.
  bool Problem(const std::string& path, std::string reason);
  // "expected <expected>, got <the kind of json>".
  bool Mismatch(const std::string& path, const std::string& expected, const Json& json);
  bool CheckKeys(const Json& json, const std::string& path,
                 std::initializer_list<const char*> allowed);
  bool Depth(const std::string& path, int depth);

  bool CompileObject(const Json& json, const std::string& path, int depth, ObjectPlan& out);
  bool CompileComponent(const Json& json, const std::string& path, ComponentPlan& out);
  bool CompileFields(const Json& json, const TypeInfo* type, const std::string& path, int depth,
                     std::vector<FieldPlan>& out);
  bool CompileValue(const Json& json, const TypeInfo* type, const std::string& path, int depth,
                    ValuePlan& out);
  bool CompileScalar(const Json& json, const TypeInfo* type, const std::string& path,
                     ValuePlan& out);
  bool CompileStruct(const Json& json, const TypeInfo* type, const std::string& path, int depth,
                     ValuePlan& out);
  bool CompileReference(const Json& json, const TypeInfo* type, const std::string& path,
                        ValuePlan& out);
  bool CompileInPlace(const Json& json, const TypeInfo* type, const std::string& path, int depth,
                      ValuePlan& out);
  bool CompileVector(const Json& json, std::size_t size, const std::string& path, Vector3& out);
  bool ReadString(const Json& json, const char* key, const std::string& path, std::string& out);

  void CompileScene(const Json& json, DocumentPlan& plan);
  void CompileTemplate(const Json& json, DocumentPlan& plan);
  bool CompileAsset(const Json& json, DocumentPlan& plan);
  void Index(DocumentPlan& plan);

  const TypeRegistry& registry_;
  const std::string& file_;
  std::vector<ContentProblem>& problems_;
};

}  // namespace

// These words are also the top-level keys of a document: Compile and Declared look them up in the
// JSON, so changing one changes the file format.
const char* KindName(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Scene:
      return "scene";
    case DocumentKind::Template:
      return "template";
    case DocumentKind::Asset:
      return "asset";
  }
  return "document";
}

bool DocumentCompiler::Problem(const std::string& path, std::string reason) {
  problems_.push_back({file_, path, std::move(reason)});
  return false;
}

bool DocumentCompiler::Mismatch(const std::string& path, const std::string& expected,
                                const Json& json) {
  return Problem(path, "expected " + expected + ", got " + JsonKindName(json));
}

// An unknown key is a problem and is not skipped, so a misspelt "postion" is reported instead of
// leaving the object at its default place. Every unknown key is reported, not just the first.
bool DocumentCompiler::CheckKeys(const Json& json, const std::string& path,
                                 std::initializer_list<const char*> allowed) {
  bool ok = true;
  for (const auto& item : json.items()) {
    bool known = false;
    for (const char* key : allowed) known = known || item.key() == key;
    if (!known) ok = Problem(ChildPath(path, item.key()), "unknown key \"" + item.key() + "\"");
  }
  return ok;
}

bool DocumentCompiler::Depth(const std::string& path, int depth) {
  // Level 64 is still accepted and level 65 is refused. Recursive calls pass a larger depth, and
  // this test is what ends them on a deeply nested document.
  if (depth <= kMaxDepth) return true;
  return Problem(path, "nested more than " + std::to_string(kMaxDepth) + " levels deep");
}

bool DocumentCompiler::ReadString(const Json& json, const char* key, const std::string& path,
                                  std::string& out) {
  const auto found = json.find(key);
  // A missing key counts as success and leaves out as it was, so a default set beforehand
  // survives. Callers that need the string must test for empty themselves.
  if (found == json.end()) return true;
  if (!found->is_string()) {
    return Mismatch(ChildPath(path, key), "a string", *found);
  }
  out = found->get<std::string>();
  return true;
}

std::optional<DocumentPlan> DocumentCompiler::Compile(const Json& document) {
  // The list belongs to the caller and may already hold problems, so only its growth from here on
  // counts against this document.
  const std::size_t before = problems_.size();
  const std::string root = "$";
  if (!document.is_object()) {
    Mismatch(root, "an object", document);
    return std::nullopt;
  }
  DocumentPlan plan;
  plan.file = file_;
  int kinds = 0;
  for (DocumentKind kind : {DocumentKind::Scene, DocumentKind::Template, DocumentKind::Asset}) {
    if (!document.contains(KindName(kind))) continue;
    ++kinds;
    plan.kind = kind;
  }
  // A document with both "scene" and "asset" counts two and one with none of the keys counts zero.
  // Both are refused, since plan.kind would mean nothing.
  if (kinds != 1) {
    Problem(root, "expected exactly one of the keys \"scene\", \"template\" or \"asset\"");
    return std::nullopt;
  }
  const char* kindKey = KindName(plan.kind);
  ReadString(document, kindKey, root, plan.name);
  // The second test avoids a double report: a name that is not a string has already been recorded
  // by ReadString.
  if (plan.name.empty() && problems_.size() == before) {
    Problem(ChildPath(root, kindKey), std::string("a ") + kindKey + " needs a name");
  }
  if (plan.kind == DocumentKind::Scene) {
    CompileScene(document, plan);
  } else if (plan.kind == DocumentKind::Template) {
    CompileTemplate(document, plan);
  } else {
    CompileAsset(document, plan);
  }
  // The results of the calls above are not looked at; this count covers them all. Index must not
  // run on a plan with gaps.
  if (problems_.size() != before) return std::nullopt;
  // Index stores pointers to elements of the plan's own lists, so it has to run after their last
  // resize. A copy of the plan would still point into the old one.
  Index(plan);
  if (problems_.size() != before) return std::nullopt;
  return plan;
}

void DocumentCompiler::CompileScene(const Json& json, DocumentPlan& plan) {
  CheckKeys(json, "$", {"scene", "objects"});
  const auto objects = json.find("objects");
  // A scene without "objects" is valid and simply empty.
  if (objects == json.end()) return;
  const std::string path = ChildPath("$", "objects");
  if (!objects->is_array()) {
    Mismatch(path, "a list", *objects);
    return;
  }
  // Sized once before the loop, so entry i of the plan matches item i of the JSON and each object
  // is compiled in its final place.
  plan.objects.resize(objects->size());
  for (std::size_t i = 0; i < objects->size(); ++i) {
    CompileObject((*objects)[i], ItemPath(path, i), 1, plan.objects[i]);
  }
}

void DocumentCompiler::CompileTemplate(const Json& json, DocumentPlan& plan) {
  CheckKeys(json, "$", {"template", "root"});
  const auto root = json.find("root");
  const std::string path = ChildPath("$", "root");
  if (root == json.end()) {
    Problem("$", "a template needs a \"root\" object");
  } else if (root->is_object() && root->contains("template")) {
    // ContentBuilder::BuildTemplate needs a root it can create detached and own, whereas an
    // instance would be made by copying another template.
    Problem(ChildPath(path, "template"),
            "a template's root cannot itself be a template instance; nest it as a child");
  } else {
    plan.objects.resize(1);
    // Set before compiling, so a root without a "name" takes the template's: template "Crate"
    // gives an object called "Crate". A "name" in the root overwrites it.
    plan.objects[0].name = plan.name;
    CompileObject(*root, path, 1, plan.objects[0]);
  }
}

bool DocumentCompiler::CompileAsset(const Json& json, DocumentPlan& plan) {
  const std::string root = "$";
  CheckKeys(json, root, {"asset", "type", "fields"});
  std::string typeName;
  if (!ReadString(json, "type", root, typeName)) return false;
  if (typeName.empty()) return Problem(root, "an asset needs a \"type\"");
  const TypeInfo* type = registry_.Find(typeName);
  const std::string typePath = ChildPath(root, "type");
  if (type == nullptr) return Problem(typePath, "unknown type " + typeName);
  if (!type->isDataAsset()) return Problem(typePath, typeName + " is not a data asset type");
  // A file has no way to give constructor arguments, so a type that needs them cannot be used.
  if (!type->HasFactory()) return Problem(typePath, typeName + " has no parameterless constructor");
  plan.assetType = type;
  const auto fields = json.find("fields");
  if (fields == json.end()) return true;
  return CompileFields(*fields, type, ChildPath(root, "fields"), 1, plan.assetFields);
}

bool DocumentCompiler::CompileObject(const Json& json, const std::string& path, int depth,
                                     ObjectPlan& out) {
  if (!Depth(path, depth)) return false;
  out.path = path;
  if (!json.is_object()) {
    return Mismatch(path, "an object", json);
  }
  // The presence of the key decides, not its value: an empty "template" still makes this an
  // instance, one that then lacks its template name.
  const bool instance = json.contains("template");
  if (instance) {
    // An instance takes its components and children from the template, so those two keys are
    // unknown here. The result can be dropped because the recorded problem is enough for Compile
    // to refuse the plan.
    CheckKeys(json, path,
              {"template", "name", "id", "tag", "active", "position", "rotation", "scale"});
    ReadString(json, "template", path, out.templateName);
    if (out.templateName.empty()) Problem(ChildPath(path, "template"), "a template name is needed");
  } else {
    CheckKeys(
        json, path,
        {"name", "id", "tag", "active", "position", "rotation", "scale", "components", "children"});
    // Only plain objects get the default. An instance's name stays empty, which tells MakeObject
    // to keep the name that came with the template.
    if (out.name.empty()) out.name = kDefaultObjectName;
  }
  bool ok = ReadString(json, "name", path, out.name) && ReadString(json, "id", path, out.id);
  // The emplace call marks the tag as given before it is read, so "tag": "" sets an empty tag
  // while a missing key leaves the tag alone.
  if (json.contains("tag")) ok = ReadString(json, "tag", path, out.tag.emplace()) && ok;
  if (const auto active = json.find("active"); active != json.end()) {
    if (active->is_boolean()) {
      out.active = active->get<bool>();
    } else {
      ok = Mismatch(ChildPath(path, "active"), "a bool", *active);
    }
  }
  // Fills the optional of each key that is present. A vector that fails to compile still leaves
  // its optional set, which does no harm because the whole plan is then dropped.
  for (auto [key, slot] : {std::pair{"position", &out.position},
                           std::pair{"rotation", &out.rotation}, std::pair{"scale", &out.scale}}) {
    const auto found = json.find(key);
    if (found != json.end())
      ok = CompileVector(*found, 3, ChildPath(path, key), slot->emplace()) && ok;
  }
  if (instance) return ok;
  if (const auto components = json.find("components"); components != json.end()) {
    const std::string listPath = ChildPath(path, "components");
    if (!components->is_array()) {
      return Mismatch(listPath, "a list", *components);
    }
    out.components.resize(components->size());
    for (std::size_t i = 0; i < components->size(); ++i) {
      // The call stands to the left of ok, so it runs even after an earlier component has failed
      // and that component's problems are reported too. The loops over children and list items do
      // the same.
      ok = CompileComponent((*components)[i], ItemPath(listPath, i), out.components[i]) && ok;
    }
  }
  if (const auto children = json.find("children"); children != json.end()) {
    const std::string listPath = ChildPath(path, "children");
    if (!children->is_array()) {
      return Mismatch(listPath, "a list", *children);
    }
    out.children.resize(children->size());
    for (std::size_t i = 0; i < children->size(); ++i) {
      // Each level of children adds one to the depth, so the check at the top of CompileObject
      // bounds this recursion.
      ok = CompileObject((*children)[i], ItemPath(listPath, i), depth + 1, out.children[i]) && ok;
    }
  }
  return ok;
}

bool DocumentCompiler::CompileComponent(const Json& json, const std::string& path,
                                        ComponentPlan& out) {
  out.path = path;
  if (!json.is_object()) {
    return Mismatch(path, "an object", json);
  }
  bool ok = CheckKeys(json, path, {"type", "id", "enabled", "fields"});
  std::string typeName;
  ok = ReadString(json, "type", path, typeName) && ReadString(json, "id", path, out.id) && ok;
  // Covers a missing "type", an empty one and one that is not a string; the last has then been
  // reported twice, once by ReadString.
  if (typeName.empty()) return Problem(path, "a component needs a \"type\"");
  const std::string typePath = ChildPath(path, "type");
  out.type = registry_.Find(typeName);
  if (out.type == nullptr) return Problem(typePath, "unknown type " + typeName);
  if (!out.type->isComponent()) return Problem(typePath, typeName + " is not a component type");
  if (!out.type->HasFactory()) {
    return Problem(typePath, typeName + " has no parameterless constructor");
  }
  if (const auto enabled = json.find("enabled"); enabled != json.end()) {
    if (!enabled->is_boolean()) {
      return Mismatch(ChildPath(path, "enabled"), "a bool", *enabled);
    }
    out.enabled = enabled->get<bool>();
  }
  const auto fields = json.find("fields");
  if (fields == json.end()) return ok;
  // Fields start at depth 2 however deep the object lies, so nesting of values is limited
  // separately from nesting of objects.
  return CompileFields(*fields, out.type, ChildPath(path, "fields"), 2, out.fields) && ok;
}

// Shared by components, assets, structs and objects behind pointers. Each key must name a member
// of type; a bad one is reported and passed over, so the remaining keys are still checked.
bool DocumentCompiler::CompileFields(const Json& json, const TypeInfo* type,
                                     const std::string& path, int depth,
                                     std::vector<FieldPlan>& out) {
  if (!json.is_object()) {
    return Mismatch(path, "an object", json);
  }
  bool ok = true;
  for (const auto& item : json.items()) {
    const std::string memberPath = ChildPath(path, item.key());
    const MemberInfo* member = type->FindMember(item.key());
    if (member == nullptr) {
      ok = Problem(memberPath, type->fullName() + " has no member \"" + item.key() + "\"");
      continue;
    }
    const std::string memberName = type->fullName() + "." + item.key();
    if (member->isStatic()) {
      ok = Problem(memberPath, memberName + " is static; content sets instance members");
      continue;
    }
    // A readable pointer needs no setter, because the object it points to is filled in and the
    // pointer stays the same. So a pointer with only a getter takes an object here, while a number
    // with only a getter is read-only.
    const bool inPlace = member->valueType()->kind() == TypeKind::Pointer && member->canRead();
    if (!member->canWrite() && !inPlace) {
      ok = Problem(memberPath, memberName + " is read-only");
      continue;
    }
    FieldPlan field{member, {}, memberPath};
    const bool compiled = inPlace ? CompileInPlace(item.value(), member->valueType()->targetType(),
                                                   memberPath, depth + 1, field.value)
                                  : CompileValue(item.value(), member->valueType(), memberPath,
                                                 depth + 1, field.value);
    if (compiled) {
      out.push_back(std::move(field));
    } else {
      ok = false;
    }
  }
  return ok;
}

// The declared type chooses the branch, not the JSON: a number given for a list member is a
// mismatch, never a list of one.
bool DocumentCompiler::CompileValue(const Json& json, const TypeInfo* type, const std::string& path,
                                    int depth, ValuePlan& out) {
  if (!Depth(path, depth)) return false;
  // Set before any branch because the builder later uses it to create the list or struct.
  out.type = type;
  switch (type->kind()) {
    case TypeKind::List: {
      if (!json.is_array()) {
        return Mismatch(path, "a list (" + type->fullName() + ")", json);
      }
      out.kind = ValuePlan::Kind::List;
      out.items.resize(json.size());
      bool ok = true;
      for (std::size_t i = 0; i < json.size(); ++i) {
        // Each item has its own path, so in a list of numbers such as [1, {}, 3] only the second
        // item is reported.
        ok = CompileValue(json[i], type->elementType(), ItemPath(path, i), depth + 1,
                          out.items[i]) &&
             ok;
      }
      return ok;
    }
    case TypeKind::Ref:
      return CompileReference(json, type, path, out);
    case TypeKind::Pointer:
      // CompileFields handles readable pointer members itself, so what arrives here is a pointer
      // that cannot be read or one inside a list.
      return Problem(path, type->fullName() + " is a pointer and cannot be set from content");
    case TypeKind::Struct:
    case TypeKind::Class:
    case TypeKind::Interface:
      return CompileStruct(json, type, path, depth, out);
    case TypeKind::Unknown:
      return Problem(path, "the member's type " + type->fullName() + " is not registered");
    default:
      return CompileScalar(json, type, path, out);
  }
}

bool DocumentCompiler::CompileVector(const Json& json, std::size_t size, const std::string& path,
                                     Vector3& out) {
  if (!IsNumberList(json) || json.size() != size) {
    return Mismatch(path, size == 2 ? "[x, y]" : "[x, y, z]", json);
  }
  // With size 2 the third part stays zero, so one function serves both vector types.
  float parts[3] = {0.0f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < size; ++i) {
    const double part = json[i].get<double>();
    // Tested as a double, because converting a value beyond float's range is undefined: 1e39 is
    // above the limit of about 3.4e38 and is refused, while 1e-50 passes and becomes 0.
    if (std::fabs(part) > std::numeric_limits<float>::max()) {
      return Problem(ItemPath(path, i), std::to_string(part) + " is out of range for float");
    }
    parts[i] = static_cast<float>(part);
  }
  out = {parts[0], parts[1], parts[2]};
  return true;
}

bool DocumentCompiler::CompileScalar(const Json& json, const TypeInfo* type,
                                     const std::string& path, ValuePlan& out) {
  switch (type->kind()) {
    case TypeKind::Vector2:
    case TypeKind::Vector3: {
      const bool two = type->kind() == TypeKind::Vector2;
      Vector3 vector;
      if (!CompileVector(json, two ? 2 : 3, path, vector)) return false;
      out.literal = two ? Value::Of(static_cast<Vector2>(vector)) : Value::Of(vector);
      return true;
    }
    case TypeKind::Color: {
      Color color;
      // Text is tried first, then a list of three or four numbers. Without a fourth number alpha
      // is 1, so [1, 0, 0] is opaque red.
      if (json.is_string() && ParseHtmlColor(json.get<std::string>(), color)) {
        out.literal = Value::Of(color);
        return true;
      }
      if (IsNumberList(json) && (json.size() == 3 || json.size() == 4)) {
        out.literal =
            Value::Of(Color(json[0].get<float>(), json[1].get<float>(), json[2].get<float>(),
                            json.size() == 4 ? json[3].get<float>() : 1.0f));
        return true;
      }
      if (json.is_string()) {
        // Strings are allowed here, so the message quotes the text; "got a string" would mislead.
        return Problem(path, "\"" + json.get<std::string>() + "\" is not a colour");
      }
      return Mismatch(path, "a colour (\"#RRGGBB\" or [r, g, b, a])", json);
    }
    case TypeKind::Type: {
      const TypeInfo* named = json.is_string() ? registry_.Find(json.get<std::string>()) : nullptr;
      // named is null both for an unknown name and for JSON that is not a string, and these two
      // tests tell the cases apart.
      if (named == nullptr && json.is_string()) {
        return Problem(path, "unknown type " + json.get<std::string>());
      }
      if (named == nullptr) return Mismatch(path, "a type name", json);
      out.literal = Value::Of(named);
      return true;
    }
    default:
      break;
  }
  // The remaining kinds go through a plain bool, integer, double or string, which the registry
  // then converts to the member's type.
  Value raw;
  if (json.is_boolean()) {
    raw = Value::Of(json.get<bool>());
  } else if (json.is_number_integer() && !json.is_number_unsigned()) {
    // is_number_integer is true for unsigned numbers as well, hence the second test. The library
    // parses whole numbers without a minus sign as unsigned, so parsed text brings negative ones
    // here.
    raw = Value::Of(json.get<std::int64_t>());
  } else if (json.is_number_unsigned()) {
    const auto number = json.get<std::uint64_t>();
    // 5 is stored as a signed 5. 9223372036854775808 is one above the signed maximum and would
    // turn negative in a cast, so it becomes a double, which keeps the size but can lose the last
    // digits.
    raw = number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
              ? Value::Of(static_cast<std::int64_t>(number))
              : Value::Of(static_cast<double>(number));
  } else if (json.is_number_float()) {
    raw = Value::Of(json.get<double>());
  } else if (json.is_string()) {
    raw = Value::Of(json.get<std::string>());
  } else {
    return Mismatch(path, type->fullName(), json);
  }
  try {
    // Converting now puts a refused value in the report with its path, and gives the builder a
    // literal ready to set.
    out.literal = registry_.Convert(raw, type);
  } catch (const std::exception& error) {
    return Problem(path, error.what());
  }
  return true;
}

bool DocumentCompiler::CompileStruct(const Json& json, const TypeInfo* type,
                                     const std::string& path, int depth, ValuePlan& out) {
  if (!type->canBox()) return Problem(path, type->fullName() + " cannot be written in content");
  if (!json.is_object()) {
    return Mismatch(path, "an object (" + type->fullName() + ")", json);
  }
  try {
    // A trial run whose value is thrown away. Materialize creates the same value later, so a type
    // that cannot be created is reported here first.
    type->CreateValue();
  } catch (const std::exception& error) {
    return Problem(path, error.what());
  }
  out.kind = ValuePlan::Kind::Struct;
  // The depth is passed on unchanged because CompileFields adds one for each member.
  return CompileFields(json, type, path, depth, out.members);
}

bool DocumentCompiler::CompileInPlace(const Json& json, const TypeInfo* type,
                                      const std::string& path, int depth, ValuePlan& out) {
  // This path does not go through CompileValue, so it needs its own depth check; without one,
  // pointers nested in pointers would escape the limit.
  if (!Depth(path, depth)) return false;
  if (!type->registered()) {
    return Problem(path, "the member's type " + type->fullName() + " is not registered");
  }
  if (!json.is_object()) {
    return Mismatch(path, "an object (" + type->fullName() + ")", json);
  }
  // Whether the pointer is null depends on the live object, so that is tested in
  // ContentBuilder::SetField.
  out.kind = ValuePlan::Kind::InPlace;
  out.type = type;
  return CompileFields(json, type, path, depth, out.members);
}

bool DocumentCompiler::CompileReference(const Json& json, const TypeInfo* type,
                                        const std::string& path, ValuePlan& out) {
  if (json.is_null()) {
    // Null needs no lookup, so it is stored as a ready literal and is not listed among the
    // references.
    out.literal = Value::FromObject(type, {});
    return true;
  }
  if (!json.is_object()) {
    return Mismatch(
        path, "a reference ({\"ref\": ...}, {\"template\": ...}, {\"asset\": ...} or null)", json);
  }
  bool ok = CheckKeys(json, path, {"ref", "template", "asset", "component"});
  RefPlan& ref = out.ref;
  ref.path = path;
  // Only recorded: this class does not test whether the target is of the expected type.
  ref.expected = type->targetType();
  std::string local, templateName, asset, component;
  ok = ReadString(json, "ref", path, local) && ReadString(json, "template", path, templateName) &&
       ReadString(json, "asset", path, asset) && ReadString(json, "component", path, component) &&
       ok;
  if (!ok) return false;
  // The three ways to name a target are tried in order. {"template": "Crate", "ref": "lid"} means
  // the part "lid" inside the template "Crate", while "ref" alone means an id in this file. An
  // asset has no parts, so it takes none of the other keys.
  if (!asset.empty()) {
    if (!local.empty() || !templateName.empty() || !component.empty()) {
      return Problem(path, "an asset reference takes no \"ref\", \"template\" or \"component\"");
    }
    ref.source = RefPlan::Source::Asset;
    ref.name = asset;
  } else if (!templateName.empty()) {
    ref.source = RefPlan::Source::Template;
    ref.name = templateName;
    ref.inner = local;
  } else if (!local.empty()) {
    ref.name = local;
  } else {
    return Problem(path, "a reference needs \"ref\", \"template\" or \"asset\"");
  }
  if (!component.empty()) {
    // Narrows the target to one of its components, as in {"ref": "player", "component":
    // "Engine.VirtualCamera"}. Only the type is checked here; whether the object has such a
    // component shows when the builder resolves it.
    ref.component = registry_.Find(component);
    if (ref.component == nullptr)
      return Problem(ChildPath(path, "component"), "unknown type " + component);
    if (!ref.component->isComponent()) {
      return Problem(ChildPath(path, "component"), component + " is not a component type");
    }
  }
  out.kind = ValuePlan::Kind::Reference;
  return true;
}

namespace {

// The kind and name a document declares, readable even when it has problems.
std::optional<std::pair<DocumentKind, std::string>> Declared(const Json& document) {
  if (!document.is_object()) return std::nullopt;
  // The first kind in this order whose value is a string wins, so a file with both "template" and
  // "asset" names is declared a template even though Compile refuses it.
  for (DocumentKind kind : {DocumentKind::Scene, DocumentKind::Template, DocumentKind::Asset}) {
    const auto found = document.find(KindName(kind));
    if (found != document.end() && found->is_string()) {
      return std::pair{kind, found->get<std::string>()};
    }
  }
  return std::nullopt;
}

// Walks list items and struct members to any depth. It stores the address of each reference, not a
// copy, so the plan's values must stay where they are afterwards.
void CollectRefs(const ValuePlan& value, DocumentPlan& plan) {
  if (value.kind == ValuePlan::Kind::Reference) {
    plan.refs.push_back(&value.ref);
    if (value.ref.source == RefPlan::Source::Template) {
      plan.templates.emplace(value.ref.name, value.ref.path);
    }
    if (value.ref.source == RefPlan::Source::Asset)
      plan.assets.emplace(value.ref.name, value.ref.path);
  }
  for (const ValuePlan& item : value.items) CollectRefs(item, plan);
  for (const FieldPlan& member : value.members) CollectRefs(member.value, plan);
}

void CollectRefs(const std::vector<FieldPlan>& fields, DocumentPlan& plan) {
  for (const FieldPlan& field : fields) CollectRefs(field.value, plan);
}

}  // namespace

void DocumentCompiler::Index(DocumentPlan& plan) {
  auto addId = [&](const std::string& id, LocalTarget target, const std::string& path) {
    if (id.empty()) return;
    // Objects and components share one set of ids, so an object "door" and a component "door" in
    // the same file clash. emplace keeps the first and reports failure for the second.
    if (!plan.ids.emplace(id, target).second) {
      Problem(ChildPath(path, "id"), "the id \"" + id + "\" is used twice in this file");
    }
  };
  // A lambda cannot call itself by name, so it is handed itself as self. The recursion needs no
  // depth check, because CompileObject has already limited the nesting.
  auto visit = [&](auto& self, const ObjectPlan& object) -> void {
    addId(object.id, {&object, nullptr}, object.path);
    if (!object.templateName.empty()) {
      plan.templates.emplace(object.templateName, ChildPath(object.path, "template"));
    }
    for (const ComponentPlan& component : object.components) {
      addId(component.id, {&object, &component}, component.path);
      CollectRefs(component.fields, plan);
    }
    for (const ObjectPlan& child : object.children) self(self, child);
  };
  for (const ObjectPlan& object : plan.objects) visit(visit, object);
  // Both calls run for every kind of document: an asset has no objects, and a scene or template
  // has no asset fields, so one of them finds nothing.
  CollectRefs(plan.assetFields, plan);
}

ContentCompiler::ContentCompiler(const TypeRegistry& registry, std::string file,
                                 std::vector<ContentProblem>& problems)
    : registry_(registry), file_(std::move(file)), problems_(problems) {}

CompiledDocument ContentCompiler::Compile(std::string_view text) {
  const std::size_t before = problems_.size();
  const std::optional<Json> json = ReadJson(text, file_, problems_);
  // Text that cannot be parsed gives a result with neither a declared name nor a plan.
  if (!json) return {};
  CompiledDocument compiled;
  // Taken before compiling and kept when the plan fails, so the caller still learns which scene,
  // template or asset the file was meant to be.
  compiled.declared = Declared(*json);
  compiled.plan = DocumentCompiler(registry_, file_, problems_).Compile(*json);
  // DocumentCompiler counts problems from its own start, so this wider count also drops the plan
  // when ReadJson recorded a problem but still returned a tree.
  if (problems_.size() != before) compiled.plan.reset();
  return compiled;
}

}  // namespace engine::content

#pragma once

#include <memory>
#include <vector>

#include "engine/registry/Value.h"

namespace engine {

class TypeInfo;

// Base of the marks that registered types, members and methods carry (injection points,
// persisted members, resolve targets, ...). A mark is a registered class of its own, so its
// parameters are readable by name and "derives from" questions use the registry.
class Mark {
 public:
  virtual ~Mark() = default;
};

// One mark with the registered type it was attached as.
struct MarkInfo {
  const TypeInfo* type = nullptr;
  std::shared_ptr<const Mark> mark;

  // The mark as an instance of its type, to read its parameters by name.
  Instance instance() const {
    return {const_cast<void*>(dynamic_cast<const void*>(mark.get())), type};
  }
};

// The marks on one type, member or method, in the order they were attached.
class MarkList {
 public:
  const std::vector<MarkInfo>& all() const { return marks_; }
  bool empty() const { return marks_.empty(); }

  // The first mark that is a M (or derives from it), or nullptr.
  template <class M>
  const M* Find() const {
    for (const MarkInfo& info : marks_) {
      if (const auto* mark = dynamic_cast<const M*>(info.mark.get())) return mark;
    }
    return nullptr;
  }
  // True when a mark's type is `markType` or a registered subtype of it.
  bool Has(const TypeInfo* markType) const;

  void Add(MarkInfo info) { marks_.push_back(std::move(info)); }

 private:
  std::vector<MarkInfo> marks_;
};

}  // namespace engine

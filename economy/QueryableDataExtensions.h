#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "economy/IQueryableData.h"
#include "engine/core/Errors.h"
#include "engine/log/Log.h"

namespace eco {

class QueryableDataExtensions {
 public:
  static constexpr std::string_view kQueryFailed =
      "Query result is null. Maybe the id is duplicate, or the result is null.";

  // The one element of `target` whose id is exactly `id`, as a T. With no match, or more
  // than one, logs kQueryFailed and returns nullptr. A match that is not a T raises an
  // ArgumentError. `target` holds pointers or handles (anything with get()) to queryable
  // data; missing elements are passed over.
  template <class T, class Sequence>
  static T* QueryByID(const Sequence& target, std::string_view id) {
    IQueryableData* match = nullptr;
    int matches = 0;
    for (const auto& element : target) {
      IQueryableData* data = AsQueryable(element);
      if (data == nullptr || data->GetID() != id) continue;
      match = data;
      if (++matches > 1) break;
    }
    if (matches != 1) {
      engine::Log::Error(kQueryFailed);
      return nullptr;
    }
    T* typed = dynamic_cast<T*>(match);
    if (typed == nullptr) {
      throw engine::ArgumentError("the data with id '" + std::string(id) +
                                  "' is not of the requested type");
    }
    return typed;
  }

 private:
  template <class E>
  static IQueryableData* AsQueryable(const E& element) {
    if constexpr (std::is_pointer_v<E>) {
      return element;
    } else {
      return element.get();
    }
  }
};

}  // namespace eco

#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "economy/QueryableData.h"
#include "engine/core/Ref.h"

namespace eco {

// A named, ordered collection of queryable data assets; itself queryable by its title.
// Enumerating yields the members of `data` in order (a missing member as nullptr).
class DataGroup : public QueryableData {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = IQueryableData*;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = IQueryableData*;

    Iterator() = default;
    explicit Iterator(std::vector<engine::Ref<QueryableData>>::const_iterator at) : at_(at) {}

    IQueryableData* operator*() const { return at_->get(); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    std::vector<engine::Ref<QueryableData>>::const_iterator at_;
  };

  // A one-way pass over the members: typed (Current) and as plain objects (CurrentObject).
  class Enumerator {
   public:
    explicit Enumerator(const DataGroup& group) : group_(&group) {}

    // Steps to the next member; false once past the last.
    bool MoveNext();
    // The member stepped to; InvalidOperationError before the first MoveNext or past the end.
    IQueryableData* Current() const;
    engine::Object* CurrentObject() const;
    // NotSupportedError: a pass cannot be restarted.
    void Reset();

   private:
    QueryableData* At() const;

    const DataGroup* group_;
    std::size_t next_ = 0;
  };

  std::string GetID() const override { return title; }

  Iterator begin() const { return Iterator(data.begin()); }
  Iterator end() const { return Iterator(data.end()); }
  Enumerator GetEnumerator() const { return Enumerator(*this); }

  // The one member with that id (QueryByID), or nullptr.
  QueryableData* operator[](std::string_view id) const;
  // The member at that position (nullptr when it is missing); ArgumentOutOfRangeError
  // outside the array.
  QueryableData* operator[](int index) const;

  std::string title;
  std::string description;
  std::vector<engine::Ref<QueryableData>> data;
};

}  // namespace eco

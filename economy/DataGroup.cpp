/*
 * Gives access to a group's members by one-way enumeration, by id or by position. The enumerator
 * keeps a pointer to the group, so the group must outlive it.
 */
#include "economy/DataGroup.h"

#include "economy/QueryableDataExtensions.h"
#include "engine/core/Errors.h"

namespace eco {

bool DataGroup::Enumerator::MoveNext() {
  // next_ is 0 before the first step and otherwise one more than the member's index. With two
  // members it runs 1, 2, 3 and then stays at 3, however often MoveNext is called.
  if (next_ > group_->data.size()) return false;
  ++next_;
  return next_ <= group_->data.size();
}

QueryableData* DataGroup::Enumerator::At() const {
  if (next_ == 0 || next_ > group_->data.size()) {
    throw engine::InvalidOperationError("the enumeration is not on a member");
  }
  return group_->data[next_ - 1].get();
}

IQueryableData* DataGroup::Enumerator::Current() const {
  return At();
}

engine::Object* DataGroup::Enumerator::CurrentObject() const {
  return At();
}

void DataGroup::Enumerator::Reset() {
  throw engine::NotSupportedError("a data group enumeration cannot be reset");
}

QueryableData* DataGroup::operator[](std::string_view id) const {
  // An id shared by two members counts as a failed query and gives nullptr, not the first match.
  return QueryableDataExtensions::QueryByID<QueryableData>(*this, id);
}

QueryableData* DataGroup::operator[](int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= data.size()) {
    throw engine::ArgumentOutOfRangeError("index " + std::to_string(index) +
                                          " is outside the data group of " +
                                          std::to_string(data.size()));
  }
  return data[static_cast<std::size_t>(index)].get();
}

}  // namespace eco

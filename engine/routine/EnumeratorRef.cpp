/*
 * Resolves whichever alternative a reference holds to one plain pointer, so owned and borrowed
 * sequences are stepped alike.
 */
#include "engine/routine/EnumeratorRef.h"

#include "engine/routine/Enumerator.h"

namespace engine {

IEnumerator* EnumeratorRef::get() const {
  struct Visitor {
    IEnumerator* operator()(std::monostate) const { return nullptr; }
    // get() is const, so the visitor sees a const Enumerator; stepping needs it mutable.
    IEnumerator* operator()(const Enumerator& e) const { return const_cast<Enumerator*>(&e); }
    IEnumerator* operator()(const std::unique_ptr<IEnumerator>& e) const { return e.get(); }
    IEnumerator* operator()(IEnumerator* e) const { return e; }
  };
  return std::visit(Visitor{}, value_);
}

}  // namespace engine

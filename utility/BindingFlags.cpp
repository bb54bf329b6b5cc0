/*
 * Filters a type's registered members by flags. DeclaredOnly decides which list the type hands
 * over; the other flags then pick from that list member by member.
 */
#include "utility/BindingFlags.h"

namespace util {

namespace {

// Both halves must match: Instance with Public selects public instance members, while Public alone
// selects nothing.
bool Selects(BindingFlags flags, bool isStatic, engine::Access access) {
  const bool kindWanted = HasFlag(flags, isStatic ? BindingFlags::Static : BindingFlags::Instance);
  const bool accessWanted = HasFlag(
      flags, access == engine::Access::Public ? BindingFlags::Public : BindingFlags::NonPublic);
  return kindWanted && accessWanted;
}

// Keeps the order of the input and copies only pointers, so the members still belong to whoever
// owned them.
template <class M>
std::vector<const M*> Select(const std::vector<const M*>& members, BindingFlags flags) {
  std::vector<const M*> selected;
  for (const M* member : members) {
    if (Selects(flags, member->isStatic(), member->access())) selected.push_back(member);
  }
  return selected;
}

// Base members are included unless DeclaredOnly is set.
bool Inherited(BindingFlags flags) {
  return !HasFlag(flags, BindingFlags::DeclaredOnly);
}

}  // namespace

std::vector<const engine::MemberInfo*> GetFields(const engine::TypeInfo& type, BindingFlags flags) {
  return Select(type.Fields(Inherited(flags)), flags);
}

std::vector<const engine::MemberInfo*> GetProperties(const engine::TypeInfo& type,
                                                     BindingFlags flags) {
  return Select(type.Properties(Inherited(flags)), flags);
}

std::vector<const engine::MethodInfo*> GetMethods(const engine::TypeInfo& type,
                                                  BindingFlags flags) {
  return Select(type.Methods(Inherited(flags)), flags);
}

}  // namespace util

/*
 * Forward declarations that let headers name these types without their definitions.
 */
#pragma once

namespace engine {

class TypeRegistry;
template <class T>
class ClassBuilder;
template <class E>
class EnumBuilder;
template <class T>
struct ValueTraits;

}  // namespace engine

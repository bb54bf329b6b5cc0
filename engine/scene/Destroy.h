#pragma once

namespace engine {

class Object;

// Destroys a scene object (with its subtree), a component or a stored data asset at the end of
// the current frame: until then it keeps working and Refs to it hold. Without a running World
// it goes at once. Destroying an object twice, or a null pointer, does nothing. A Transform
// cannot be destroyed on its own (InvalidOperationError).
void Destroy(Object& object);
void Destroy(Object* object);

// The same, at once: the teardown hooks run inside this call and Refs test false on return.
// For tools and tests.
void DestroyNow(Object& object);

}  // namespace engine

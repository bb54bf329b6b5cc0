#pragma once

// The type registry with everything its member templates need: the builders that register
// types and the value traits that map C++ types to values.
#include "engine/registry/ClassBuilder.h"
#include "engine/registry/TypeRegistryDecl.h"
#include "engine/registry/ValueTraits.h"

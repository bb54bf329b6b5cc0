#pragma once

#include <memory>

#include "engine/registry/MemberInfo.h"
#include "engine/registry/MethodInfo.h"
#include "utility/IAccessor.h"
#include "utility/ICacheFactory.h"
#include "utility/IMethodInvoker.h"
#include "utility/IReflactorCache.h"

namespace util {

// Accessors are keyed by field or property descriptor, invokers by method descriptor. One
// accessor or invoker is shared by every caller that asks for its member.
using AccessorFactory = ICacheFactory<const engine::MemberInfo*, std::shared_ptr<IAccessor>>;
using InvokerFactory = ICacheFactory<const engine::MethodInfo*, std::shared_ptr<IMethodInvoker>>;
using AccessorCache = IReflactorCache<const engine::MemberInfo*, std::shared_ptr<IAccessor>>;
using InvokerCache = IReflactorCache<const engine::MethodInfo*, std::shared_ptr<IMethodInvoker>>;

}  // namespace util

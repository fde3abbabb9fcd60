// The default-text-type and schema-cache switches.
#include "project/properties/ScopeFlags.h"

#include <atomic>

namespace {

// Atomic although their users run on the main thread: a build worker may
// still ask the database layer, and a torn read must not be possible.
std::atomic<bool> g_defaultTextType{false};
std::atomic<bool> g_schemaCache{true};

}  // namespace

namespace project {

bool IsDefaultTextTypeScopeActive() { return g_defaultTextType.load(std::memory_order_relaxed); }
bool IsSchemaCacheEnabled() { return g_schemaCache.load(std::memory_order_relaxed); }

}  // namespace project

DefaultTextTypeScope::DefaultTextTypeScope() { g_defaultTextType.store(true, std::memory_order_relaxed); }
DefaultTextTypeScope::~DefaultTextTypeScope() { g_defaultTextType.store(false, std::memory_order_relaxed); }

SchemaCacheOffScope::SchemaCacheOffScope() { g_schemaCache.store(false, std::memory_order_relaxed); }
SchemaCacheOffScope::~SchemaCacheOffScope() { g_schemaCache.store(true, std::memory_order_relaxed); }

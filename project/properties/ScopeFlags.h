// Two process-wide switches that the database layer consults while a step
// creates tables or re-reads a connection's table list. A scope object sets
// its switch for its lifetime; scopes do not count, so an inner scope's end
// resets the switch while an outer one lives.
#pragma once

namespace project {

bool IsDefaultTextTypeScopeActive();
bool IsSchemaCacheEnabled();

}  // namespace project

class DefaultTextTypeScope {
 public:
  DefaultTextTypeScope();
  ~DefaultTextTypeScope();
  DefaultTextTypeScope(const DefaultTextTypeScope&) = delete;
  DefaultTextTypeScope& operator=(const DefaultTextTypeScope&) = delete;
};

class SchemaCacheOffScope {
 public:
  SchemaCacheOffScope();
  ~SchemaCacheOffScope();
  SchemaCacheOffScope(const SchemaCacheOffScope&) = delete;
  SchemaCacheOffScope& operator=(const SchemaCacheOffScope&) = delete;
};

using project::IsDefaultTextTypeScopeActive;
using project::IsSchemaCacheEnabled;

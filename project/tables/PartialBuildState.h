// The tables' modified states carried from one opening of a project to the
// next, so that a partial build after reopening rebuilds what changed before.
#pragma once

class CBuilderStorage;

// Before the project text is produced: every table stores the modified state
// the document keeps for its element as its number, ModifiedState::NotKept
// when it keeps none. Storing never marks a table modified.
void StorePartialBuildStates(CBuilderStorage& tables);
// After a project is opened: every table's stored state becomes its
// element's modified state; a table without one counts as modified.
void RestorePartialBuildStates(CBuilderStorage& tables);

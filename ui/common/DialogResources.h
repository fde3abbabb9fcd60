// The program's dialog templates and accelerator tables, kept as text under
// ui/resources/dialogs and compiled into the program.
#pragma once

// Registers them with the window layer (once; later calls do nothing).
// Returns false when a resource file does not parse, which a test reports.
bool EnsureProgramResources();

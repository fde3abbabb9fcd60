// Where the program lives and what the user chose as defaults: the installation
// folder, the documents and projects folders, the default look-and-feel names
// and the per-user profile identifier. None of these reports an error: a
// missing setting falls back to a computed value or an empty text.
#pragma once

#include <cstddef>

#include "platform/CString.h"
#include "platform/WinTypes.h"

// The installation folder, never with a trailing backslash: the machine's
// "InstallationPath" setting, else the running executable's folder. The first
// non-empty answer is kept for the life of the process; safe from any thread.
CString GetInstallationPath();

// A text setting of the installation, under the machine's version key beside
// "InstallationPath"; empty when missing.
CString GetInstallationSetting(const CString& name);

CString GetMyDocumentsFolder();

// The folder in which new projects are proposed: the user's "ProjectsFolder"
// setting, else the documents folder joined with "QuarnelleProjects" (named,
// neither created nor stored).
CString GetProjectsFolder();

// Copies the projects folder and its terminator into the buffer; false, with
// the buffer untouched, when it does not fit in capacity characters.
bool CopyProjectsFolder(LPWSTR buffer, size_t capacity);

// Stores the projects folder, creating the settings key when needed.
void SetProjectsFolder(const CString& strFolder);

// The stored default names; empty when missing.
CString GetDefaultLayout();
CString GetDefaultColorScheme();
CString GetDefaultStyle();
CString GetDefaultBootstrapTheme();

// Store a default name; nothing is written while the settings key does not exist.
void SetDefaultLayout(const CString& strName);
void SetDefaultColorScheme(const CString& strName);
void SetDefaultStyle(const CString& strName);
void SetDefaultBootstrapTheme(const CString& strName);

// The per-user profile identifier, made and stored on first use; a stored
// value is used as it stands.
CString GetProfileGuid();

// What the last build recorded (its time, the files it copied and produced,
// the tables it covered), the files of the generated .NET project, the output
// files the developer overrode and the desktop packaging settings.
#pragma once

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "foundation/system/CriticalSection.h"
#include "platform/WinTypes.h"
#include "project/keys/BuilderKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

// A template whose last expansion looked nothing up in the project, with the
// files it pulled in: while none of them changes, its output stays valid.
class NonProcessFile : public project::DeclaredContainer<project::keys::NonProcessFileKeys> {
 public:
  NonProcessFile(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetFilename() const { return GetString(Key::filename); }
  void SetFilename(const CString& name) { SetKeyStringNoCase(Key::filename, name); }
  void GetIncludes(std::set<CString>& includes) const { GetStringSet(Key::includes, includes); }
  void SetIncludes(const std::set<CString>& includes) { SetStringSet(Key::includes, includes); }
  // Keeps what is stored and adds the others; nothing is written when every
  // one is there already.
  void AddIncludes(const std::set<CString>& includes);

  // True when the template or one of its includes was modified after the
  // time (a file time); the caller answers each file's modification time.
  bool IsChanged(ULONGLONG buildTime, const std::function<ULONGLONG(const CString&)>& modifiedTime) const;
};

class BuiltFile : public project::DeclaredContainer<project::keys::BuiltFileKeys> {
 public:
  BuiltFile(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetFilename() const { return GetString(Key::filename); }
  void SetFilename(const CString& name) { SetKeyStringNoCase(Key::filename, name); }
  CString GetSource() const { return GetString(Key::source); }
  void SetSource(const CString& source) { SetString(Key::source, source); }
};

class BuildInfo : public project::DeclaredContainer<project::keys::BuildInfoKeys> {
 public:
  // One file a worker finished: its output name and the file it came from.
  using PendingBuiltFile = std::pair<CString, CString>;

  BuildInfo(pugi::xml_node element, project::IWorkspace* workspace);

  // The time of the last build, kept as its two 32-bit halves, each written
  // as a signed decimal (a half of 2^31 or more reads negative in the file).
  int GetBuildTimeLow() const { return GetInt(Key::m_nBuildTimeLow); }
  int GetBuildTimeHigh() const { return GetInt(Key::m_nBuildTimeHigh); }
  void SetBuildTimeLow(int half) { SetInt(Key::m_nBuildTimeLow, half); }
  void SetBuildTimeHigh(int half) { SetInt(Key::m_nBuildTimeHigh, half); }
  FILETIME GetBuildTime() const;
  void SetBuildTime(const FILETIME& time);
  // The two halves as one unsigned file time, the form files are compared by.
  ULONGLONG GetBuildFileTime() const;
  // Records the current UTC time as the build's.
  void StampBuildTime();

  bool GetCompressJs() const { return GetBool(Key::m_bCompressJs); }
  void SetCompressJs(bool compress) { SetBool(Key::m_bCompressJs, compress); }

  // The tables whose per-table files were produced.
  void GetBuiltDBTables(std::set<CString>& tables) const;
  void SetBuiltDBTables(const std::set<CString>& tables) { SetStringSet(Key::m_builtDBTables, tables); }
  void ClearBuiltDBTables() { SetBuiltDBTables({}); }
  // Takes one table out of the set, writing nothing when it is not there; an
  // empty name stands for every table and empties the set.
  void RemoveBuiltDBTable(const CString& name);

  project::IndexedPropertyVector<NonProcessFile, false> GetNonProcessFiles() {
    return {GetNodeAddress(), Key::nonProcessFiles, NonProcessFile::Key::filename, GetIWorkspace()};
  }
  project::IndexedPropertyVector<BuiltFile, false> GetBuiltFiles() {
    return {GetNodeAddress(), Key::builtFiles, BuiltFile::Key::filename, GetIWorkspace()};
  }
  void ClearNonProcessFiles() { GetNonProcessFiles().Clear(); }
  void ClearBuiltFiles() { GetBuiltFiles().Clear(); }

  // Records a template whose expansion looked nothing up: its item, found or
  // added, gains the files the expansion included. The build's workers call
  // it under the builder's queue lock; the list has no lock of its own.
  void RecordNonProcessFile(const CString& templatePath, const std::set<CString>& includes);

  // The files the workers finished during this build, in the order they
  // finished; workers append under the record's own lock.
  void AddPendingBuiltFile(const CString& outputName, const CString& sourcePath);
  void ClearPendingBuiltFiles();
  std::vector<PendingBuiltFile> GetPendingBuiltFiles() const;
  // Writes the pending files into builtFiles, finding or adding each output's
  // item: a later pair for the same output wins, and items the pending list
  // does not name stay.
  void StorePendingBuiltFiles();

 private:
  mutable wxtl::CriticalSection m_lock;
  std::vector<PendingBuiltFile> m_pendingBuiltFiles;
};

class NetProjectFile : public project::DeclaredContainer<project::keys::NetProjectFileKeys> {
 public:
  NetProjectFile(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetFile() const { return GetString(Key::m_file); }
  int GetType() const { return GetInt(Key::m_type); }
  void Set_m_file(const CString& path) { SetString(Key::m_file, path); }
  // 1 for a code file, 2 for any other file of the project.
  void Set_m_type(int type) { SetInt(Key::m_type, type); }
};

// A page file the developer chose to use for both views of a page: type 2
// "Use in Mobile mode", 1 "Use in Desktop mode". A page without a record
// counts as type 0.
class COverridenFile : public project::DeclaredContainer<project::keys::COverridenFileKeys> {
 public:
  static constexpr int kNotOverridden = 0;
  static constexpr int kDesktopMode = 1;
  static constexpr int kMobileMode = 2;

  COverridenFile(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetName() const { return GetString(Key::m_name); }
  void SetName(const CString& name) { SetKeyString(Key::m_name, name); }
  int GetType() const { return GetInt(Key::m_type); }
  void SetType(int type) { SetInt(Key::m_type, type); }
  void Set_m_name(const CString& name) { SetName(name); }
  void Set_m_type(int type) { SetType(type); }
  int Get_m_type() const { return GetType(); }
};

// The names and files of the desktop package of the built application.
class CCreateAppSettings : public project::DeclaredContainer<project::keys::CCreateAppSettingsKeys> {
 public:
  CCreateAppSettings(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetAppName() const { return GetString(Key::m_strAppName); }
  void SetAppName(const CString& v) { SetString(Key::m_strAppName, v); }
  CString GetAppVersion() const { return GetString(Key::m_strAppVersion); }
  void SetAppVersion(const CString& v) { SetString(Key::m_strAppVersion, v); }
  CString GetPublisherName() const { return GetString(Key::m_strPublisherName); }
  void SetPublisherName(const CString& v) { SetString(Key::m_strPublisherName, v); }
  CString GetAppURL() const { return GetString(Key::m_strAppURL); }
  void SetAppURL(const CString& v) { SetString(Key::m_strAppURL, v); }
  CString GetIconFile() const { return GetString(Key::m_strIconFile); }
  void SetIconFile(const CString& v) { SetString(Key::m_strIconFile, v); }
  CString GetInstallerFile() const { return GetString(Key::m_strInstallerFile); }
  void SetInstallerFile(const CString& v) { SetString(Key::m_strInstallerFile, v); }
};

// What the last build recorded (its time, the files it copied and produced,
// the tables it covered), the files of the generated .NET project, the output
// files the developer overrode and the desktop packaging settings.
#pragma once

#include "platform/WinTypes.h"
#include "project/keys/BuilderKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

class NonProcessFile : public project::DeclaredContainer<project::keys::NonProcessFileKeys> {
 public:
  NonProcessFile(pugi::xml_node element, project::IWorkspace* workspace);
};

class BuiltFile : public project::DeclaredContainer<project::keys::BuiltFileKeys> {
 public:
  BuiltFile(pugi::xml_node element, project::IWorkspace* workspace);
};

class BuildInfo : public project::DeclaredContainer<project::keys::BuildInfoKeys> {
 public:
  BuildInfo(pugi::xml_node element, project::IWorkspace* workspace);

  // The time of the last build, kept as its two 32-bit halves, each written
  // as a signed decimal (a half of 2^31 or more reads negative in the file).
  FILETIME GetBuildTime() const;
  void SetBuildTime(const FILETIME& time);

  project::IndexedPropertyVector<NonProcessFile, false> GetNonProcessFiles() {
    return {GetNodeAddress(), Key::nonProcessFiles, NonProcessFile::Key::filename, GetIWorkspace()};
  }
  project::IndexedPropertyVector<BuiltFile, false> GetBuiltFiles() {
    return {GetNodeAddress(), Key::builtFiles, BuiltFile::Key::filename, GetIWorkspace()};
  }
};

class NetProjectFile : public project::DeclaredContainer<project::keys::NetProjectFileKeys> {
 public:
  NetProjectFile(pugi::xml_node element, project::IWorkspace* workspace);
};

class COverridenFile : public project::DeclaredContainer<project::keys::COverridenFileKeys> {
 public:
  COverridenFile(pugi::xml_node element, project::IWorkspace* workspace);
};

class CCreateAppSettings : public project::DeclaredContainer<project::keys::CCreateAppSettingsKeys> {
 public:
  CCreateAppSettings(pugi::xml_node element, project::IWorkspace* workspace);
};

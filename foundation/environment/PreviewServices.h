// What the project preview needs of the parts of the program above the
// foundation: the open project's settings, the local preview server, the
// project's connections and the notice that a project cannot be previewed.
// Each is an interface that its owner implements and installs at start-up;
// the foundation keeps a pointer and never owns or deletes what it is given.
#pragma once

#include <map>

#include "platform/CString.h"

// The connections of a project by id, as the preview server is started with.
using PreviewConnectionMap = std::map<CString, CString>;

// The open project's builder settings and folder.
class IPreviewProject {
 public:
  virtual ~IPreviewProject() = default;
  virtual bool IsProjectOpen() const = 0;
  // The address the user set for previewing the project; empty for none.
  virtual CString GetPreviewUrl() const = 0;
  // The folder the project is built into.
  virtual CString GetOutputDir() const = 0;
  // The folder of the project file.
  virtual CString GetProjectFolder() const = 0;
};

// The local web server the built application is previewed on.
class IPreviewServer {
 public:
  // Results of Start.
  static constexpr int kServing = 0;
  static constexpr int kCannotStart = 1;  // the caller tells the user

  virtual ~IPreviewServer() = default;
  virtual bool CanPreview() = 0;
  // Whether it can serve an application on that kind of database.
  virtual bool CanServe(int nDatabaseType) = 0;
  // Starts or restarts the server on the output folder: kServing, kCannotStart,
  // or 2 or 3 for a failure the server has already reported.
  virtual int Start(const CString& strWorkFolder, const CString& strOutputFolder,
                    const PreviewConnectionMap& connections) = 0;
  // The folder it serves now; empty before the first start.
  virtual CString GetCurrentFolder() = 0;
  virtual int GetPort() = 0;
};

// The open project's connections.
class IPreviewConnections {
 public:
  virtual ~IPreviewConnections() = default;
  // The database kind of the default connection; -1 when it has no reader.
  virtual int GetDefaultDatabaseType() = 0;
  // One entry per connection, built on each call.
  virtual PreviewConnectionMap GetConnectionMap() = 0;
};

// Tells the user, modally, that the project cannot be previewed in the browser.
class ICannotPreviewNotice {
 public:
  virtual ~ICannotPreviewNotice() = default;
  virtual void Show() = 0;
};

// Each setter installs its service (null: none) and returns the one before.
IPreviewProject* SetPreviewProject(IPreviewProject* pProject);
IPreviewServer* SetPreviewServer(IPreviewServer* pServer);
IPreviewConnections* SetPreviewConnections(IPreviewConnections* pConnections);
ICannotPreviewNotice* SetCannotPreviewNotice(ICannotPreviewNotice* pNotice);

IPreviewProject* GetPreviewProject();
IPreviewServer* GetPreviewServer();
IPreviewConnections* GetPreviewConnections();
ICannotPreviewNotice* GetCannotPreviewNotice();

// What the project's builder knows of the build engine attached to it: the
// build itself. The engine lives in a library built after the project model.
#pragma once

class IBuildEngine {
 public:
  virtual ~IBuildEngine() = default;
  // 0 full build, 1 incremental build, 2 the files an incremental build left.
  virtual bool Build(int mode) = 0;
};

// The business-template designer stub.
#include "project/designer/BusinessTemplateWIPStub.h"

BusinessTemplateWIPStub& BusinessTemplateWIPStub::Instance() {
  static BusinessTemplateWIPStub stub;
  return stub;
}

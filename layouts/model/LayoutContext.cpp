// The record a layout hands to its containers and bricks.
#include "layouts/model/LayoutContext.h"

#include "foundation/text/StringBuffer.h"

namespace layoutBuilder {

namespace {

CStringBuffer* ThreadBuffer() {
  thread_local CStringBuffer buffer;
  return &buffer;
}

}  // namespace

LayoutContext::LayoutContext(int layoutVersion, CssSheet* main, CssSheet* common)
    : buffer(ThreadBuffer()), mainSheet(main), commonSheet(common), version(layoutVersion) {}

LayoutContext::LayoutContext(int layoutVersion, const CString& businessTemplateName)
    : businessTemplate(businessTemplateName), buffer(ThreadBuffer()), version(layoutVersion) {}

LayoutContext::LayoutContext(int layoutVersion) : buffer(ThreadBuffer()), version(layoutVersion) {}

LayoutContext::LayoutContext(int layoutVersion, CStringBuffer* callerBuffer)
    : buffer(callerBuffer), version(layoutVersion) {}

}  // namespace layoutBuilder

// HTML resources as texts and as browser addresses.
#include "foundation/resources/HtmlResources.h"

#include "foundation/text/Encoding.h"
#include "platform/Environment.h"

namespace {

constexpr int kMaxModulePath = 260;

}  // namespace

bool LoadHtmlResourceById(WORD id, CString& strText) {
  HtmlResourceBytes resource;
  if (!FindHtmlResource(id, resource)) return false;
  strText = Utf8ToCString(CStringA(resource.data, static_cast<int>(resource.size)));
  return true;
}

CString GetHtmlResourceUrl(UINT id) {
  return FormatString(u"res://%s/%d", platform::GetExecutablePath().Left(kMaxModulePath), static_cast<int>(id));
}

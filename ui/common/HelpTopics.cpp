// Help topic requests.
#include "ui/common/HelpTopics.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex g_lock;
std::function<void(const CString&)>& Handler() {
  static auto* h = new std::function<void(const CString&)>;
  return *h;
}
}  // namespace

void ShowHelpTopic(const CString& topic) {
  std::function<void(const CString&)> h;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    h = Handler();
  }
  if (h) {
    h(topic);
  } else {
    std::fprintf(stderr, "help topic %s\n", ToUtf8String(topic).c_str());
  }
}

void SetHelpTopicHandler(std::function<void(const CString&)> handler) {
  std::lock_guard<std::mutex> hold(g_lock);
  Handler() = std::move(handler);
}

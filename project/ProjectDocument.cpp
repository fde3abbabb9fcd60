// The project document, the registry that maps a node to its document, and
// the element helpers that keep the index current.
#include "project/ProjectDocument.h"

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "foundation/text/Crc32.h"

namespace project {

namespace {

// Open documents, found from any node through the document's root node.
// Looked up on every item construction from any thread, so the common case
// (a handful of documents) is a lock-free scan of a few atomic slots.
constexpr size_t kSlots = 64;

struct DocumentSlot {
  std::atomic<const pugi::xml_node_struct*> root{nullptr};
  std::atomic<ProjectDocument*> document{nullptr};
};

struct DocumentRegistry {
  DocumentSlot slots[kSlots];
  std::atomic<size_t> used{0};  // slots at or beyond this index were never taken
  std::mutex overflowMutex;
  std::map<const pugi::xml_node_struct*, ProjectDocument*> overflow;
  std::atomic<bool> hasOverflow{false};
};

DocumentRegistry& Registry() {
  static DocumentRegistry registry;
  return registry;
}

void Register(const pugi::xml_node_struct* root, ProjectDocument* document) {
  DocumentRegistry& r = Registry();
  for (size_t i = 0; i < kSlots; ++i) {
    const pugi::xml_node_struct* expected = nullptr;
    DocumentSlot& slot = r.slots[i];
    if (slot.document.load(std::memory_order_acquire) != nullptr) continue;
    ProjectDocument* none = nullptr;
    if (!slot.document.compare_exchange_strong(none, document, std::memory_order_acq_rel)) continue;
    slot.root.compare_exchange_strong(expected, root, std::memory_order_release);
    size_t used = r.used.load(std::memory_order_acquire);
    while (used < i + 1 && !r.used.compare_exchange_weak(used, i + 1, std::memory_order_acq_rel)) {
    }
    return;
  }
  std::lock_guard lock(r.overflowMutex);
  r.overflow[root] = document;
  r.hasOverflow.store(true, std::memory_order_release);
}

void Unregister(const pugi::xml_node_struct* root, ProjectDocument* document) {
  DocumentRegistry& r = Registry();
  for (size_t i = 0; i < kSlots; ++i) {
    DocumentSlot& slot = r.slots[i];
    if (slot.document.load(std::memory_order_acquire) == document) {
      slot.root.store(nullptr, std::memory_order_release);
      slot.document.store(nullptr, std::memory_order_release);
      return;
    }
  }
  std::lock_guard lock(r.overflowMutex);
  r.overflow.erase(root);
}

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

ProjectDocument::ProjectDocument() { Register(m_document.internal_object(), this); }

ProjectDocument::~ProjectDocument() { Unregister(m_document.internal_object(), this); }

ProjectDocument* ProjectDocument::Of(pugi::xml_node node) {
  if (!node) return nullptr;
  const pugi::xml_node_struct* root = node.root().internal_object();
  DocumentRegistry& r = Registry();
  size_t used = r.used.load(std::memory_order_acquire);
  for (size_t i = 0; i < used; ++i) {
    DocumentSlot& slot = r.slots[i];
    if (slot.root.load(std::memory_order_acquire) == root) return slot.document.load(std::memory_order_acquire);
  }
  if (!r.hasOverflow.load(std::memory_order_acquire)) return nullptr;
  std::lock_guard lock(r.overflowMutex);
  auto it = r.overflow.find(root);
  return it == r.overflow.end() ? nullptr : it->second;
}

bool ProjectDocument::LoadText(std::string_view utf8) {
  // The index describes the old nodes: start from a fresh one.
  m_index.Clear();
  pugi::xml_parse_result result =
      m_document.load_buffer(utf8.data(), utf8.size(), kProjectParseOptions, pugi::encoding_utf8);
  if (!result) {
    m_document.reset();
    return false;
  }
  DropLayoutWhitespace(m_document);
  return true;
}

std::string ProjectDocument::GetXmlText() const { return PrintProjectText(m_document); }

std::string PrintProjectText(const pugi::xml_document& document) {
  StringWriter writer;
  document.save(writer, "\t", pugi::format_indent, pugi::encoding_utf8);
  return std::move(writer.text);
}

std::uint32_t ProjectTextChecksum(const pugi::xml_document& document) {
  struct ChecksumWriter : pugi::xml_writer {
    std::uint32_t crc = 0;
    void write(const void* data, size_t size) override { crc = GetSharedCrc32().Update(crc, data, size); }
  } writer;
  document.save(writer, "\t", pugi::format_indent, pugi::encoding_utf8);
  return writer.crc;
}

std::string PrintCompactText(const pugi::xml_document& document) {
  StringWriter writer;
  document.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
  return std::move(writer.text);
}

bool IsNestedDeeperThan(const pugi::xml_node& root, int limit) {
  if (!root) return false;
  // The level of `node` in the tree: the document is level 0, its root
  // element level 1. Only elements count against the limit.
  int level = root.type() == pugi::node_document ? 0 : 1;
  auto tooDeep = [&](const pugi::xml_node& node) { return node.type() == pugi::node_element && level > limit; };
  if (tooDeep(root)) return true;
  pugi::xml_node node = root;
  for (;;) {
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      ++level;
      if (tooDeep(node)) return true;
      continue;
    }
    for (;;) {
      if (node == root) return false;
      if (pugi::xml_node sibling = node.next_sibling()) {
        node = sibling;
        if (tooDeep(node)) return true;
        break;
      }
      node = node.parent();
      --level;
    }
  }
}

void DropLayoutWhitespace(pugi::xml_node root) {
  auto blank = [](const char* text) {
    for (; *text; ++text) {
      if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') return false;
    }
    return true;
  };
  // Removed after the walk, which must not lose its place.
  std::vector<pugi::xml_node> drop;
  pugi::xml_node node = root;
  for (;;) {
    if (node.type() == pugi::node_pcdata && (node.previous_sibling() || node.next_sibling()) && blank(node.value())) {
      drop.push_back(node);
    }
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      continue;
    }
    for (;;) {
      if (node == root) {
        for (pugi::xml_node text : drop) text.parent().remove_child(text);
        return;
      }
      if (pugi::xml_node sibling = node.next_sibling()) {
        node = sibling;
        break;
      }
      node = node.parent();
    }
  }
}

pugi::xml_node FindChildElement(pugi::xml_node element, const PropertyName& name) {
  if (!element || name.IsNull()) return {};
  if (ProjectDocument* document = ProjectDocument::Of(element)) return document->GetIndex().FindChild(element, name);
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && std::strcmp(child.name(), name.GetText()) == 0) return child;
  }
  return {};
}

pugi::xml_node AppendChildElement(pugi::xml_node element, const PropertyName& name) {
  if (!element || name.IsNull()) return {};
  pugi::xml_node child = element.append_child(name.GetText());
  if (ProjectDocument* document = ProjectDocument::Of(element)) document->GetIndex().NoteAppendedChild(element, child);
  return child;
}

pugi::xml_node FindOrAppendChild(pugi::xml_node element, const PropertyName& name) {
  pugi::xml_node child = FindChildElement(element, name);
  return child ? child : AppendChildElement(element, name);
}

void RemoveChildElement(pugi::xml_node parent, pugi::xml_node child) {
  if (!parent || !child || child.parent() != parent) return;
  if (ProjectDocument* document = ProjectDocument::Of(parent)) document->GetIndex().ForgetSubtree(parent, child);
  parent.remove_child(child);
}

void RemoveAllChildren(pugi::xml_node element) {
  if (!element || !element.first_child()) return;
  if (ProjectDocument* document = ProjectDocument::Of(element)) document->GetIndex().ForgetChildren(element);
  element.remove_children();
}

}  // namespace project

// The project's one XML document, the index kept beside it, and the helpers
// through which every writer adds and removes elements so that the index
// stays right.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "project/properties/ElementIndex.h"
#include "project/properties/PropertyName.h"

namespace project {

class ProjectDocument {
 public:
  ProjectDocument();
  ~ProjectDocument();
  ProjectDocument(const ProjectDocument&) = delete;
  ProjectDocument& operator=(const ProjectDocument&) = delete;

  pugi::xml_document& GetDocument() { return m_document; }
  const pugi::xml_document& GetDocument() const { return m_document; }
  ElementIndex& GetIndex() { return m_index; }

  // The project document that holds the node; null for a node of any other
  // document, whose elements then work without index or modified states.
  static ProjectDocument* Of(pugi::xml_node node);

  // Parses a project text (UTF-8) with the project file's options; on a parse
  // error the document is left empty and the result is false.
  bool LoadText(std::string_view utf8);
  // The project text: the declaration, elements indented by one tab per level,
  // line feeds alone, UTF-8 without byte-order mark.
  std::string GetXmlText() const;

  // While build workers read the document, nothing that looks like a read may
  // write: items constructed meanwhile fill no defaults and opening a missing
  // list creates no element. Counted, so nested phases work.
  void BeginSharedReading() { m_sharedReaders.fetch_add(1, std::memory_order_acq_rel); }
  void EndSharedReading() { m_sharedReaders.fetch_sub(1, std::memory_order_acq_rel); }
  bool IsSharedReading() const { return m_sharedReaders.load(std::memory_order_acquire) > 0; }

  // Set while the object tree of a project read from an older format is
  // built: every item made over this document meanwhile, on whatever thread,
  // completes the properties it lacks. Items of other documents, also those
  // loading at the same time, are not touched.
  void SetOlderProjectLoad(bool older) { m_olderProjectLoad.store(older, std::memory_order_release); }
  bool IsOlderProjectLoad() const { return m_olderProjectLoad.load(std::memory_order_acquire); }

 private:
  pugi::xml_document m_document;
  ElementIndex m_index;
  std::atomic<int> m_sharedReaders{0};
  std::atomic<bool> m_olderProjectLoad{false};
};

class SharedReadingScope {
 public:
  explicit SharedReadingScope(ProjectDocument& document) : m_document(document) { m_document.BeginSharedReading(); }
  ~SharedReadingScope() { m_document.EndSharedReading(); }
  SharedReadingScope(const SharedReadingScope&) = delete;
  SharedReadingScope& operator=(const SharedReadingScope&) = delete;

 private:
  ProjectDocument& m_document;
};

// The parse options of project texts: CDATA and entities on; line-end and
// attribute normalisation, comments, processing instructions and the
// declaration off, so the first child is the root element. A text made of
// white space alone is kept when it is an element's only child, so a value of
// blanks survives a save and a reload.
constexpr unsigned int kProjectParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata_single;

// Any document printed as a project text is: the declaration, one tab per
// level, line feeds alone, UTF-8 without byte-order mark.
std::string PrintProjectText(const pugi::xml_document& document);
// The CRC-32 of PrintProjectText(document), computed as the text is printed,
// without holding it: the indentation of a deep document is far larger than
// the document.
std::uint32_t ProjectTextChecksum(const pugi::xml_document& document);
// The same document without indentation or line breaks, for copies that are
// read back in memory and never shown: it parses to the same elements, and
// its length does not grow with the depth of the elements.
std::string PrintCompactText(const pugi::xml_document& document);

// Removes the texts of blanks that stand beside other nodes of their element:
// they only lay out the file, and a printed project would lose them on its
// next reading anyway (one written as character references, "&#32;", is not
// recognised as layout while parsing). A text of blanks that is an element's
// only child is a value and stays. Walks without recursion.
void DropLayoutWhitespace(pugi::xml_node root);

// The deepest a project's elements are nested (the root element being
// level 1) in a file this program accepts: the program writes a dozen
// levels, and the indentation of a file costs its depth for each element.
inline constexpr int kMaxProjectDepth = 256;
// True when an element lies deeper than `limit` levels; stops at the first
// such element, and walks without recursion.
bool IsNestedDeeperThan(const pugi::xml_node& root, int limit);

// The first child element of that name (null when none), through the index.
pugi::xml_node FindChildElement(pugi::xml_node element, const PropertyName& name);
// Appends a child element and enters it in the element's name index.
pugi::xml_node AppendChildElement(pugi::xml_node element, const PropertyName& name);
// The child of that name, appended when missing.
pugi::xml_node FindOrAppendChild(pugi::xml_node element, const PropertyName& name);
// Removes a child (and its subtree) and every index entry and modified state
// that refers to it.
void RemoveChildElement(pugi::xml_node parent, pugi::xml_node child);
// Removes all children of an element, with their index entries and states.
void RemoveAllChildren(pugi::xml_node element);

}  // namespace project

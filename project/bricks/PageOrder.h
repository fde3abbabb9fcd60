// The order in which pages key the catalogues of bricks and page layouts: by
// type, then table, parent type, tab and page id, texts by code unit.
#pragma once

#include <tuple>

#include "project/tables/PageDescriptor.h"

namespace bricks {

struct PageDescriptorLess {
  bool operator()(const project::PageDescriptor& a, const project::PageDescriptor& b) const {
    return std::tie(a.type, a.table, a.parentType, a.tabId, a.pageId) <
           std::tie(b.type, b.table, b.parentType, b.tabId, b.pageId);
  }
};

// The page a catalogue files an entry under: the table without its first
// schema or owner prefix, and the page type; a type that is no page type
// loses the table, and parent type, tab and page id are dropped.
project::PageDescriptor NormalisePage(const project::PageDescriptor& page);

}  // namespace bricks

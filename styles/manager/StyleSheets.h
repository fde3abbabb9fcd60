// The style sheets of a style-and-colour pair: the six sheets a build writes
// into the application and the editors' preview sheets in the project's
// style cache, the merged description they are built from, and that
// description as XML for the build's templates.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/tables/PageDescriptor.h"
#include "styles/manager/StylePairs.h"

namespace project {
class IWorkspace;
}

namespace styleBuilder {
class FontSets;
}

namespace styleManager {

class StyleManager;

// The six files of a set, in the order they are written: three of the
// classic builder, then three of the new-layout builder.
inline constexpr const char16_t* kStyleSheetFiles[6] = {u"styleOld.css", u"styleIEOld.css", u"styleRTLOld.css",
                                                        u"style.css",    u"styleIE.css",    u"styleRTL.css"};

// What writing a set did.
struct StyleSheetSetResult {
  // The sheets written, in order; a file that could not be written is not
  // among them.
  std::vector<AbsolutePath> written;
  // For the build log: files that could not be written, and what the style
  // builders found missing or mistyped in the description.
  std::vector<CString> problems;
};

// The pair's style description with its colour scheme laid over it, after
// ResolveStyleAndColors (the pair takes the names it resolved to). Null when a
// catalogue is empty.
nlohmann::json GetMergedDescription(StyleManager& manager, StringPair& pair);

// Builds the six sheets of the pair into the folder (created when missing),
// scoped by the pair's folder name, and adds each written file to the built
// style files. Reads nothing of the style manager: several build workers run
// it at once for different pairs.
StyleSheetSetResult WriteStyleSheetSet(const nlohmann::json& description, const StringPair& pair,
                                       const AbsolutePath& folder, project::IWorkspace* workspace,
                                       const styleBuilder::FontSets& fontSets);

// Rewrites the pair's preview sheets in the style cache (the scope "preview")
// when its style's or colour scheme's file changed since the last time, or
// the first time the pair is asked for. The result's list is empty when
// nothing needed writing. On the main thread.
StyleSheetSetResult UpdatePreviewStyleSheets(StyleManager& manager, const StringPair& pair);

// The merged description of the page's style and colour scheme, as XML below
// the node.
void AddPageStyleToXml(StyleManager& manager, const project::PageDescriptor& page, pugi::xml_node node);

// The description below the node: an object's members as elements in name
// order, an array's elements as "item" elements, and every other value as
// text ("1"/"0" for flags, six decimals for reals, "0" for null).
void DescriptionToXml(const nlohmann::json& value, pugi::xml_node node);

}  // namespace styleManager

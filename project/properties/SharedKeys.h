// Element names that the property system itself writes.
#pragma once

#include "project/properties/PropertyName.h"

namespace project::keys {

// Every item of a list and every text of a list or set of texts.
inline constexpr PropertyName v("v");
// The lists held directly in their owner's element.
inline constexpr PropertyName vector("vector");
// The two children of a multilanguage text.
inline constexpr PropertyName text("text");
inline constexpr PropertyName nameType("nameType");

}  // namespace project::keys

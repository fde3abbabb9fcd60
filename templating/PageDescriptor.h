// The identity of one page of the generated application and the page types,
// as the template processor names them; the project model owns both.
#pragma once

#include "project/tables/PageDescriptor.h"

using project::GetPageTypeCategory;
using project::IsValidPageType;
using project::PageDescriptor;
using project::PageKeyToPageType;
using project::PageType;
using project::PageTypeToKey;

// The identity of one page of the generated application and the page-type
// keys, as the template processor names them; the project model owns both.
#pragma once

#include "project/tables/PageTypes.h"

using project::IsValidPageType;
using project::PageDescriptor;
using project::PageKeyToPageType;
using project::PageTypeToKey;

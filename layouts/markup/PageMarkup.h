// The page template a layout writes: its skeleton with every standard block
// replaced by the markup of the block's containers and bricks.
#pragma once

#include "layouts/model/Layout.h"
#include "platform/CString.h"
#include "project/tables/PageDescriptor.h"

namespace layoutBuilder {

// The skeleton of the layout's page template, read through the open project's
// layout manager; empty when there is no project, no manager or no file.
CString ReadPageSkeleton(const Layout& layout, const CString& businessTemplate);

// The page template of the layout over the skeleton given (what GetPageHtml
// does once it has read the skeleton).
CString FillPageSkeleton(const Layout& layout, const CString& skeleton, const CString& businessTemplate,
                         const project::PageDescriptor& page);

// The text a value becomes when it is an argument of a template that is
// filled twice: its percent signs doubled, so that the second filling writes
// them as they are instead of taking them for placeholders.
CString EscapeForSecondFilling(const CString& value);

}  // namespace layoutBuilder

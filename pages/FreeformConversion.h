// Swapping a page's field grid against its free-form text, editing the
// free-form block of a page text and making the wrapper of a positioned block.
#pragma once

#include <set>

#include "html/HtmlSelection.h"
#include "html/Map.h"
#include "pages/FreeformProject.h"
#include "platform/CString.h"

// "data-brick" values of the grid brick of a page type on a Bootstrap layout.
std::set<CString> GetGridKinds(int pageType);
// Class words of the grid element of a page type on any other layout.
std::set<CString> GetFieldGridClasses(int pageType);

// The page's field-grid element, or End. A grid TABLE without TBODY gets one
// around its content, and that TBODY is the grid.
HTMLParser::Position FindFieldGrid(HTMLParser::Map& page, const FreeformPage& descriptor);

// Replaces the grid element of the page by the elements of the text; the text
// then holds the replaced element, indented. False, with the text unchanged,
// when there is no grid or the text is empty.
bool ConvertPageBricksToFreeForm(HTMLParser::Map& page, const FreeformPage& descriptor, CString& text,
                                 bool placeSelection);

// The first tag whose class holds the free-form block word, or End.
HTMLParser::Position FindFreeFormBlock(HTMLParser::Map& text);

// Puts the selection around the content of the first wrapper marked as holding
// the focus, or around the whole text; every focus mark is taken away.
bool SelectFocusedBlock(HTMLParser::Map& text);

// Replaces the free-form block of the selection's page by the text; the
// selection then holds the new page, indented, and the text the old block.
bool ReplaceFreeFormBlock(HtmlSelection& selection, CString& text, bool markFocus);

// The wrapper of a new positioned block: kind 2 a view control, 17 a free text.
CString MakeFreeFormBlock(const CString& content, int left, int top, int kind);

// Adds a captcha block to the stored free-form texts of the page type, or
// takes every captcha out of them.
void AddCaptchaBlock(IFreeformProject& project, int pageType, IFreeformTable* table);
void RemoveCaptchaBlocks(IFreeformProject& project, int pageType, IFreeformTable* table);

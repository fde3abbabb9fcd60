// The keywords of the layout description language, shared by the reader
// (which words can name nothing) and the code editor's tokenizer.
#include "layouts/model/LayoutTokens.h"

namespace layoutBuilder {

namespace {

constexpr LayoutKeyword kKeywords[] = {
    {u"@template=", true, 1, 9},      {u"beginblock", true, 1, 3},      {u"endblock", true, 2, 4},
    {u"width=", false, 2, 10},        {u"screenbound", false, 2, 35},   {u"screenbound", false, 3, 35},
    {u"top", false, 2, 17},           {u"left", false, 2, 18},          {u"right", false, 2, 20},
    {u"bottom", false, 2, 21},        {u"bare", false, 2, 0},           {u"begincontainer", true, 2, 5},
    {u"begincontainer", true, 3, 5},  {u"endcontainer", true, 3, 6},    {u"vertical", false, 3, 23},
    {u"horizontal", false, 3, 22},    {u"grid", false, 3, 24},          {u"menu", false, 3, 26},
    {u"div", false, 3, 25},           {u"navbar", false, 3, 36},        {u"navbar_form", false, 3, 37},
    {u"row", false, 3, 38},           {u"column", false, 3, 39},        {u"container", false, 3, 41},
    {u"bsgrid", false, 3, 40},        {u"style=", false, 3, 11},        {u"color=", false, 3, 12},
    {u"columns=", false, 3, 14},      {u"width=", false, 3, 10},        {u"align=", false, 3, 13},
    {u"brick", true, 3, 7},           {u"header", true, 3, 8},          {u"color1", false, 4, 31},
    {u"color2", false, 4, 32},        {u"color3", false, 4, 33},        {u"left", false, 4, 27},
    {u"right", false, 4, 29},         {u"center", false, 4, 28},        {u"bottomsep", false, 4, 30},
    {u"table=", false, 4, 34},
};

static_assert(sizeof(kKeywords) / sizeof(kKeywords[0]) == 40);

}  // namespace

const LayoutKeyword* GetKeywordTable() { return kKeywords; }

int GetKeywordCount() { return static_cast<int>(sizeof(kKeywords) / sizeof(kKeywords[0])); }

bool IsKeywordText(const CString& word) {
  for (const LayoutKeyword& row : kKeywords) {
    if (word == row.keyword) return true;
  }
  return false;
}

}  // namespace layoutBuilder

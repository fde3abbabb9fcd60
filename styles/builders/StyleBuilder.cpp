// The classic style builder: runs the element builders over the description
// and prints their sheets; a preview's skins are built by the worker pool.
#include "styles/builders/StyleBuilder.h"

#include <cstdint>
#include <exception>

#include "foundation/files/TextFiles.h"
#include "foundation/paths/PathText.h"
#include "foundation/system/SystemInfo.h"
#include "foundation/text/ColorText.h"
#include "foundation/text/StringBuffer.h"
#include "styles/builders/ButtonBuilder.h"
#include "styles/builders/GridSkinBuilder.h"
#include "styles/builders/MenuSkinBuilder.h"
#include "styles/builders/MessagesBuilder.h"
#include "styles/builders/PanelBuilder.h"
#include "styles/builders/SkinBuilder.h"
#include "styles/builders/StyleFunctions.h"
#include "styles/builders/TabBuilder.h"

namespace styleBuilder {

namespace {

const CString kWrapper = u" .brenik-wrapper";

unsigned WorkerCount(unsigned requested) {
  if (requested > 0) return requested;
  DWORD processors = GetProcessorCount();
  return processors > 0 ? static_cast<unsigned>(processors) : 1u;
}

}  // namespace

StyleBuilder::StyleBuilder(const nlohmann::json& root, CStringBuffer* mainBuffer, CStringBuffer* ieBuffer,
                           CStringBuffer* rtlBuffer, const CString& styleFolder, const CString& styleName,
                           project::IWorkspace* workspace, const FontSets& fontSets, unsigned threadCount)
    : StyleElementBuilder(root, &m_mainSheet, &m_ieSheet),
      project::CWorkSpaceItem(workspace),
      utils::CFileQueue<StyleBuilderTask, StyleBuilderContext>(WorkerCount(threadCount)),
      m_pMainBuffer(mainBuffer),
      m_pIeBuffer(ieBuffer),
      m_pRtlBuffer(rtlBuffer),
      m_mainSheet(1, u"." + styleName, kWrapper),
      m_ieSheet(1, u"." + styleName, kWrapper),
      m_styleName(styleName),
      m_pFontSet(&fontSets.Get(StylePath("globals", "font", "set").GetValue(root, u"Arial"))),
      m_styleFolder(styleFolder),
      m_fontCss(root, *m_pFontSet),
      m_imageStamp(ComputeImageStamp(root, StylePath("globals", "font", "set").GetValue(root, u"Arial"))) {
  CreateButtonBuilders();
}

StyleBuilder::~StyleBuilder() {
  // The workers call Process, which uses every member below: they must be
  // joined before any of it goes.
  Shutdown();
}

CString StyleBuilder::ComputeImageStamp(const nlohmann::json& root, const CString& fontSetName) {
  // 64-bit FNV-1a over the compact description and the font set's name.
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](const std::string& bytes) {
    for (unsigned char c : bytes) {
      hash ^= c;
      hash *= 1099511628211ull;
    }
  };
  add(root.dump());
  add(std::string(1, '\0'));
  add(platform::Utf16ToUtf8(fontSetName.view()));
  static const char kDigits[] = "0123456789abcdef";
  CString stamp;
  for (int shift = 60; shift >= 0; shift -= 4) stamp += static_cast<char16_t>(kDigits[(hash >> shift) & 0xF]);
  return stamp;
}

std::vector<const nlohmann::json*> StyleBuilder::Skins() {
  CString problem;
  std::vector<const nlohmann::json*> skins = FindSkinObjects(m_node, m_styleName, problem);
  if (!problem.IsEmpty()) AddProblem(problem);
  return skins;
}

std::vector<CString> StyleBuilder::GetProblems() {
  wxtl::CriticalSection::Lock hold(m_lock);
  return m_problems;
}

void StyleBuilder::AddProblem(const CString& text) {
  wxtl::CriticalSection::Lock hold(m_lock);
  m_problems.push_back(text);
}

void StyleBuilder::Build() {
  SkinBuildOptions options;
  for (const nlohmann::json* skin : Skins()) {
    CString name = StylePath("name").GetValue(*skin, CString());
    if (name == u"grid") continue;  // the grid is built from "globals"/"grid"
    RunElement(u"skin \"" + name + u"\"",
               [&] { BuildSkinElements(*skin, name, &m_mainSheet, &m_ieSheet, options, false); });
  }
  BuildGlobalSkins();
  AddPageRules();
  RunElement(u"buttons", [&] { AddButtonRules(); });

  const nlohmann::json& globals = StylePath("globals").GetNode(m_node);
  RunElement(u"panels", [&] {
    PanelBuilder(StylePath("common").GetNode(globals), &m_mainSheet, &m_ieSheet, this, u"brenik-panel").Build();
  });
  RunElement(u"tabs", [&] { TabBuilder(StylePath("tabs").GetNode(globals), &m_mainSheet, &m_ieSheet, this).Build(); });
  RunElement(u"messages", [&] {
    MessagesBuilder(StylePath("messages").GetNode(globals), &m_mainSheet, &m_ieSheet, this, u"brenik-message").Build();
  });
  RunElement(u"main buttons", [&] { AddMainButtonRules(); });

  m_mainSheet.WriteTo(*m_pMainBuffer, CssRule::LeftToRight, false);
  m_mainSheet.WriteTo(*m_pRtlBuffer, CssRule::RightToLeft, false);
  m_ieSheet.WriteTo(*m_pIeBuffer, CssRule::LeftToRight, false);
  AppendCustomCss(false, true);
}

void StyleBuilder::BuildSkinElements(const nlohmann::json& skin, const CString& name, CssSheet* sheet,
                                     CssSheet* ieSheet, const SkinBuildOptions& options, bool withDisabled) {
  if (name == u"menu") {
    MenuSkinBuilder(skin, sheet, ieSheet, this, options).Build();
  } else if (name == u"hmenu") {
    MenuContainer(skin, sheet, ieSheet, this, options).Build();
  } else {
    SkinBuilder(skin, sheet, ieSheet, this, options).Build();
  }
  if (withDisabled) DisabledSkinBuilder(skin, sheet, ieSheet, this, options).Build();
}

void StyleBuilder::BuildGlobalSkins() {
  const SkinBuildOptions options;
  RunElement(u"horizontal menu", [&] {
    HMenuSkinBuilder(StylePath("globals", "hmenu").GetNode(m_node), &m_mainSheet, &m_ieSheet, this, options).Build();
  });
  RunElement(u"grid", [&] {
    GridSkinBuilder(StylePath("globals", "grid").GetNode(m_node), &m_mainSheet, &m_ieSheet, this, options).Build();
  });
}

void StyleBuilder::RunElement(const CString& element, const std::function<void()>& build) {
  // A builder that stops on a value of an unexpected JSON type costs that
  // element its rules, not the whole sheet; the caller logs why.
  try {
    build();
  } catch (const std::exception& error) {
    AddProblem(u"The " + element + u" of the style \"" + m_styleName + u"\" could not be built: " +
               CString(error.what()));
  }
}

void StyleBuilder::AddMainButtonRules() {
  MainButtonBuilder(StylePath("globals", "button3").GetNode(m_node), this).AddToSheets(&m_mainSheet, &m_ieSheet);
}

void StyleBuilder::BuildPreview(bool rightToLeft) {
  AddPageRules();
  RunElement(u"buttons", [&] { AddButtonRules(); });
  BuildGlobalSkins();
  RunElement(u"main buttons", [&] { AddMainButtonRules(); });

  m_mainSheet.WriteTo(*m_pMainBuffer, CssRule::LeftToRight, false);
  m_ieSheet.WriteTo(*m_pIeBuffer, CssRule::LeftToRight, false);
  AppendCustomCss(true, false);

  int context = AddContext(StyleBuilderContext());
  for (const nlohmann::json* skin : Skins()) {
    if (StylePath("name").GetValue(*skin, CString()) == u"grid") continue;
    AddTask(StyleBuilderTask(*skin, rightToLeft), context);
  }
  Commit(context);
  Wait(context, false, true, true);
  RemoveContext(context);
}

void StyleBuilder::BuildSkin(const nlohmann::json& skin, SkinBuildOptions options) {
  CssSheet sheet(1, u"." + m_styleName, kWrapper);
  CssSheet ieSheet(1, u"." + m_styleName, kWrapper);
  const CString name = StylePath("name").GetValue(skin, CString());
  BuildSkinElements(skin, name, &sheet, &ieSheet, options, true);

  CStringBuffer buffer(CStringBuffer::kDefaultCapacity);
  sheet.WriteTo(buffer, CssRule::LeftToRight, false);
  WriteSkinFile(name + u".css", buffer);
  ieSheet.WriteTo(buffer, CssRule::LeftToRight, false);
  WriteSkinFile(name + u"IE.css", buffer);
}

void StyleBuilder::WriteSkinFile(const CString& fileName, const CStringBuffer& buffer) {
  CString path = CombinePath(m_styleFolder, fileName);
  if (!WriteTextFile(path, CString(buffer.View()), CP_UTF8, true)) {
    AddProblem(u"The skin style sheet " + path + u" could not be written.");
  }
}

void StyleBuilder::BuildSkinByName(const CString& name, SkinBuildOptions options) {
  for (const nlohmann::json* skin : Skins()) {
    if (StylePath("name").GetValue(*skin, CString()) == name) {
      BuildSkin(*skin, options);
      return;
    }
  }
}

int StyleBuilder::Process(StyleBuilderTask& task, int /*attempt*/) {
  SkinBuildOptions options;
  options.rightToLeft = task.rightToLeft;
  // An exception must not leave a worker thread (that would end the
  // program): the skin counts as finished and the caller reads why it has
  // no files.
  RunElement(u"skin \"" + StylePath("name").GetValue(task.skin, CString()) + u"\"",
             [&] { BuildSkin(task.skin, options); });
  return 0;
}

COLORREF StyleBuilder::GetBackgroundColor() const {
  return HexToColor(StylePath("globals", "background", "color", "color").GetValue(m_node, u"ffffff"));
}

bool StyleBuilder::IsBackgroundTransparent() const {
  // Only a colour given as the empty text is transparent: a missing or
  // mistyped one is no colour at all and takes the default white.
  const nlohmann::json* color = StylePath("globals", "background", "color", "color").Find(m_node);
  return color != nullptr && color->is_string() && color->get_ref<const std::string&>().empty();
}

void StyleBuilder::AddPageRules() {
  CssSelectors selectors{CssSelector(u".brenik-pagewrapper", CssSelector::Attached),
                         CssSelector(u"body." + m_styleName, CssSelector::Unscoped)};
  CString properties = IsBackgroundTransparent()
                           ? CString(u"background: none;")
                           : FormatString(CString(u"\nbackground-color:#%s;"), ColorToHex(GetBackgroundColor()));
  m_mainSheet.AddRule(selectors, properties, false, CssRule::BothDirections);
}

void StyleBuilder::CreateButtonBuilders() {
  const nlohmann::json& button1 = StylePath("globals", "button1").GetNode(m_node);
  const nlohmann::json& button2 = StylePath("globals", "button2").GetNode(m_node);
  m_button1 = std::make_unique<ButtonBuilder>(button1, this, u"button1");
  m_button2 = std::make_unique<ButtonBuilder>(button2, this, u"button2");
  m_disabledButton1 = std::make_unique<DisabledButtonBuilder>(button1, this, u"button1");
  m_disabledButton2 = std::make_unique<DisabledButtonBuilder>(button2, this, u"button2");
}

void StyleBuilder::AddButtonRules() {
  wxtl::CriticalSection::Lock hold(m_lock);
  for (const CssRule& rule : m_button1->Rules()) m_mainSheet.AddRule(rule.selectors, rule.properties, true, 0);
  for (const CssRule& rule : m_button1->IeRules()) m_ieSheet.AddRule(rule.selectors, rule.properties, true, 0);
}

void StyleBuilder::AppendCustomCss(bool preview, bool toRtl) {
  const nlohmann::json* custom = m_node.is_object() ? StylePath("customCss").Find(m_node) : nullptr;
  if (custom == nullptr || !custom->is_string() || custom->get_ref<const std::string&>().empty()) return;
  CString css(custom->get_ref<const std::string&>().c_str());
  // Previews live two folders deeper than the pages, below "files".
  if (preview) css = RewriteCssUrls(css, u"../../", u"../../files/", kRewriteLeading);
  m_pMainBuffer->AppendString(css);
  if (toRtl) m_pRtlBuffer->AppendString(css);
  m_pIeBuffer->AppendString(css);
}

ButtonBuilder* StyleBuilder::GetButtonBuilder(const CString& name) const {
  if (name == u"button1") return m_button1.get();
  if (name == u"button2") return m_button2.get();
  return nullptr;
}

DisabledButtonBuilder* StyleBuilder::GetDisabledButtonBuilder(const CString& name) const {
  if (name == u"button1") return m_disabledButton1.get();
  if (name == u"button2") return m_disabledButton2.get();
  return nullptr;
}

CString StyleBuilder::MakeFontCss(const nlohmann::json& fontNode) const { return m_fontCss.MakeFontCss(fontNode); }

int StyleBuilder::GetFontSize(const nlohmann::json& fontNode) {
  wxtl::CriticalSection::Lock hold(m_lock);
  return m_fontCss.GetFontSize(fontNode);
}

CString StyleBuilder::GetFontCss(const nlohmann::json& fontNode) {
  wxtl::CriticalSection::Lock hold(m_lock);
  return m_fontCss.GetFontCss(fontNode);
}

int StyleBuilder::GetIntLocked(const StylePath& path, int defaultValue) {
  wxtl::CriticalSection::Lock hold(m_lock);
  return path.GetInt(m_node, defaultValue);
}

bool StyleBuilder::GetBoolLocked(const StylePath& path, bool defaultValue) {
  wxtl::CriticalSection::Lock hold(m_lock);
  return path.GetBool(m_node, defaultValue);
}

CString StyleBuilder::GetValueLocked(const StylePath& path, const CString& defaultText) {
  wxtl::CriticalSection::Lock hold(m_lock);
  return path.GetValue(m_node, defaultText);
}

const nlohmann::json& StyleBuilder::GetNodeLocked(const StylePath& path) {
  wxtl::CriticalSection::Lock hold(m_lock);
  return path.GetNode(m_node);
}

}  // namespace styleBuilder

// The processor record: construction, one run, the output and error raising.
#include "templating/ScriptProc.h"

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/paths/PathText.h"
#include "foundation/resources/StringIds.h"
#include "foundation/system/SystemServices.h"
#include "foundation/text/ResourceStrings.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"
#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"
#include "project/keys/TableKeys.h"
#include "project/languages/LanguageInfo.h"

CScriptProc::CScriptProc(pugi::xml_node builderElement, project::IWorkspace* workspace, ExpressionCache* cache,
                         std::shared_ptr<ITemplateServices> services)
    : CWorkSpaceItem(workspace), m_pExprCache(cache), m_pServices(std::move(services)) {
  if (!m_pServices) m_pServices = std::make_shared<DocumentTemplateServices>(workspace, CString());
  m_arrKeywords = {
      {u"if", u"##if", u"##endif##", DirectiveKind::If},
      {u"foreach", u"##foreach", u"##endfor##", DirectiveKind::Foreach},
      {u"repeat", u"##repeat", u"##endrepeat##", DirectiveKind::Repeat},
      {u"include", u"##include", u"", DirectiveKind::Include},
      {u"fndef", u"##fndef", u"##endfndef##", DirectiveKind::Fndef},
      {u"brick", u"##brick", u"", DirectiveKind::Brick},
      {u"brick_param", u"##brick_param", u"", DirectiveKind::BrickParam},
      {u"btrim", u"##btrim", u"", DirectiveKind::BrickTrim},
      {u"with", u"##with", u"##endwith##", DirectiveKind::With},
      {u"set", u"##set", u"", DirectiveKind::Set},
  };
  m_nodeBuilder = builderElement;
  m_mapObjects[u"@BUILDER"] = builderElement;
  for (const char16_t* name :
       {u"goodname", u"check", u"label", u"tooltip", u"caption", u"custom", u"multitext", u"message",
        u"locale_info", u"langmessages", u"langinfo", u"langcharsets", u"eval", u"app_path", u"concat", u"comment",
        u"native", u"langfile", u"exists", u"uniqid", u"pagetitlelabel", u"trim", u"brickname_attr",
        u"iscodeexpression", u"hasMenuChildren", u"pages_info", u"page_list", u"page_default"}) {
    m_setFunctions.insert(name);
  }
  m_setLayoutFunctions = {u"get_layout", u"get_style"};
  LoadDefines(GetInstallationPath() + u"\\source\\macros.txt");
  m_mapVars[u"@version"] = u"10.3";
  m_mapVars[u"@build"] = u"33793";
}

CScriptProc::~CScriptProc() = default;

void CScriptProc::LoadMacros() {
  const CString path = GetInstallationPath() + u"\\source\\CommonMacroFunctions.txt";
  if (PathExists(path)) {
    ScriptContext context(PageLayoutHandle(), path, 2, filesTxt::Context(GetIWorkspace()), PageDescriptor(), false);
    Run(context);
  }
  // What the common functions bound is where every later run starts.
  m_runVars = m_mapVars;
  m_runObjects = m_mapObjects;
  m_runUserFunctions = m_mapUserFunctions;
  m_bHaveRunBindings = true;
}

void CScriptProc::RestoreRunBindings() {
  if (!m_bHaveRunBindings) {
    m_runVars = m_mapVars;
    m_runObjects = m_mapObjects;
    m_runUserFunctions = m_mapUserFunctions;
    m_bHaveRunBindings = true;
    return;
  }
  m_mapVars = m_runVars;
  m_mapObjects = m_runObjects;
  m_mapUserFunctions = m_runUserFunctions;
}

bool CScriptProc::Run(ScriptContext& context) {
  // A run depends only on its context: bindings another file made with ##set
  // would make a parallel build's output depend on which worker got which file.
  RestoreRunBindings();
  m_mapUniqueIds.clear();
  m_nCallCounter = 0;
  m_Layout = context.m_Layout;
  m_PageDescriptor = context.m_PageDescriptor;
  m_bMobile = context.m_bMobile;
  m_nElementLookups = 0;
  m_setIncludedFiles.clear();
  m_nNesting = 0;
  m_strFileName = context.m_strFilePath;
  m_nLine = 0;
  m_nMode = context.m_nMode;

  CString text = context.m_strText;
  if (text.IsEmpty() && !ReadTextFile(context.m_strFilePath, text, CP_UTF8)) {
    // An unreadable template would otherwise become an empty output file.
    ThrowError(FormatString(u"Cannot read the template file %s", context.m_strFilePath));
    return true;
  }

  CString projectName;
  if (CScriptBuilder* builder = GetBuilder()) {
    projectName = FromUtf8String(builder->GetNodeAddress().child(CScriptBuilder::Key::m_strProjectName.GetText()).child_value());
  }
  m_mapVars[u"@projectName"] = projectName;
  m_mapVars[u"@ext"] = u"php";
  m_mapVars[u"@tmpExt"] = u"htm";
  m_mapVars[u"@pageName"] = PageTypeToKey(m_PageDescriptor.GetEffectiveType());
  m_mapVars[u"@mobile"] = m_bMobile ? u"1" : u"0";

  SetContextVariables(context.m_Context);
  // Binding the context's table, tab or menu reads the project for every
  // file alike; only what the template itself looks up makes its output
  // depend on project data.
  m_nElementLookups = 0;

  m_strOutputFile = context.m_strOutputFile;
  m_Output.Empty();
  ProcessBlock(text.GetString(), text.GetLength(), m_nodeBuilder, 1);

  if (!m_strOutputFile.IsEmpty()) {
    const CString path = m_strOutputFile;
    m_strOutputFile.Empty();
    std::string bytes;
    platform::Utf16ToMultiByte(OutputCodePage(), m_Output.View(), bytes);
    m_Output.Empty();
    CString folder = path;
    const int slash = folder.ReverseFind(u'\\');
    if (slash > 0) CreateFolders(folder.Left(slash), CreateFolderMode::Silent);
    // Written through a temporary file and renamed: an error or a crash never
    // leaves a half-written output file behind.
    if (!platform::WriteWholeFile(path, bytes)) {
      throw CScriptProcException(
          FormatString(LoadResourceString(IDS_ERROR_SAVING_OUTPUT), path, GetSystemErrorText(GetLastError())), 0);
    }
  } else {
    m_Output.CopyTo(context.m_strResult);
  }
  return true;
}

UINT CScriptProc::OutputCodePage() const {
  project::LanguageInfo* languages = GetLanguageSettings();
  const int codepage = languages ? languages->GetProjectCodepage() : 0;
  return static_cast<UINT>(DefaultCodepageIfUnset(codepage));
}

void CScriptProc::OutputText(const char16_t* text, int count) {
  if (count < 1) return;
  m_Output.Append(text, count);
}

void CScriptProc::OutputString(const CString& text) {
  if (!text.IsEmpty()) OutputText(text.GetString(), text.GetLength());
}

bool CScriptProc::ThrowError(const CString& message) {
  if (m_bSuppressErrors) return false;
  CString table;
  auto it = m_mapObjects.find(u"@TABLE");
  if (it != m_mapObjects.end() && it->second) {
    const CString name = FromUtf8String(it->second.child(project::keys::TableInfoKeys::m_strDataSourceTable.GetText()).child_value());
    if (!name.IsEmpty()) table = FormatString(u" [Table:%s]", name);
  }
  const CString line = m_nLine != 0 ? FormatString(u"(%d)", m_nLine) : CString();
  const CString text = FormatString(u"%s%s - %s%s", m_strFileName, line, message, table);
  // Nothing of a failed expansion reaches its output file.
  m_strOutputFile.Empty();
  throw CScriptProcException(text, 1);
}

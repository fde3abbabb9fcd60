// Includes, bricks and the layout lookups of expressions.
#include "foundation/files/TextFiles.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/IntegerText.h"
#include "foundation/text/ResourceStrings.h"
#include "foundation/text/SplitText.h"
#include "project/keys/TableKeys.h"
#include "project/properties/PropertyContainer.h"
#include "templating/ScriptProc.h"

namespace {

int BrickOrientationFromText(const CString& text) {
  if (text == u"VERTICAL") return 0;
  if (text == u"HORIZONTAL") return 1;
  return 3;
}

// Runs a restore step when it goes out of scope, on success, failure or a
// thrown template error alike, so a processor never keeps one brick's state
// into the next file.
template <typename F>
class Restorer {
 public:
  explicit Restorer(F f) : m_f(std::move(f)) {}
  ~Restorer() { m_f(); }
  Restorer(const Restorer&) = delete;
  Restorer& operator=(const Restorer&) = delete;

 private:
  F m_f;
};

}  // namespace

bool CScriptProc::IncludeFile(const CString& path, pugi::xml_node current) {
  const int savedLine = m_nLine;
  const CString savedFile = m_strFileName;
  m_setIncludedFiles.insert(path);
  CString text;
  if (!ReadTextFile(path, text, CP_UTF8))
    return ThrowError(FormatString(LoadResourceString(IDS_INCLUDE_CANNOT_OPEN), path));
  m_strFileName = path;
  m_nLine = 1;
  if (!ProcessBlock(text.GetString(), text.GetLength(), current, 1)) return false;
  m_nLine = savedLine;
  m_strFileName = savedFile;
  return true;
}

bool CScriptProc::ExecuteInclude(const char16_t* text, Directive& directive, pugi::xml_node current) {
  if (directive.args.empty()) return ThrowError(u"Include: missing file name");
  std::vector<std::pair<CString, pugi::xml_node>> saved;
  for (size_t k = 1; k < directive.args.size(); ++k) {
    const CString word = ArgText(text, directive.args[k]);
    const int equals = word.Find(u'=');
    if (equals < 0) return ThrowError(u"Include: invalid substitution");
    const CString name = word.Left(equals);
    const CString valueName = word.Mid(equals + 1);
    auto target = m_mapObjects.find(name);
    auto source = m_mapObjects.find(valueName);
    if (target == m_mapObjects.end() || source == m_mapObjects.end()) {
      return ThrowError(u"Include: invalid substitution value");
    }
    saved.emplace_back(name, target->second);
    target->second = source->second;
  }
  const CString fileName = ArgText(text, directive.args.front());
  CString path = m_pServices->FindSourceFile(fileName);
  if (path.IsEmpty()) path = fileName;
  if (!IncludeFile(path, current)) return false;
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) m_mapObjects[it->first] = it->second;
  return true;
}

bool CScriptProc::IncludeNamedFile(const CString& name, pugi::xml_node current, const CString& defaultPath) {
  CString fileName;
  if (auto param = m_mapBrickParams.find(name); param != m_mapBrickParams.end()) fileName = param->second;
  if (fileName.IsEmpty()) {
    if (auto named = m_Brick.namedFiles.find(name); named != m_Brick.namedFiles.end()) fileName = named->second;
  }
  if (fileName.IsEmpty()) fileName = name + u".htm";
  CString path = m_pServices->FindBrickFile(fileName, m_Brick.layout);
  if (path.IsEmpty()) path = m_pServices->FindBrickFile(fileName, m_Layout);
  if (path.IsEmpty()) path = defaultPath;
  if (path.IsEmpty()) {
    return ThrowError(fileName.IsEmpty() ? FormatString(u"Couldn't find filename for %s", name)
                                         : FormatString(u"Couldn't find file: %s", fileName));
  }
  return IncludeFile(path, current);
}

bool CScriptProc::IncludeBrick(const char16_t* text, const std::vector<ArgSpan>& args, pugi::xml_node current) {
  if (args.empty()) return ThrowError(u"Include: missing file name");
  if (args.size() < 3) return false;
  const CString name = ArgText(text, args[0]);
  const int index = ReadLeadingInt(ArgText(text, args[1]));
  const int orientation = BrickOrientationFromText(ArgText(text, args[2]));

  const std::map<CString, CString> savedParams = m_mapBrickParams;
  const BrickDescriptor savedBrick = m_Brick;
  auto savedTable = m_mapObjects.find(u"@TABLE");
  const bool hadTable = savedTable != m_mapObjects.end();
  const pugi::xml_node savedTableNode = hadTable ? savedTable->second : pugi::xml_node();
  std::vector<std::pair<CString, CString>> savedDefaults;
  Restorer restore([&]() {
    m_Brick = savedBrick;
    m_mapBrickParams = savedParams;
    m_mapObjects.erase(u"@TABLE");
    if (hadTable) m_mapObjects[u"@TABLE"] = savedTableNode;
    for (const auto& [variable, value] : savedDefaults) m_mapVars[variable] = value;
  });

  m_mapBrickParams.clear();
  CString tableName;
  for (size_t k = 3; k < args.size(); ++k) {
    const CString word = ArgText(text, args[k]);
    const int equals = word.Find(u'=');
    if (equals < 0) continue;
    const CString key = word.Left(equals);
    CString value = word.Mid(equals + 1);
    if (key == u"table") {
      value.Remove(u'"');
      tableName = value;
    } else {
      m_mapBrickParams[key] = value;
    }
  }
  m_Brick = m_pServices->MakeBrick(m_Layout, m_PageDescriptor, index, orientation, name);
  if (m_Brick.filePath.IsEmpty()) return ThrowError(FormatString(LoadResourceString(IDS_INCLUDE_UNKNOWN_FILE), name));
  for (const auto& [key, value] : m_Brick.defaultParams) {
    const CString variable = u"@" + key;
    auto existing = m_mapVars.find(variable);
    savedDefaults.emplace_back(variable, existing != m_mapVars.end() ? existing->second : CString());
    m_mapVars[variable] = value;
  }
  const bool tableBound = hadTable && savedTableNode;
  if (!tableName.IsEmpty() || (m_Brick.tableFlag && !tableBound)) {
    pugi::xml_node table;
    if (!SetTableVariable(tableName, table, m_Brick.tableFlag)) return false;
  }
  m_bBrickFlag = m_pServices->GetPageBrickFlag(m_PageDescriptor, m_Brick.name, m_bMobile);
  return IncludeNamedFile(u"filename", current, m_Brick.filePath);
}

bool CScriptProc::CallLayoutFunction(const CString& name, const CString& arguments, pugi::xml_node current,
                                     pugi::xml_node& out) {
  if (!m_setLayoutFunctions.count(name)) return false;
  CString parts[4];
  const std::vector<CString> pieces = SplitText(arguments, u',', EmptyParts::Keep);
  for (size_t piece = 0; piece < 4 && piece < pieces.size(); ++piece) {
    const CString& raw = pieces[piece];
    CStringBuffer expanded;
    if (!ExpandMacros(raw.GetString(), raw.GetLength(), expanded)) return false;
    CString text;
    expanded.CopyTo(text);
    text.Trim();
    ScriptValue value;
    if (!EvaluateExpression(text, current, value)) return false;
    if (piece == 1 && !value.IsText()) {
      pugi::xml_node tableName = value.m_node.child(project::keys::TableInfoKeys::m_strDataSourceTable.GetText());
      parts[piece] = tableName ? NodeText(tableName) : value.GetText();
    } else {
      parts[piece] = value.GetText();
    }
  }
  const PageDescriptor page(parts[1], PageKeyToPageType(parts[0]), parts[2], CString());
  const bool mobile = parts[3] == u"1";
  out = name == u"get_layout" ? m_pServices->GetPageLayoutElement(page, mobile)
                              : m_pServices->GetPageStyleElement(page, mobile);
  return true;
}

// The template processor: expands a template text of the template library
// with its directives, variable paths, expressions, built-in functions,
// macros, includes and bricks against the open project.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "foundation/text/StringBuffer.h"
#include "platform/CString.h"
#include "project/WorkSpaceItem.h"
#include "templating/ExpressionCache.h"
#include "templating/ScriptContext.h"
#include "templating/ScriptValue.h"
#include "templating/TemplateServices.h"

class LanguageDescriptor;

// Follows double quotes and round and square brackets over one character, as
// directive words and iif arguments are split; true when the character was a
// quote or bracket.
bool StepQuotesAndBrackets(char16_t ch, bool& quoted, int& depth);

// The letter table of output escaping; false (text unchanged) for a letter it
// does not know, true for any letter on an empty text.
bool EscapeText(CString& text, char16_t letter);

class CScriptProc : public project::CWorkSpaceItem {
 public:
  // Without services the processor answers its neighbours' questions from the
  // project document (DocumentTemplateServices without a project folder).
  CScriptProc(pugi::xml_node builderElement, project::IWorkspace* workspace, ExpressionCache* cache,
              std::shared_ptr<ITemplateServices> services = nullptr);
  ~CScriptProc() override;
  CScriptProc(const CScriptProc&) = delete;
  CScriptProc& operator=(const CScriptProc&) = delete;

  // Runs the library's common user functions once.
  void LoadMacros();
  // Expands the context; throws CScriptProcException on an error.
  bool Run(ScriptContext& context);

  int GetElementLookupCount() const { return m_nElementLookups; }
  std::set<CString> GetIncludedFiles() const { return m_setIncludedFiles; }
  void SetBuilderNode(pugi::xml_node node) { m_nodeBuilder = node; }
  pugi::xml_node GetBuilderNode() const { return m_nodeBuilder; }
  ITemplateServices& GetServices() { return *m_pServices; }

  // For the directives, functions and tests.
  bool ProcessBlock(const char16_t* text, int length, pugi::xml_node current, int lineBase);
  void OutputText(const char16_t* text, int count);
  void OutputString(const CString& text);
  // Throws the formatted template error; returns false when errors are
  // suppressed, so callers can `return ThrowError(...)`.
  bool ThrowError(const CString& message);

  bool EvaluateExpression(const CString& expression, pugi::xml_node current, ScriptValue& value);
  bool EvaluateNumber(const char16_t* text, int length, int& result);
  bool ExpandMacros(const char16_t* text, int length, CStringBuffer& out);
  bool SubstituteOperands(const char16_t* text, int length, pugi::xml_node current, CStringBuffer& out,
                          bool keepRaw);
  CString CallFunction(const CString& name, pugi::xml_node current, const std::vector<CString>& pieces);
  bool ApplyModifier(CString& text, char16_t letter, const CString& connectionId);
  bool SetContextVariables(const filesTxt::Context& context);
  bool SetTableVariable(const CString& name, pugi::xml_node& out, bool fallback);
  bool SetMenuVariable(const CString& name, pugi::xml_node& out);
  bool FilterAndSort(std::vector<pugi::xml_node>& array, const CString& loopVar, const CString& filter,
                     const CString& order, const CString& distinct);
  bool LoadDefines(const CString& path);
  CString CustomLabelReference(const CString& labelId);
  CString LanguageMessageTable(const LanguageDescriptor& language);
  CString AllLanguageMessageTables();
  CString LanguageCharsetTable(const CString& variableName);
  CString BrickTrim(const CString& kind);

  // Variable stores, readable by tests and the builder.
  const std::map<CString, CString>& GetStringVariables() const { return m_mapVars; }
  const std::map<CString, pugi::xml_node>& GetObjectVariables() const { return m_mapObjects; }
  void SetStringVariable(const CString& name, const CString& value) { m_mapVars[name] = value; }
  void SetObjectVariable(const CString& name, pugi::xml_node node) { m_mapObjects[name] = node; }
  const std::map<CString, CString>& GetMacros() const { return m_mapMacros; }
  const std::map<CString, UserFunction>& GetUserFunctions() const { return m_mapUserFunctions; }
  void SetSuppressErrors(bool suppress) { m_bSuppressErrors = suppress; }
  const LanguageDescriptor* GetLanguage() const { return m_pLanguage; }
  int GetMode() const { return m_nMode; }

  // How deep templates may nest (blocks, includes, bricks and user-function
  // calls together) before the expansion stops with an error.
  static constexpr int kMaxNesting = 150;
  // How many macro replacements one text may take.
  static constexpr int kMaxMacroReplacements = 20000;

 private:
  struct Directive;
  struct ArgSpan {
    int start;
    int length;
  };

  // A block of a block directive: where it starts, how long it is and the
  // line of its first character.
  struct Block {
    int start = 0;
    int length = 0;
    int line = 0;
  };

  // Scanner (directives and blocks).
  bool ParseDirective(const char16_t* text, int length, int& pos, Directive& directive);
  DirectiveKind GetDirectiveKind(const CString& word) const;
  const CKeyword* FindKeyword(const CString& name) const;
  int FindBlockEnd(const char16_t* text, int length, int& pos, const CString& keywordName);
  Block FindBlock(const char16_t* text, int length, int& pos, const Directive& directive, const CString& keywordName);
  bool ExecuteDirective(const char16_t* text, int length, int& pos, Directive& directive,
                        pugi::xml_node current, int& line);
  bool ExecuteIf(const char16_t* text, int length, int& pos, Directive& directive, pugi::xml_node current);
  bool ExecuteForeach(const char16_t* text, int length, int& pos, Directive& directive, pugi::xml_node current);
  bool ExecuteRepeat(const char16_t* text, int length, int& pos, Directive& directive, pugi::xml_node current);
  bool ExecuteWith(const char16_t* text, int length, int& pos, Directive& directive, pugi::xml_node current);
  bool ExecuteSet(const char16_t* text, Directive& directive, pugi::xml_node current);
  bool ExecuteOutput(const char16_t* text, Directive& directive, pugi::xml_node current);
  bool ExecuteFndef(const char16_t* text, int length, int& pos, Directive& directive);
  bool ExecuteInclude(const char16_t* text, Directive& directive, pugi::xml_node current);
  bool NormalizeOperand(const CString& value, CStringBuffer& out) const;
  CString ArgText(const char16_t* text, const ArgSpan& span) const;
  void OutputHeldIndent(const char16_t* text, const Directive& directive);
  // Macros, operands and the calculator, as conditions are evaluated.
  bool EvaluateCondition(const CString& condition, pugi::xml_node current, int& result);
  // The item of a list of the builder element whose key member holds the key
  // (null when none), and the list's first item.
  bool FindBuilderListItem(const CString& listName, const CString& keyName, const CString& key,
                           const CString& notAnArray, pugi::xml_node& found, pugi::xml_node& first);

  // Expressions.
  bool EvaluatePath(const CString& expression, pugi::xml_node current, ScriptValue& value);
  bool Iif(const CString& arguments, pugi::xml_node current, ScriptValue& value, const CString& rest);
  bool IsExpression(const CString& text) const;
  bool IsFunctionName(const CString& name) const;
  std::u16string MakeCacheKey(const CString& expression) const;
  pugi::xml_node LookupMember(pugi::xml_node element, const CString& name);

  // Includes and bricks.
  bool IncludeFile(const CString& path, pugi::xml_node current);
  bool IncludeNamedFile(const CString& name, pugi::xml_node current, const CString& defaultPath);
  bool IncludeBrick(const char16_t* text, const std::vector<ArgSpan>& args, pugi::xml_node current);
  bool CallLayoutFunction(const CString& name, const CString& arguments, pugi::xml_node current, pugi::xml_node& out);

  // Functions.
  bool CallUserFunction(const UserFunction& function, const std::vector<CString>& pieces, pugi::xml_node current);
  CString FormatLabelForMode(const CString& text) const;
  bool GetMenuChildren(const CString& itemExpression, pugi::xml_node current, std::vector<pugi::xml_node>& out);
  bool EvaluatePieceText(const CString& piece, pugi::xml_node current, CString& text);
  CString LabelFunction(const std::vector<CString>& pieces, pugi::xml_node current, bool tooltip);
  CString MessageFunction(const std::vector<CString>& pieces);
  CString ConcatFunction(const std::vector<CString>& pieces, pugi::xml_node current);
  CString PageCatalogueFunction(const CString& name, const std::vector<CString>& pieces, pugi::xml_node current);
  const LanguageDescriptor* MainLanguage() const;
  const LanguageDescriptor* FindProjectLanguage(const CString& name) const;
  std::vector<const LanguageDescriptor*> ProjectLanguages() const;
  bool IsMultilanguageProject() const;

  // The output file's code page.
  UINT OutputCodePage() const;
  void RestoreRunBindings();

  // Nesting guard of blocks, includes and calls.
  class NestingScope;
  // What a loop binds for its body, put back when the loop ends.
  class LoopVariablesScope;

  CStringBuffer m_Output{1023};
  std::map<CString, CString> m_mapMacros;
  std::map<CString, CString> m_mapVars;
  std::map<CString, pugi::xml_node> m_mapObjects;
  std::map<CString, CString> m_mapBrickParams;
  BrickDescriptor m_Brick;
  pugi::xml_node m_nodeBuilder;
  bool m_bSuppressErrors = false;
  const LanguageDescriptor* m_pLanguage = nullptr;
  // The output file while the result goes to a file (written whole, through a
  // temporary file, when the expansion succeeds).
  CString m_strOutputFile;
  std::vector<CKeyword> m_arrKeywords;
  std::set<CString> m_setFunctions;
  std::set<CString> m_setLayoutFunctions;
  int m_nLine = 0;
  CString m_strFileName;
  PageLayoutHandle m_Layout;
  PageDescriptor m_PageDescriptor;
  int m_nMode = 0;
  std::map<CString, UserFunction> m_mapUserFunctions;
  int m_nCallCounter = 0;
  int m_nElementLookups = 0;
  std::set<CString> m_setIncludedFiles;
  bool m_bBrickFlag = false;
  ExpressionCache* m_pExprCache;
  std::map<CString, int> m_mapUniqueIds;

  std::shared_ptr<ITemplateServices> m_pServices;
  bool m_bMobile = false;
  int m_nNesting = 0;
  // The bindings a run starts from: those left by construction and
  // LoadMacros, so that no file sees what another file's ##set bound or
  // ##fndef defined.
  bool m_bHaveRunBindings = false;
  std::map<CString, CString> m_runVars;
  std::map<CString, pugi::xml_node> m_runObjects;
  std::map<CString, UserFunction> m_runUserFunctions;
  // Macro expansions of directive words, which repeat from file to file.
  std::unordered_map<std::u16string, std::u16string> m_expandedMacros;
};

// Counts one level of nesting for as long as it lives.
class CScriptProc::NestingScope {
 public:
  explicit NestingScope(CScriptProc& proc) : m_proc(proc) { ++m_proc.m_nNesting; }
  ~NestingScope() { --m_proc.m_nNesting; }
  NestingScope(const NestingScope&) = delete;
  NestingScope& operator=(const NestingScope&) = delete;
  bool TooDeep() const { return m_proc.m_nNesting > kMaxNesting; }

 private:
  CScriptProc& m_proc;
};

// Puts back the variables a loop binds for its body when it goes out of
// scope, however the body ended: a template error leaves it by an exception.
// Every saved name is removed; then a string variable whose saved text was
// not empty, and an object variable that was bound, get their binding back.
class CScriptProc::LoopVariablesScope {
 public:
  explicit LoopVariablesScope(CScriptProc& proc) : m_proc(proc) {}
  ~LoopVariablesScope();
  LoopVariablesScope(const LoopVariablesScope&) = delete;
  LoopVariablesScope& operator=(const LoopVariablesScope&) = delete;
  // Both before the loop binds the name.
  void SaveText(const CString& name);
  void SaveObject(const CString& name);

 private:
  struct Saved {
    CString name;
    bool object;
    bool bound;
    CString text;
    pugi::xml_node node;
  };
  CScriptProc& m_proc;
  std::vector<Saved> m_saved;
};

// One directive as the scanner found it.
struct CScriptProc::Directive {
  int open = 0;          // the opening "##"
  int line = 0;          // the line number at the opening
  bool atLineStart = false;
  int indentStart = 0;   // the held-back indentation
  int indentLength = 0;
  CString word;
  DirectiveKind kind = DirectiveKind::Output;
  std::vector<ArgSpan> args;
  int end = 0;           // after the closing "##"
  bool standsAlone = false;
  int afterLine = 0;     // after the line end, when the directive stands alone
};

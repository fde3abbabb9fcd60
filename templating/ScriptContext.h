// One request to the template processor (the text or file to expand, its
// page and context, where the result goes), the processor's error, a row of
// its directive table and a user function.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "templating/FilesContext.h"
#include "templating/PageDescriptor.h"
#include "templating/TemplateServices.h"

class ScriptContext {
 public:
  ScriptContext(const PageLayoutHandle& layout, const CString& filePath, int mode, const filesTxt::Context& context,
                const PageDescriptor& page, bool mobile)
      : m_nMode(mode), m_strFilePath(filePath), m_Context(context), m_Layout(layout), m_PageDescriptor(page),
        m_bMobile(mobile) {}

  void SetText(const CString& text) { m_strText = text; }
  void SetOutputFile(const CString& path) { m_strOutputFile = path; }
  void SetBusinessTemplate(const CString& name) { m_strBusinessTemplate = name; }
  CString GetResult() const { return m_strResult; }
  filesTxt::Context GetFilesContext() const { return m_Context; }
  PageLayoutHandle GetLayout() const { return m_Layout; }
  CString GetOutputFile() const { return m_strOutputFile; }
  PageDescriptor GetPageDescriptor() const { return m_PageDescriptor; }
  PageDescriptor GetPage() const { return m_PageDescriptor; }
  // The template file's path, which a run reads when it is given no text.
  CString GetAbsolutePath() const { return m_strFilePath; }
  CString GetBusinessTemplate() const { return m_strBusinessTemplate; }

  int m_nMode;
  CString m_strText;
  CString m_strFilePath;
  filesTxt::Context m_Context;
  PageLayoutHandle m_Layout;
  CString m_strOutputFile;
  PageDescriptor m_PageDescriptor;
  bool m_bMobile;
  CString m_strResult;
  // The business template whose file this is; empty for the library's files.
  CString m_strBusinessTemplate;
};

class CScriptProcException {
 public:
  CScriptProcException(const CString& message, int kind) : m_strMessage(message), m_nKind(kind) {}
  const CString& GetMessage() const { return m_strMessage; }
  // 1: a template error; 0: the output file could not be written.
  int GetKind() const { return m_nKind; }

 private:
  CString m_strMessage;
  int m_nKind;
};

// What the scanner does with a directive: output an expression's value, call
// a function, or run one of the directives of the directive table.
enum class DirectiveKind {
  Output = 0,
  Function = 2,
  If = 3,
  Foreach = 4,
  Repeat = 5,
  Include = 6,
  Fndef = 7,
  Brick = 8,
  BrickParam = 9,
  BrickTrim = 10,
  With = 11,
  Set = 12,
};

class CKeyword {
 public:
  CKeyword(const CString& name, const CString& start, const CString& end, DirectiveKind id)
      : m_strName(name), m_strStart(start), m_strEnd(end), m_nId(id) {}
  virtual ~CKeyword() = default;
  CKeyword(const CKeyword&) = default;
  CKeyword& operator=(const CKeyword&) = default;

  CString m_strName;
  CString m_strStart;
  CString m_strEnd;
  DirectiveKind m_nId;
};

struct UserFunction {
  CString body;
  std::vector<CString> params;
};

// The style builder of the newer page layouts: the same description as the
// classic builder, turned into main, IE and right-to-left sheets on the
// calling thread, with no images and no per-skin files.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "platform/CString.h"
#include "project/WorkSpaceItem.h"
#include "styles/builders/FontSets.h"
#include "styles/builders/StyleElementBuilder.h"
#include "styles/builders/StylePath.h"

class CStringBuffer;

namespace styleBuilder {

class StyleBuilderNew : public StyleElementBuilder, public project::CWorkSpaceItem {
 public:
  // root and fontSets outlive the builder; the buffers belong to the caller.
  StyleBuilderNew(const nlohmann::json& root, CStringBuffer* mainBuffer, CStringBuffer* ieBuffer,
                  CStringBuffer* rtlBuffer, const CString& styleName, project::IWorkspace* workspace,
                  const FontSets& fontSets);
  ~StyleBuilderNew() override;

  void Build() override;
  // Adds the disabled and preview variants; the right-to-left buffer is left alone.
  virtual void BuildPreview(bool rightToLeft);
  virtual COLORREF GetBackgroundColor() const;
  virtual bool IsBackgroundTransparent() const;

  // Services for the element builders (one thread: no lock).
  const FontSet& GetFontSet() const { return *m_pFontSet; }
  const CString& GetStyleName() const { return m_styleName; }
  CString MakeFontCss(const nlohmann::json& fontNode) const;
  int GetFontSize(const nlohmann::json& fontNode) const;
  CString GetFontCss(const nlohmann::json& fontNode);
  int GetInt(const StylePath& path, int defaultValue) const;
  bool GetBool(const StylePath& path, bool defaultValue) const;
  CString GetValue(const StylePath& path, const CString& defaultText) const;
  const nlohmann::json& GetNode(const StylePath& path) const;

  // What the description lacked that the build needed (see StyleBuilder).
  const std::vector<CString>& GetProblems() const { return m_problems; }
  void AddProblem(const CString& text) { m_problems.push_back(text); }

 protected:
  void BuildSheets(bool preview);
  void AddPageRules();
  // Each rule of a button builder under every prefix (none: one empty
  // prefix), grouped by prefix.
  void AddButtonRules(const std::vector<CssRule>& rules, const std::vector<CString>& prefixes);

 private:
  std::vector<const nlohmann::json*> Skins();
  void AppendCustomCss(bool preview);

  CStringBuffer* m_pMainBuffer;
  CStringBuffer* m_pIeBuffer;
  CStringBuffer* m_pRtlBuffer;
  CssSheet m_mainSheet;
  CssSheet m_ieSheet;
  CString m_styleName;
  const FontSet* m_pFontSet;
  FontCss m_fontCss;
  std::vector<CString> m_problems;
};

}  // namespace styleBuilder

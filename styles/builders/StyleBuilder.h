// The classic style builder: turns one style description into the main, IE
// and right-to-left sheets of the classic page layouts and, for previews,
// one pair of sheets per skin, built on its own pool of worker threads.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "foundation/system/CriticalSection.h"
#include "foundation/threads/FileQueue.h"
#include "platform/CString.h"
#include "project/WorkSpaceItem.h"
#include "styles/builders/FontSets.h"
#include "styles/builders/StyleElementBuilder.h"
#include "styles/builders/StylePath.h"

class CStringBuffer;

namespace styleBuilder {

class ButtonBuilder;
class DisabledButtonBuilder;

// One skin of a preview, built by a worker.
class StyleBuilderTask : public utils::FQElementBase {
 public:
  StyleBuilderTask() = default;
  StyleBuilderTask(const nlohmann::json& skinNode, bool rtl) : skin(skinNode), rightToLeft(rtl) {}

  nlohmann::json skin;
  bool rightToLeft = false;
};

class StyleBuilderContext : public utils::FQContext {};

class StyleBuilder : public StyleElementBuilder,
                     public project::CWorkSpaceItem,
                     public utils::CFileQueue<StyleBuilderTask, StyleBuilderContext> {
 public:
  // root and fontSets outlive the builder; the buffers belong to the caller,
  // who creates styleFolder beforehand. threadCount 0: one worker per
  // processor the process may use.
  StyleBuilder(const nlohmann::json& root, CStringBuffer* mainBuffer, CStringBuffer* ieBuffer,
               CStringBuffer* rtlBuffer, const CString& styleFolder, const CString& styleName,
               project::IWorkspace* workspace, const FontSets& fontSets, unsigned threadCount = 0);
  ~StyleBuilder() override;

  // Every sheet, on the calling thread: main, IE and right-to-left buffers.
  void Build() override;
  // Main and IE buffers, and the per-skin files written by the workers;
  // returns when every skin is written.
  virtual void BuildPreview(bool rightToLeft);
  // One skin's two files, "<name>.css" and "<name>IE.css", in the style folder.
  virtual void BuildSkin(const nlohmann::json& skin, SkinBuildOptions options);
  // The first skin of that name; nothing when there is none.
  virtual void BuildSkinByName(const CString& name, SkinBuildOptions options);
  virtual COLORREF GetBackgroundColor() const;
  virtual bool IsBackgroundTransparent() const;

  // Services for the element builders. Those marked "locked" may be called
  // from the workers; the rest only read what never changes after
  // construction.
  const FontSet& GetFontSet() const { return *m_pFontSet; }
  CString GetStyleFolder() const { return m_styleFolder; }
  const CString& GetStyleName() const { return m_styleName; }
  // "button1" or "button2"; null for any other name.
  ButtonBuilder* GetButtonBuilder(const CString& name) const;
  DisabledButtonBuilder* GetDisabledButtonBuilder(const CString& name) const;
  CString MakeFontCss(const nlohmann::json& fontNode) const;
  int GetFontSize(const nlohmann::json& fontNode);    // locked
  CString GetFontCss(const nlohmann::json& fontNode);  // locked
  wxtl::CriticalSection& GetLock() { return m_lock; }
  int GetIntLocked(const StylePath& path, int defaultValue);
  bool GetBoolLocked(const StylePath& path, bool defaultValue);
  CString GetValueLocked(const StylePath& path, const CString& defaultText);
  const nlohmann::json& GetNodeLocked(const StylePath& path);

  // What classic builders put after "?" in image URLs: 16 lower-case hex
  // digits that change with the description, so an unchanged style gives
  // byte-identical sheets and publishing can skip them.
  const CString& GetImageStamp() const { return m_imageStamp; }
  // What the description lacked or mistyped that a build needed (a "skins"
  // member that is missing or no array, ...); the caller puts these in its
  // log.
  // Safe from the workers.
  std::vector<CString> GetProblems();
  void AddProblem(const CString& text);

  static CString ComputeImageStamp(const nlohmann::json& root, const CString& fontSetName);

 protected:
  int Process(StyleBuilderTask& task, int attempt) override;

  void AddPageRules();
  void AddButtonRules();

 private:
  // The skin objects of "skins"; none, with a problem noted, when the member
  // is missing or no array.
  std::vector<const nlohmann::json*> Skins();
  void CreateButtonBuilders();
  // The builders of one skin by its name: "menu" and "hmenu" have their
  // own, every other name the plain skin builder; withDisabled adds the
  // greyed variant (the per-skin files of a preview).
  void BuildSkinElements(const nlohmann::json& skin, const CString& name, CssSheet* sheet, CssSheet* ieSheet,
                         const SkinBuildOptions& options, bool withDisabled);
  // The horizontal menu bar and the grid, from "globals".
  void BuildGlobalSkins();
  void AddMainButtonRules();
  void WriteSkinFile(const CString& fileName, const CStringBuffer& buffer);
  void AppendCustomCss(bool preview, bool toRtl);

  CStringBuffer* m_pMainBuffer;
  CStringBuffer* m_pIeBuffer;
  CStringBuffer* m_pRtlBuffer;
  CssSheet m_mainSheet;
  CssSheet m_ieSheet;
  CString m_styleName;
  std::unique_ptr<ButtonBuilder> m_button1;
  std::unique_ptr<ButtonBuilder> m_button2;
  std::unique_ptr<DisabledButtonBuilder> m_disabledButton1;
  std::unique_ptr<DisabledButtonBuilder> m_disabledButton2;
  const FontSet* m_pFontSet;
  CString m_styleFolder;
  FontCss m_fontCss;
  CString m_imageStamp;
  std::vector<CString> m_problems;
  wxtl::CriticalSection m_lock;
};

}  // namespace styleBuilder

// How each rule base dispatches to the element kind it handles.
#include "html/Rules.h"

#include "html/Tag.h"
#include "html/XtTag.h"

namespace HTMLParser {

ApplyResult ReversibleRule::Apply(Position& position) {
  ApplyResult result;
  result.record = ApplyToElement(position);
  if (result.record) {
    result.record->SetRule(this);
    result.changed = true;
  }
  return result;
}

std::unique_ptr<RuleRollbackData> RTagRule::ApplyToElement(Position& position) {
  MapElement* e = position.Get();
  Tag* tag = e ? e->AsTag() : nullptr;
  return tag ? ApplyToTag(tag, position) : nullptr;
}

std::unique_ptr<RuleRollbackData> RXtTagRule::ApplyToElement(Position& position) {
  MapElement* e = position.Get();
  XtTag* tag = e ? e->AsXtTag() : nullptr;
  return tag ? ApplyToXtTag(tag, position) : nullptr;
}

ApplyResult IrreversibleRule::Apply(Position& position) {
  ApplyResult result;
  result.changed = ApplyToElement(position);
  return result;
}

bool ITagRule::ApplyToElement(Position& position) {
  MapElement* e = position.Get();
  Tag* tag = e ? e->AsTag() : nullptr;
  return tag && ApplyToTag(tag, position);
}

bool ITextRule::ApplyToElement(Position& position) {
  MapElement* e = position.Get();
  PlainText* text = e ? e->AsPlainText() : nullptr;
  return text && ApplyToText(text, position);
}

bool IXtTagRule::ApplyToElement(Position& position) {
  MapElement* e = position.Get();
  XtTag* tag = e ? e->AsXtTag() : nullptr;
  return tag && ApplyToXtTag(tag, position);
}

}  // namespace HTMLParser

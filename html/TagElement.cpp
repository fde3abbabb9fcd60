// Walking and editing the element a start tag opens: its content, parent,
// siblings and children, and removing it whole, emptying or unwrapping it.
#include <algorithm>
#include <unordered_set>

#include "html/SelectionMarkers.h"
#include "html/Tag.h"

namespace HTMLParser {

Position Tag::GetLastInnerPosition() {
  if (GetPairKind() == 1) return EndOfMap();
  Position last = m_closingPartner.Get()->PrevSignificant();
  if (last.Get() == this) return EndOfMap();
  return last;
}

Position Tag::GetAppendPosition() {
  Position last = GetLastInnerPosition();
  if (!last.IsEnd()) return last.Next();
  Position closing = GetClosingPosition();
  if (!closing.IsEnd()) return closing;
  return GetPosition().Next();
}

void Tag::GetParentContent(Position& first, Position& closer, bool wrap) {
  std::unordered_set<const MapElement*> remembered;
  Position p = GetPosition();
  while (true) {
    p = p.Get()->PrevSignificant();
    if (p.IsEnd()) {
      closer = EndOfMap();
      first = wrap ? EndOfMap().Next() : EndOfMap();
      return;
    }
    Tag* tag = p->AsTag();
    if (!tag) continue;
    remembered.insert(tag);
    MapElement* partner = tag->m_closingPartner.Get();
    if (!partner || remembered.count(partner)) continue;
    first = tag->NextSignificant();
    closer = Position(partner);
    return;
  }
}

Position Tag::GetPreviousSiblingTag() {
  Position first;
  Position closer;
  GetParentContent(first, closer, true);
  if (first.Get() == this) return EndOfMap();
  Position p = first;
  while (!p.IsEnd() && !(p == closer)) {
    MapElement* e = p.Get();
    Position next;
    if (Tag* tag = e->AsTag()) {
      next = tag->GetEndPosition();
      if (next.Get() == this) return p;
    } else {
      next = e->NextSignificant();
    }
    if (next == p) break;
    p = next;
  }
  return EndOfMap();
}

bool Tag::IsOnlyChildOfPreviousTag() {
  Position prev = PrevSignificant();
  Tag* tag = prev.Get() ? prev->AsTag() : nullptr;
  if (!tag) return false;
  return tag->GetLastInnerPosition() == GetPartnerPosition();
}

void Tag::GetChildren(std::vector<Position>& children) {
  children.clear();
  if (GetPairKind() == 1) return;
  Position last = GetLastInnerPosition();
  if (last.IsEnd()) return;
  Position stop = last->NextSignificant();
  Position p = NextSignificant();
  while (!(p == stop)) {
    if (p.IsEnd()) {
      children.clear();
      return;
    }
    children.push_back(p);
    Position next = p->AsTag() ? p->AsTag()->GetEndPosition() : p->NextSignificant();
    if (next == p) {
      children.clear();
      return;
    }
    p = next;
  }
}

Position Tag::RemoveWhole() {
  Position first = GetPosition();
  Position last = GetPartnerPosition().Next();
  return EraseRangeKeepMarkers(first, last);
}

void Tag::RemoveContent() {
  if (GetPairKind() == 1) return;
  Position ending(m_closingPartner.Get());
  EraseRangeKeepMarkers(GetPosition().Next(), ending);
}

void Tag::Unwrap(Position& next, Position& after) {
  utils::SimpleList<MapElement>* list = GetList();
  if (!list) {
    next = after = Position();
    return;
  }
  if (GetPairKind() == 0) {
    after = list->Erase(Position(m_closingPartner.Get()));
    next = list->Erase(GetPosition());
    return;
  }
  next = after = list->Erase(GetPosition());
}

}  // namespace HTMLParser

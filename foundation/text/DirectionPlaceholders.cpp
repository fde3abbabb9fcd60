// Left and right placeholders resolved for one text direction.
#include "foundation/text/DirectionPlaceholders.h"

CString SwapLeftRight(const CString& text, bool rightToLeft) {
  static const CString kLeft = u"%left%";
  static const CString kRight = u"%right%";
  const CString left = rightToLeft ? u"right" : u"left";
  const CString right = rightToLeft ? u"left" : u"right";
  CString out;
  int pos = 0;
  while (pos < text.GetLength()) {
    const int found = text.Find(u'%', pos);
    if (found < 0) break;
    if (text.Mid(found, kLeft.GetLength()) == kLeft) {
      out += text.Mid(pos, found - pos) + left;
      pos = found + kLeft.GetLength();
    } else if (text.Mid(found, kRight.GetLength()) == kRight) {
      out += text.Mid(pos, found - pos) + right;
      pos = found + kRight.GetLength();
    } else {
      out += text.Mid(pos, found + 1 - pos);
      pos = found + 1;
    }
  }
  out += text.Mid(pos);
  return out;
}

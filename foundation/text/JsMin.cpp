#include "foundation/text/JsMin.h"

#include "foundation/files/TextFiles.h"

namespace {

constexpr int kEnd = -1;

class Minifier {
 public:
  Minifier(std::string_view in, std::string& out) : m_in(in), m_out(out) {}

  void Run() {
    // A UTF-8 byte order mark is not part of the script.
    if (m_in.substr(0, 3) == "\xEF\xBB\xBF") m_pos = 3;
    m_a = '\n';
    Action(3);
    while (m_a != kEnd) {
      switch (m_a) {
        case ' ':
          Action(IsAlphanum(m_b) ? 1 : 2);
          break;
        case '\n':
          switch (m_b) {
            case '{':
            case '[':
            case '(':
            case '+':
            case '-':
            case '!':
            case '~':
              Action(1);
              break;
            case ' ':
              Action(3);
              break;
            default:
              Action(IsAlphanum(m_b) ? 1 : 2);
          }
          break;
        default:
          switch (m_b) {
            case ' ':
              Action(IsAlphanum(m_a) ? 1 : 3);
              break;
            case '\n':
              switch (m_a) {
                case '}':
                case ']':
                case ')':
                case '+':
                case '-':
                case '"':
                case '\'':
                case '`':
                  Action(1);
                  break;
                default:
                  Action(IsAlphanum(m_a) ? 1 : 3);
              }
              break;
            default:
              Action(1);
          }
      }
    }
  }

 private:
  // Letters, digits, "_", "$", "\" and every byte of a multi-byte character
  // belong to names: no blank between two of them may go.
  static bool IsAlphanum(int c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' ||
           c == '\\' || c > 126;
  }

  int Get() {
    int c = m_lookahead;
    m_lookahead = kEnd;
    if (c == kEnd) {
      if (m_pos >= m_in.size()) return kEnd;
      c = static_cast<unsigned char>(m_in[m_pos++]);
    }
    if (c >= ' ' || c == '\n') return c;
    if (c == '\r') return '\n';
    return ' ';
  }

  int Peek() {
    m_lookahead = Get();
    return m_lookahead;
  }

  // The next character with comments taken out: a line comment becomes its
  // line end, a block comment one blank.
  int Next() {
    int c = Get();
    if (c != '/') return c;
    switch (Peek()) {
      case '/':
        for (;;) {
          c = Get();
          if (c <= '\n') return c;
        }
      case '*':
        Get();
        while (c != ' ') {
          switch (Get()) {
            case '*':
              if (Peek() == '/') {
                Get();
                c = ' ';
              }
              break;
            case kEnd:
              Fail(JSMinProcessResult::UnterminatedComment, u"Error: JSMIN Unterminated comment.");
            default:
              break;
          }
        }
        return c;
      default:
        return c;
    }
  }

  void Put(int c) { m_out.push_back(static_cast<char>(c)); }

  [[noreturn]] void Fail(int32_t code, const char16_t* message) {
    JSMinProcessResult result;
    result.code = code;
    result.position = static_cast<int32_t>(m_pos);
    result.message = message;
    throw result;
  }

  // 1: write a, then as 2. 2: a takes b, copying a string literal whole. 3: b
  // takes the next character, copying a regular expression literal whole.
  void Action(int d) {
    if (d <= 1) Put(m_a);
    if (d <= 2) {
      m_a = m_b;
      if (m_a == '\'' || m_a == '"' || m_a == '`') {
        for (;;) {
          Put(m_a);
          m_a = Get();
          if (m_a == m_b) break;
          if (m_a == '\\') {
            Put(m_a);
            m_a = Get();
          }
          if (m_a == kEnd) Fail(JSMinProcessResult::UnterminatedString, u"Error: JSMIN unterminated string literal.");
        }
      }
    }
    m_b = Next();
    if (m_b == '/' && StartsRegExp(m_a)) {
      Put(m_a);
      if (m_a == '/' || m_a == '*') Put(' ');
      Put(m_b);
      for (;;) {
        m_a = Get();
        if (m_a == '[') {
          for (;;) {
            Put(m_a);
            m_a = Get();
            if (m_a == ']') break;
            if (m_a == '\\') {
              Put(m_a);
              m_a = Get();
            }
            if (m_a == kEnd) RegExpFail();
          }
        } else if (m_a == '/') {
          switch (Peek()) {
            case '/':
            case '*':
              RegExpFail();
            default:
              break;
          }
          break;
        } else if (m_a == '\\') {
          Put(m_a);
          m_a = Get();
        }
        if (m_a == kEnd) RegExpFail();
        Put(m_a);
      }
      m_b = Next();
    }
  }

  [[noreturn]] void RegExpFail() {
    Fail(JSMinProcessResult::UnterminatedRegExp, u"Error: JSMIN unterminated Regular Expression literal.");
  }

  // After these a "/" opens a regular expression, not a division.
  static bool StartsRegExp(int a) {
    switch (a) {
      case '(':
      case ',':
      case '=':
      case ':':
      case '[':
      case '!':
      case '&':
      case '|':
      case '?':
      case '+':
      case '-':
      case '~':
      case '*':
      case '/':
      case '{':
      case '}':
      case ';':
      case '\n':
        return true;
      default:
        return false;
    }
  }

  std::string_view m_in;
  std::string& m_out;
  size_t m_pos = 0;
  int m_lookahead = kEnd;
  int m_a = kEnd;
  int m_b = kEnd;
};

std::string WithLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

}  // namespace

JSMinProcessResult MinifyBytes(std::string_view in, std::string& out) {
  out.clear();
  try {
    Minifier(in, out).Run();
  } catch (const JSMinProcessResult& error) {
    return error;
  }
  return {};
}

JSMinProcessResult MinifyFile(const CString& sourcePath, const CString& destinationPath) {
  CStringA bytes;
  if (!ReadFileBytes(sourcePath, bytes)) {
    JSMinProcessResult result;
    result.code = JSMinProcessResult::CannotOpen;
    return result;
  }
  std::string minified;
  JSMinProcessResult result = MinifyBytes(WithLf(bytes.view()), minified);
  if (result.code != JSMinProcessResult::Success) return result;
  if (!WriteFileBytes(destinationPath, CStringA(WithCrLf(minified)), true)) {
    result.code = JSMinProcessResult::CannotOpen;
  }
  return result;
}

std::pair<JSMinProcessResult, CString> MinifyText(const CString& text) {
  std::string minified;
  JSMinProcessResult result = MinifyBytes(ToUtf8String(text), minified);
  return {result, FromUtf8String(minified)};
}

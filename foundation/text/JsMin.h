// JavaScript minifying for the build: the classic JSMin rules (comments and
// needless white space go, string and regular-expression literals stay as
// they are), with every outcome turned into one result record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/CString.h"

struct JSMinProcessResult {
  enum Code : int32_t {
    Success = 0,
    UnterminatedComment = 1,
    UnterminatedString = 2,
    UnterminatedRegExp = 3,
    CannotOpen = 4,
  };

  int32_t code = Success;
  int32_t position = 0;  // input bytes read when the minifier stopped on an error
  CString message;
};

// Minifies bytes into out; on an error out holds what was written up to it.
JSMinProcessResult MinifyBytes(std::string_view in, std::string& out);

// File to file. The source is read with CR LF as LF and the destination gets
// CR LF line ends. The destination is written only when the minifier
// succeeds, and then whole: after an error the build copies the source
// instead, so a partly minified file is never left behind.
JSMinProcessResult MinifyFile(const CString& sourcePath, const CString& destinationPath);

// Text to text, through UTF-8; after an error the text is what was written
// up to it.
std::pair<JSMinProcessResult, CString> MinifyText(const CString& text);

#!/usr/bin/env python3
"""Compiles the dialog resource texts into a C++ source file.

Usage: dialog_resources.py <output.cpp> <resource files...>
Each file is embedded as it stands; the window layer parses it at start-up.
"""
import os
import sys


def main() -> int:
    out_path = sys.argv[1]
    files = sorted(sys.argv[2:])
    parts = []
    for path in files:
        with open(path, "rb") as f:
            data = f.read()
        # Bytes as octal escapes keep any text intact, whatever it holds.
        body = "".join("\\%03o" % b for b in data)
        name = os.path.basename(path)
        parts.append('    {"%s", std::string_view("%s", %d)},' % (name, body, len(data)))
    source = (
        "// Generated from ui/resources/dialogs; edit those files instead.\n"
        "#include <string_view>\n#include <utility>\n#include <vector>\n\n"
        "const std::vector<std::pair<const char*, std::string_view>>& CompiledDialogResources() {\n"
        "  static const std::vector<std::pair<const char*, std::string_view>> resources = {\n"
        + "\n".join(parts)
        + "\n  };\n  return resources;\n}\n"
    )
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    old = None
    if os.path.exists(out_path):
        with open(out_path, "r", encoding="utf-8") as f:
            old = f.read()
    if old != source:
        with open(out_path, "w", encoding="utf-8") as f:
            f.write(source)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Compiles the dialog resource texts into a C++ source file.

Usage: dialog_resources.py <output.cpp> <resource files...>
Each file is embedded as it stands; the window layer parses it at start-up.
"""
import os
import sys

from cxx_output import write_if_changed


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
    write_if_changed(out_path, source)
    return 0


if __name__ == "__main__":
    sys.exit(main())

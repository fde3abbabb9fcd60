#!/usr/bin/env python3
"""Turns the string-table text files into a C++ source with a sorted table.

Each line of an input file is: <id> <TAB> <text>. The text may use the escapes
\\r \\n \\t \\\\ \\" and \\uXXXX. Blank lines and lines starting with # are skipped.
An id given twice is an error.
"""
import sys

from cxx_output import u16_literal, write_if_changed


def unescape(text, where):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c != '\\':
            out.append(c)
            i += 1
            continue
        if i + 1 >= len(text):
            sys.exit(f"{where}: text ends with a lone backslash")
        e = text[i + 1]
        if e in 'rnt\\"':
            out.append({'r': '\r', 'n': '\n', 't': '\t', '\\': '\\', '"': '"'}[e])
            i += 2
        elif e == 'u':
            out.append(chr(int(text[i + 2:i + 6], 16)))
            i += 6
        else:
            sys.exit(f"{where}: unknown escape \\{e}")
    return ''.join(out)


def main():
    out_path = sys.argv[1]
    entries = {}
    for path in sys.argv[2:]:
        with open(path, encoding='utf-8') as f:
            for n, line in enumerate(f, 1):
                line = line.rstrip('\n')
                if not line.strip() or line.startswith('#'):
                    continue
                where = f"{path}:{n}"
                if '\t' not in line:
                    sys.exit(f"{where}: expected <id><TAB><text>")
                key, text = line.split('\t', 1)
                ident = int(key)
                if ident in entries:
                    sys.exit(f"{where}: string {ident} is defined twice")
                entries[ident] = unescape(text, where)
    out = ['// Generated from foundation/resources/strings; do not edit.',
           '#include "foundation/resources/StringTable.h"', '',
           '#include <algorithm>', '#include <iterator>', '',
           'namespace {', 'struct Entry {', '  UINT id;', '  const char16_t* text;', '};',
           'const Entry kStrings[] = {']
    for ident in sorted(entries):
        out.append('    {%d, %s},' % (ident, u16_literal(entries[ident])))
    if not entries:
        out.append('    {0, nullptr},')
    out += ['};', '}  // namespace', '',
            'const char16_t* FindResourceString(UINT id) {',
            '  auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,',
            '                             [](const Entry& e, UINT v) { return e.id < v; });',
            '  return (it != std::end(kStrings) && it->id == id) ? it->text : nullptr;', '}']
    write_if_changed(out_path, '\n'.join(out) + '\n')


if __name__ == '__main__':
    main()

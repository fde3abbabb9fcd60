#!/usr/bin/env python3
"""Turns the string-table text files into a C++ source with a sorted table and
a header that names every entry.

Usage: string_table.py <StringTable.cpp> <StringIds.h> <file.txt>...

Each line of an input file is: <id> <TAB> <name> <TAB> <text>. The name is the
constant the header declares for the id (IDS_ and capitals, digits and
underscores). The text may use the escapes \\r \\n \\t \\\\ \\" and \\uXXXX.
Blank lines and lines starting with # are skipped. An id or a name given twice
is an error.
"""
import re
import sys

from cxx_output import u16_literal, write_if_changed

NAME = re.compile(r'^IDS_[A-Z0-9_]+$')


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


def read_entries(paths):
    """id -> (name, text) over every input file."""
    entries, names = {}, {}
    for path in paths:
        with open(path, encoding='utf-8') as f:
            for n, line in enumerate(f, 1):
                line = line.rstrip('\n')
                if not line.strip() or line.startswith('#'):
                    continue
                where = f"{path}:{n}"
                parts = line.split('\t', 2)
                if len(parts) != 3 or not parts[0].isdigit():
                    sys.exit(f"{where}: expected <id><TAB><name><TAB><text>")
                key, name, text = parts
                ident = int(key)
                if ident in entries:
                    sys.exit(f"{where}: string {ident} is defined twice")
                if not NAME.match(name):
                    sys.exit(f"{where}: {name!r} is not a string name (IDS_ and capitals)")
                if name in names:
                    sys.exit(f"{where}: {name} also names string {names[name]}")
                names[name] = ident
                entries[ident] = (name, unescape(text, where))
    return entries


def table_text(entries):
    out = ['// Generated from foundation/resources/strings; do not edit.',
           '#include "foundation/resources/StringTable.h"', '',
           '#include <algorithm>', '#include <iterator>', '',
           'namespace {', 'struct Entry {', '  UINT id;', '  const char16_t* text;', '};',
           'const Entry kStrings[] = {']
    for ident in sorted(entries):
        out.append('    {%d, %s},' % (ident, u16_literal(entries[ident][1])))
    if not entries:
        out.append('    {0, nullptr},')
    out += ['};', '}  // namespace', '',
            'const char16_t* FindResourceString(UINT id) {',
            '  auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,',
            '                             [](const Entry& e, UINT v) { return e.id < v; });',
            '  return (it != std::end(kStrings) && it->id == id) ? it->text : nullptr;', '}']
    return '\n'.join(out) + '\n'


def ids_text(entries):
    out = ['// Generated from foundation/resources/strings by scripts/gen/string_table.py; do not edit.',
           '// The numbers of the string table\'s entries, by name.', '#pragma once', '',
           '#include "platform/WinTypes.h"', '']
    out += ['constexpr UINT %s = %d;' % (entries[ident][0], ident) for ident in sorted(entries)]
    return '\n'.join(out) + '\n'


def main():
    if len(sys.argv) < 3:
        sys.exit('usage: string_table.py <StringTable.cpp> <StringIds.h> <file.txt>...')
    entries = read_entries(sys.argv[3:])
    write_if_changed(sys.argv[1], table_text(entries))
    write_if_changed(sys.argv[2], ids_text(entries))

if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Turns the HTML resource files into a C++ source with a table sorted by id.

Each input file is named <id>-<name>.<extension>; its bytes are the resource,
as they are. An id given twice is an error.
"""
import os
import sys

from cxx_output import write_if_changed


def main():
    out_path = sys.argv[1]
    entries = {}
    for path in sys.argv[2:]:
        base = os.path.basename(path)
        head = base.split('-', 1)[0]
        if not head.isdigit():
            sys.exit(f"{path}: the name must start with the resource id and a dash")
        rid = int(head)
        if rid > 0xFFFF:
            sys.exit(f"{path}: resource ids are 16-bit numbers")
        if rid in entries:
            sys.exit(f"{path}: resource {rid} is also {entries[rid][0]}")
        with open(path, 'rb') as f:
            entries[rid] = (path, f.read())

    lines = [
        '// Generated from foundation/resources/html by scripts/gen/html_resources.py.',
        '#include "foundation/resources/HtmlResources.h"',
        '',
        '#include <algorithm>',
        '#include <iterator>',
        '',
        'namespace {',
        '',
    ]
    for rid, (_, data) in sorted(entries.items()):
        body = ','.join(str(b) for b in data)
        lines.append(f'const unsigned char kResource{rid}[] = {{{body}{"," if data else ""}0}};')
    lines += ['', 'struct Entry {', '  unsigned id;', '  const unsigned char* data;', '  size_t size;', '};', '']
    lines.append('const Entry kEntries[] = {')
    for rid, (_, data) in sorted(entries.items()):
        lines.append(f'    {{{rid}, kResource{rid}, {len(data)}}},')
    if not entries:
        lines.append('    {0, nullptr, 0},')
    lines += ['};', '', '}  // namespace', '']
    lines += [
        'bool FindHtmlResource(UINT id, HtmlResourceBytes& resource) {',
        '  auto it = std::lower_bound(std::begin(kEntries), std::end(kEntries), id,',
        '                             [](const Entry& e, UINT wanted) { return e.id < wanted; });',
        '  if (it == std::end(kEntries) || it->id != id || !it->data) return false;',
        '  resource.data = reinterpret_cast<const char*>(it->data);',
        '  resource.size = it->size;',
        '  return true;',
        '}',
        '',
    ]
    write_if_changed(out_path, '\n'.join(lines))


if __name__ == '__main__':
    main()

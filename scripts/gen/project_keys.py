#!/usr/bin/env python3
"""Turns the project-file key tables (project/keys/*.keys) into C++.

Usage: project_keys.py <output folder> <file.keys>...

For each input <Stem>.keys it writes <output>/project/keys/<Stem>.h and
<Stem>.cpp: per class a struct <Tag>Keys with the class tag, one PropertyName
per key and the function that declares the class's properties in order. It also
writes <output>/project/keys/KeyCatalog.cpp, the list of every declared class
with the lines of its table, and KeyNames.h and KeyNames.cpp, one PropertyName
per distinct key name.
The format of the input is described in project/keys/README.md.
"""
import os
import re
import sys

from cxx_output import u16_literal, utf8_literal, write_if_changed

SCALAR_KINDS = {'text', 'int', 'uint', 'flag', 'key', 'keyi', 'ml'}
ITEM_KINDS = {'own', 'list', 'keyed', 'sub'}
PLAIN_KINDS = {'texts', 'array', 'set'}
UNDECLARED_KINDS = {'child', 'name'}
FLAGS = {'virtual', 'secret'}
# Names that every class shares: declared through the one object of SharedKeys.h.
SHARED_NAMES = {'vector', 'v'}

IDENT = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')
INT32_MIN, INT32_MAX, UINT32_MAX = -2**31, 2**31 - 1, 2**32 - 1


class Fail(Exception):
    pass


class Key:
    def __init__(self, name, kind, default, item, flags, where):
        self.name, self.kind, self.default, self.item, self.flags, self.where = name, kind, default, item, flags, where

    @property
    def declared(self):
        return self.kind not in UNDECLARED_KINDS


class Class:
    def __init__(self, tag, where):
        self.tag, self.where = tag, where
        self.cxx = tag
        self.header = None
        self.count = None
        self.keys = []

    @property
    def struct(self):
        return self.tag + 'Keys'


def split_line(line, where):
    """Splits on blanks, keeping a quoted text (with \\" and \\\\ escapes) whole."""
    parts, i = [], 0
    while i < len(line):
        if line[i].isspace():
            i += 1
            continue
        if line[i] == '"':
            j, text = i + 1, []
            while j < len(line) and line[j] != '"':
                if line[j] == '\\' and j + 1 < len(line):
                    j += 1
                text.append(line[j])
                j += 1
            if j >= len(line):
                raise Fail(f'{where}: unterminated text')
            parts.append(('text', ''.join(text)))
            i = j + 1
        else:
            j = i
            while j < len(line) and not line[j].isspace():
                j += 1
            parts.append(('word', line[i:j]))
            i = j
    return parts


def parse(path):
    classes, current = [], None
    with open(path, encoding='utf-8') as f:
        for n, raw in enumerate(f, 1):
            where = f'{path}:{n}'
            line = raw.strip()
            if not line or line.startswith('#'):
                continue
            if line.startswith('@'):
                word, _, value = line[1:].partition(' ')
                value = value.strip()
                if word == 'class':
                    if not IDENT.match(value):
                        raise Fail(f'{where}: bad class tag {value!r}')
                    current = Class(value, where)
                    classes.append(current)
                elif current is None:
                    raise Fail(f'{where}: @{word} before @class')
                elif word == 'cxx':
                    current.cxx = value
                elif word == 'header':
                    current.header = value
                elif word == 'count':
                    current.count = int(value)
                else:
                    raise Fail(f'{where}: unknown attribute @{word}')
                continue
            if current is None:
                raise Fail(f'{where}: key before @class')
            parts = split_line(line, where)
            if len(parts) < 2 or parts[0][0] != 'word' or parts[1][0] != 'word':
                raise Fail(f'{where}: expected <key> <kind> ...')
            name, kind = parts[0][1], parts[1][1]
            rest = parts[2:]
            default = item = None
            if kind in SCALAR_KINDS:
                if not rest:
                    raise Fail(f'{where}: {name} needs a default')
                kind_of, value = rest[0]
                if kind_of == 'text':
                    default = ('text', value)
                elif value.startswith('@') and IDENT.match(value[1:]):
                    default = ('maker', value[1:])
                else:
                    raise Fail(f'{where}: default of {name} must be a quoted text or @Function')
                rest = rest[1:]
            elif kind in ITEM_KINDS or kind == 'child':
                if not rest or rest[0][0] != 'word':
                    raise Fail(f'{where}: {name} needs an item class')
                item = rest[0][1]
                rest = rest[1:]
            elif kind not in PLAIN_KINDS and kind != 'name':
                raise Fail(f'{where}: unknown kind {kind!r}')
            flags = set()
            for kind_of, value in rest:
                if kind_of != 'word' or value not in FLAGS:
                    raise Fail(f'{where}: unknown flag {value!r}')
                flags.add(value)
            if not IDENT.match(name):
                raise Fail(f'{where}: bad key name {name!r}')
            current.keys.append(Key(name, kind, default, item, flags, where))
    return classes


def check(files):
    by_tag = {}
    for classes in files.values():
        for c in classes:
            if c.tag in by_tag:
                raise Fail(f'{c.where}: class {c.tag} is defined twice')
            by_tag[c.tag] = c
    for c in by_tag.values():
        if not c.header:
            raise Fail(f'{c.where}: {c.tag} has no @header')
        names = set()
        for k in c.keys:
            if k.name in names:
                raise Fail(f'{k.where}: {c.tag} names {k.name} twice')
            names.add(k.name)
            if k.item is not None and k.item not in by_tag:
                raise Fail(f'{k.where}: unknown item class {k.item}')
            if (k.kind == 'own') != (k.name == 'vector'):
                raise Fail(f'{k.where}: "vector" is the name of own lists, and only of them')
            if k.name in SHARED_NAMES and k.kind != 'own':
                raise Fail(f'{k.where}: {k.name} is a shared name')
            if k.default and k.default[0] == 'text':
                value = k.default[1]
                if k.kind == 'flag' and value not in ('0', '1'):
                    raise Fail(f'{k.where}: a flag defaults to "0" or "1"')
                if k.kind == 'int' and not (re.fullmatch(r'-?\d+', value) and INT32_MIN <= int(value) <= INT32_MAX):
                    raise Fail(f'{k.where}: {value!r} is not a 32-bit integer')
                if k.kind == 'uint' and not (re.fullmatch(r'\d+', value) and int(value) <= UINT32_MAX):
                    raise Fail(f'{k.where}: {value!r} is not an unsigned 32-bit integer')
            if 'virtual' in k.flags and k.kind not in ('text', 'int', 'uint', 'flag'):
                raise Fail(f'{k.where}: only plain values can be virtual')
            if 'secret' in k.flags and k.kind != 'text':
                raise Fail(f'{k.where}: only texts can be secret')
        declared = sum(1 for k in c.keys if k.declared)
        if c.count is None:
            raise Fail(f'{c.where}: {c.tag} has no @count')
        if declared != c.count:
            raise Fail(f'{c.where}: {c.tag} lists {declared} keys, @count says {c.count}')
    return by_tag


def qualified(cxx):
    return cxx if cxx.startswith('::') else '::' + cxx


def shared_name(name):
    """The one object of a key name: every class that uses the spelling shares
    it, so that a name looked up by its text is the one each class compares
    with."""
    return f'::project::keys::{name}' if name in SHARED_NAMES else f'::project::keys::names::{name}'


def name_ref(k):
    return f'::project::keys::{k.name}' if k.name in SHARED_NAMES else f'K::{k.name}'


def names_header_text(names):
    out = ['// Generated by scripts/gen/project_keys.py from project/keys/*.keys; do not edit.',
           '// Every key name of the key tables, once: the classes that share a spelling', '// share its object.',
           '#pragma once', '', '#include "project/properties/PropertyName.h"', '',
           'namespace project::keys::names {', '']
    out += [f'extern const PropertyName {name};' for name in names]
    out += ['', '}  // namespace project::keys::names']
    return '\n'.join(out) + '\n'


def names_source_text(names):
    out = ['// Generated by scripts/gen/project_keys.py from project/keys/*.keys; do not edit.',
           '#include "project/keys/KeyNames.h"', '', 'namespace project::keys::names {', '']
    out += [f'const PropertyName {name}("{name}", true);' for name in names]
    out += ['', '}  // namespace project::keys::names']
    return '\n'.join(out) + '\n'


# The declaring function of each kind that takes no default, and of each
# keyed or multilanguage text.
ITEM_DECLARERS = {'own': 'DeclareOwnList', 'list': 'DeclareList', 'keyed': 'DeclareKeyedList', 'sub': 'DeclareSubItem'}
PLAIN_DECLARERS = {'texts': 'DeclareTextList', 'array': 'DeclareStringArray', 'set': 'DeclareStringSet'}
TEXT_DECLARERS = {'key': 'DeclareKey', 'keyi': 'DeclareKeyNoCase', 'ml': 'DeclareMultilanguage'}
KIND_CODES = {'key': 'PropertyKind::Key', 'keyi': 'PropertyKind::KeyNoCase', 'ml': 'PropertyKind::Multilanguage'}


def declaration(k, by_tag):
    flags = 'kSecretProperty' if 'secret' in k.flags else '0'
    name = name_ref(k)
    if k.kind in ITEM_DECLARERS:
        return f'{ITEM_DECLARERS[k.kind]}<{qualified(by_tag[k.item].cxx)}>({name});'
    if k.kind in PLAIN_DECLARERS:
        return f'{PLAIN_DECLARERS[k.kind]}({name});'
    if k.default[0] == 'maker':
        kind = KIND_CODES.get(k.kind, 'PropertyKind::Value')
        return f'DeclareComputed({name}, {kind}, &keydefaults::{k.default[1]}, {flags});'
    text = u16_literal(k.default[1])
    if 'virtual' in k.flags:
        return f'DeclareVirtual({name}, {text});'
    if k.kind in TEXT_DECLARERS:
        return f'{TEXT_DECLARERS[k.kind]}({name}, {text});'
    return f'DeclareValue({name}, {text}, {flags});'


def header_text(source, classes):
    out = [f'// Generated from {source} by scripts/gen/project_keys.py; do not edit.',
           '#pragma once', '', '#include "project/properties/PropertyRegistry.h"',
           '#include "project/keys/KeyNames.h"', '#include "project/properties/SharedKeys.h"', '',
           'namespace project::keys {', '']
    for c in classes:
        out.append(f'// {c.tag}: {c.count} declared keys.')
        out.append(f'struct {c.struct} {{')
        out.append('  static const ClassTag kClassTag;')
        out.append(f'  static constexpr int kDeclaredCount = {c.count};')
        out.append('  static void DeclareProperties();')
        for k in c.keys:
            out.append(f'  static constexpr const PropertyName& {k.name} = {shared_name(k.name)};')
        out.append('};')
        out.append('')
    out.append('}  // namespace project::keys')
    return '\n'.join(out) + '\n'


def source_text(source, stem, classes, by_tag):
    headers = set()
    for c in classes:
        headers.add(c.header)
        for k in c.keys:
            if k.item is not None and k.declared:
                headers.add(by_tag[k.item].header)
    out = [f'// Generated from {source} by scripts/gen/project_keys.py; do not edit.',
           f'#include "project/keys/{stem}.h"', '']
    out += [f'#include "{h}"' for h in sorted(headers)]
    out += ['#include "project/keys/KeyDefaults.h"', '#include "project/properties/PropertyDeclarations.h"',
            '#include "project/properties/PropertyVector.h"', '', 'namespace project::keys {', '']
    for c in classes:
        out.append(f'const ClassTag {c.struct}::kClassTag("{c.tag}");')
        out.append('')
        out.append(f'void {c.struct}::DeclareProperties() {{')
        if any(k.declared and k.name not in SHARED_NAMES for k in c.keys):
            out.append(f'  using K = {c.struct};')
        for k in c.keys:
            if k.declared:
                out.append('  ' + declaration(k, by_tag))
        out.append('}')
        out.append('')
    out.append('}  // namespace project::keys')
    return '\n'.join(out) + '\n'


def table_key(c, k, by_tag):
    """One line of a class's table as the catalogue lists it (a TableKey)."""
    text = utf8_literal(k.default[1]) if k.default and k.default[0] == 'text' else 'nullptr'
    maker = f'&keydefaults::{k.default[1]}' if k.default and k.default[0] == 'maker' else 'nullptr'
    item = f'&{by_tag[k.item].struct}::kClassTag' if k.item is not None else 'nullptr'
    flags = ', '.join('true' if flag in k.flags else 'false' for flag in ('virtual', 'secret'))
    return f'{{&{c.struct}::{k.name}, "{k.kind}", {text}, {maker}, {item}, {flags}}},'


def catalog_text(files, by_tag):
    out = ['// Generated by scripts/gen/project_keys.py from project/keys/*.keys; do not edit.',
           '#include "project/keys/KeyCatalog.h"', '', '#include <memory>', '']
    stems = sorted(files)
    out += [f'#include "project/keys/{stem}.h"' for stem in stems]
    out += [f'#include "{h}"' for h in sorted({c.header for c in by_tag.values()})]
    out += ['#include "project/keys/KeyDefaults.h"']
    out += ['', 'namespace project::keys {', '', 'namespace {', '', 'template <class T>',
            'std::unique_ptr<PropertyContainer> Make(pugi::xml_node element, IWorkspace* workspace) {',
            '  return std::make_unique<T>(element, workspace);', '}', '']
    for stem in stems:
        for c in files[stem]:
            if c.keys:
                out.append(f'const TableKey k{c.tag}Table[] = {{')
                out += [f'    {table_key(c, k, by_tag)}' for k in c.keys]
                out += ['};', '']
    out += ['}  // namespace', '',
            'const std::vector<DeclaredClass>& GetDeclaredClasses() {',
            '  static const std::vector<DeclaredClass> classes{']
    for stem in stems:
        for c in files[stem]:
            out.append(f'      {{&{c.struct}::kClassTag, {c.struct}::kDeclaredCount, &Make<{qualified(c.cxx)}>, '
                       f'{f"k{c.tag}Table" if c.keys else "{}"}}},')
    out += ['  };', '  return classes;', '}', '']
    secrets = sorted({k.name for c in by_tag.values() for k in c.keys if 'secret' in k.flags})
    out += ['const std::vector<const char*>& GetSecretKeyNames() {',
            '  static const std::vector<const char*> names{']
    out += [f'      "{name}",' for name in secrets]
    out += ['  };', '  return names;', '}', '', '}  // namespace project::keys']
    return '\n'.join(out) + '\n'


def main():
    if len(sys.argv) < 3:
        sys.exit('usage: project_keys.py <output folder> <file.keys>...')
    out_dir = os.path.join(sys.argv[1], 'project', 'keys')
    os.makedirs(out_dir, exist_ok=True)
    files = {}
    try:
        for path in sys.argv[2:]:
            stem = os.path.splitext(os.path.basename(path))[0]
            files[stem] = parse(path)
        by_tag = check(files)
    except Fail as e:
        sys.exit(str(e))
    for path in sys.argv[2:]:
        stem = os.path.splitext(os.path.basename(path))[0]
        source = 'project/keys/' + os.path.basename(path)
        write_if_changed(os.path.join(out_dir, stem + '.h'), header_text(source, files[stem]))
        write_if_changed(os.path.join(out_dir, stem + '.cpp'), source_text(source, stem, files[stem], by_tag))
    write_if_changed(os.path.join(out_dir, 'KeyCatalog.cpp'), catalog_text(files, by_tag))
    names = sorted({k.name for c in by_tag.values() for k in c.keys if k.name not in SHARED_NAMES})
    write_if_changed(os.path.join(out_dir, 'KeyNames.h'), names_header_text(names))
    write_if_changed(os.path.join(out_dir, 'KeyNames.cpp'), names_source_text(names))


if __name__ == '__main__':
    main()

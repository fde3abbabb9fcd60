#!/usr/bin/env python3
"""Checks that the generator of the project-file keys turns a key table into
the declarations it describes and refuses a malformed table."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

GENERATOR = os.path.join(os.path.dirname(__file__), '..', '..', 'scripts', 'gen', 'project_keys.py')

GOOD = '''# A table of two classes.
@class Owner
@cxx ns::Owner
@header a/Owner.h
@count 6
m_strName      keyi    ""
m_nSize        int     "-200"
m_bOn          flag    "1"
m_strCaption   ml      "Say \\"hi\\" \u00e9"
vector         own     Item
m_pItem        sub     Item
m_arrOwned     child   Item

@class Item
@header a/Item.h
@count 3
m_strKey       key     ""
m_bOn          flag    "0"
m_strPwd       text    @MakeSecret    secret
'''


class GeneratorTest(unittest.TestCase):
    def run_generator(self, *tables):
        self.folder = tempfile.TemporaryDirectory()
        paths = []
        for i, text in enumerate(tables):
            path = os.path.join(self.folder.name, f'T{i}.keys')
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
            paths.append(path)
        out = os.path.join(self.folder.name, 'out')
        result = subprocess.run([sys.executable, GENERATOR, out] + paths, capture_output=True, text=True)
        return result, os.path.join(out, 'project', 'keys')

    def tearDown(self):
        self.folder.cleanup()

    def assertInOrder(self, text, lines, message):
        positions = [text.find(line) for line in lines]
        self.assertNotIn(-1, positions, text)
        self.assertEqual(positions, sorted(positions), message)

    def test_a_good_table_gives_its_declarations_in_order(self):
        result, out = self.run_generator(GOOD)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(out, 'T0.cpp'), encoding='utf-8') as f:
            source = f.read()
        with open(os.path.join(out, 'T0.h'), encoding='utf-8') as f:
            header = f.read()
        expected = [
            'DeclareKeyNoCase(K::m_strName, u"");',
            'DeclareValue(K::m_nSize, u"-200", 0);',
            'DeclareValue(K::m_bOn, u"1", 0);',
            'DeclareMultilanguage(K::m_strCaption, u"Say \\"hi\\" \\u00e9");',
            'DeclareOwnList<::Item>(::project::keys::vector);',
            'DeclareSubItem<::Item>(K::m_pItem);',
        ]
        self.assertInOrder(source, expected, 'declared in table order')
        self.assertIn('DeclareComputed(K::m_strPwd, PropertyKind::Value, &keydefaults::MakeSecret, kSecretProperty);',
                      source)
        self.assertIn('static constexpr int kDeclaredCount = 6;', header)
        self.assertIn('static constexpr const PropertyName& m_arrOwned = ::project::keys::names::m_arrOwned;', header,
                      'a child is named but not declared')
        with open(os.path.join(out, 'KeyNames.cpp'), encoding='utf-8') as f:
            names = f.read()
        self.assertEqual(names.count('const PropertyName m_bOn("m_bOn", true);'), 1, 'one object for both classes')
        self.assertEqual(names.count('PropertyName vector'), 0, 'shared names have their own object')
        self.assertNotIn('(K::m_arrOwned', source)
        with open(os.path.join(out, 'KeyCatalog.cpp'), encoding='utf-8') as f:
            catalog = f.read()
        self.assertIn('{&OwnerKeys::kClassTag, OwnerKeys::kDeclaredCount, &Make<::ns::Owner>, kOwnerTable},', catalog)
        # Every line of a table, declared or not, with its default as UTF-8.
        lines = [
            '{&OwnerKeys::m_strName, "keyi", "", nullptr, nullptr, false, false},',
            '{&OwnerKeys::m_strCaption, "ml", "Say \\"hi\\" \\303\\251", nullptr, nullptr, false, false},',
            '{&OwnerKeys::vector, "own", nullptr, nullptr, &ItemKeys::kClassTag, false, false},',
            '{&OwnerKeys::m_arrOwned, "child", nullptr, nullptr, &ItemKeys::kClassTag, false, false},',
            '{&ItemKeys::m_strPwd, "text", nullptr, &keydefaults::MakeSecret, nullptr, false, true},',
        ]
        self.assertInOrder(catalog, lines, 'listed in table order')
        self.assertIn('"m_strPwd",', catalog)

    def test_a_character_beyond_the_basic_plane_keeps_its_code_point(self):
        # \\u takes exactly four digits: U+1F600 written as \\u1f600 is read as
        # U+1F60 followed by a "0".
        result, out = self.run_generator(GOOD.replace('m_strName      keyi    ""',
                                                      'm_strName      keyi    "a\U0001F600"', 1))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(out, 'T0.cpp'), encoding='utf-8') as f:
            source = f.read()
        self.assertIn('DeclareKeyNoCase(K::m_strName, u"a\\U0001f600");', source)
        compiler = os.environ.get('CXX')
        if not compiler:
            self.skipTest('no C++ compiler named in CXX to read the literal back')
        literal = re.search(r'DeclareKeyNoCase\(K::m_strName, (u"[^"]*")\);', source).group(1)
        check = (f'constexpr char16_t kText[] = {literal};\n'
                 'static_assert(sizeof(kText) == 4 * sizeof(char16_t), "a, one surrogate pair, the end");\n'
                 'static_assert(kText[1] == 0xD83D && kText[2] == 0xDE00, "U+1F600");\n')
        compiled = subprocess.run([compiler, '-std=c++20', '-fsyntax-only', '-x', 'c++', '-'], input=check,
                                  capture_output=True, text=True)
        self.assertEqual(compiled.returncode, 0, compiled.stderr)

    def test_a_malformed_table_is_refused_with_its_place(self):
        cases = [
            ('@count 6', '@count 7', 'lists 6 keys, @count says 7'),
            ('m_bOn          flag    "1"', 'm_bOn          flag    "2"', 'a flag defaults to "0" or "1"'),
            ('m_nSize        int     "-200"', 'm_nSize        int     "2147483648"', 'not a 32-bit integer'),
            ('m_nSize        int     "-200"', 'm_nSize        uint    "-1"', 'not an unsigned 32-bit integer'),
            ('m_bOn          flag    "1"', 'm_strName      flag    "1"', 'names m_strName twice'),
            ('m_pItem        sub     Item', 'm_pItem        sub     Nothing', 'unknown item class Nothing'),
            ('vector         own     Item', 'm_arrItems     own     Item', '"vector" is the name of own lists'),
            ('m_strPwd       text    @MakeSecret    secret', 'm_strPwd       int     "0"    secret',
             'only texts can be secret'),
            ('m_bOn          flag    "1"', 'm_bOn          flag    "1"    hidden', "unknown flag 'hidden'"),
            ('m_bOn          flag    "1"', 'm_bOn          flag', 'm_bOn needs a default'),
            ('m_bOn          flag    "1"', 'm_bOn          flag    "1', 'unterminated text'),
            ('m_bOn          flag    "1"', 'm_bOn          colour  "1"', "unknown kind 'colour'"),
            ('@header a/Item.h', '', 'Item has no @header'),
        ]
        for old, new, message in cases:
            with self.subTest(new=new):
                self.assertIn(old, GOOD)
                result, _ = self.run_generator(GOOD.replace(old, new, 1))
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertRegex(result.stderr, r'T0\.keys:\d+:')
                self.tearDown()

    def test_a_class_is_defined_once_across_tables(self):
        result, _ = self.run_generator(GOOD, '@class Item\n@header b.h\n@count 0\n')
        self.assertNotEqual(result.returncode, 0)
        self.assertIn('class Item is defined twice', result.stderr)


if __name__ == '__main__':
    unittest.main()

#!/usr/bin/env python3
"""Checks that the generator of the string table names every entry in the
header it writes and refuses a malformed line with its place."""
import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = os.path.join(os.path.dirname(__file__), '..', '..', 'scripts', 'gen', 'string_table.py')

GOOD = '''# Two entries, out of order.
3697\tIDS_MACRO_EXISTS\tMacro %s already exists
39\tIDS_ERROR\tError
'''


class StringTableTest(unittest.TestCase):
    def run_generator(self, text):
        self.folder = tempfile.TemporaryDirectory()
        source = os.path.join(self.folder.name, 'strings.txt')
        with open(source, 'w', encoding='utf-8') as f:
            f.write(text)
        table = os.path.join(self.folder.name, 'StringTable.cpp')
        ids = os.path.join(self.folder.name, 'StringIds.h')
        result = subprocess.run([sys.executable, GENERATOR, table, ids, source], capture_output=True, text=True)
        return result, table, ids

    def tearDown(self):
        self.folder.cleanup()

    def test_the_header_names_every_entry_by_its_number(self):
        result, table, ids = self.run_generator(GOOD)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(ids, encoding='utf-8') as f:
            header = f.read()
        self.assertIn('constexpr UINT IDS_ERROR = 39;\nconstexpr UINT IDS_MACRO_EXISTS = 3697;\n', header)
        with open(table, encoding='utf-8') as f:
            source = f.read()
        self.assertIn('    {39, u"Error"},\n    {3697, u"Macro %s already exists"},\n', source)
        self.assertNotIn('IDS_', source, 'the names stay out of the texts')

    def test_a_malformed_line_is_refused_with_its_place(self):
        cases = [
            ('39\tIDS_ERROR\tError', '39\tError', 'expected <id><TAB><name><TAB><text>'),
            ('39\tIDS_ERROR\tError', '39\tkError\tError', "'kError' is not a string name"),
            ('39\tIDS_ERROR\tError', '39\tIDS_MACRO_EXISTS\tError', 'IDS_MACRO_EXISTS also names string 3697'),
            ('39\tIDS_ERROR\tError', '3697\tIDS_ERROR\tError', 'string 3697 is defined twice'),
            ('39\tIDS_ERROR\tError', 'x\tIDS_ERROR\tError', 'expected <id><TAB><name><TAB><text>'),
        ]
        for old, new, message in cases:
            with self.subTest(new=new):
                self.assertIn(old, GOOD)
                result, _, _ = self.run_generator(GOOD.replace(old, new, 1))
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertIn('strings.txt:3:', result.stderr)
                self.tearDown()


if __name__ == '__main__':
    unittest.main()

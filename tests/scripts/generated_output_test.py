#!/usr/bin/env python3
"""Checks that every build-time generator leaves an output whose text did not
change untouched: a rewritten file looks new, and all that compiles or
includes it is built again."""
import os
import subprocess
import sys
import tempfile
import unittest

GENERATORS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'gen')

# An hour back: far enough that a rewrite cannot land on the same time stamp.
OLD_TIME = 3600


class Generator:
    """One generator: how it is called, an input it accepts (file name, text),
    the same input changed, and the output the change shows in."""

    def __init__(self, script, arguments, outputs, name, text, changed, changed_output):
        self.script, self.arguments, self.outputs = script, arguments, outputs
        self.name, self.text, self.changed, self.changed_output = name, text, changed, changed_output


GENERATORS_UNDER_TEST = [
    Generator('string_table.py',
              lambda d: [d('out/StringTable.cpp'), d('out/foundation/resources/StringIds.h'), d('a.txt')],
              ['out/StringTable.cpp', 'out/foundation/resources/StringIds.h'],
              'a.txt', '39\tIDS_ERROR\tError\n', '39\tIDS_ERROR\tFailure\n', 'out/StringTable.cpp'),
    Generator('project_keys.py', lambda d: [d('out'), d('T.keys')],
              ['out/project/keys/T.h', 'out/project/keys/T.cpp', 'out/project/keys/KeyCatalog.cpp',
               'out/project/keys/KeyNames.h', 'out/project/keys/KeyNames.cpp'],
              'T.keys', '@class Item\n@header a/Item.h\n@count 1\nm_strName  text  ""\n',
              '@class Item\n@header a/Item.h\n@count 1\nm_strName  text  "x"\n', 'out/project/keys/T.cpp'),
    Generator('html_resources.py', lambda d: [d('out/HtmlResources.cpp'), d('7-page.htm')],
              ['out/HtmlResources.cpp'], '7-page.htm', '<p>7</p>', '<p>8</p>', 'out/HtmlResources.cpp'),
    Generator('dialog_resources.py', lambda d: [d('out/DialogResourceTexts.cpp'), d('dialogs.txt')],
              ['out/DialogResourceTexts.cpp'], 'dialogs.txt', 'DIALOG 1\n', 'DIALOG 2\n',
              'out/DialogResourceTexts.cpp'),
]


class GeneratedOutputTest(unittest.TestCase):
    def run_generator(self, generator, folder):
        def at(name):
            return os.path.join(folder, name)
        os.makedirs(at('out'), exist_ok=True)
        result = subprocess.run([sys.executable, os.path.join(GENERATORS, generator.script)] +
                                generator.arguments(at), capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        return [at(name) for name in generator.outputs]

    def write_input(self, folder, name, text):
        with open(os.path.join(folder, name), 'w', encoding='utf-8') as f:
            f.write(text)

    def test_a_second_run_over_the_same_inputs_leaves_the_outputs_alone(self):
        for generator in GENERATORS_UNDER_TEST:
            with self.subTest(generator=generator.script), tempfile.TemporaryDirectory() as folder:
                self.write_input(folder, generator.name, generator.text)
                outputs = self.run_generator(generator, folder)
                for path in outputs:
                    old = os.stat(path).st_mtime_ns - OLD_TIME * 10**9
                    os.utime(path, ns=(old, old))
                times = {path: os.stat(path).st_mtime_ns for path in outputs}

                self.run_generator(generator, folder)
                for path in outputs:
                    self.assertEqual(os.stat(path).st_mtime_ns, times[path], f'{path} was written again')

    def test_a_changed_input_still_rewrites_its_output(self):
        for generator in GENERATORS_UNDER_TEST:
            with self.subTest(generator=generator.script), tempfile.TemporaryDirectory() as folder:
                self.write_input(folder, generator.name, generator.text)
                self.run_generator(generator, folder)
                path = os.path.join(folder, generator.changed_output)
                with open(path, 'rb') as f:
                    before = f.read()
                self.write_input(folder, generator.name, generator.changed)
                self.run_generator(generator, folder)
                with open(path, 'rb') as f:
                    self.assertNotEqual(f.read(), before)

if __name__ == '__main__':
    unittest.main()

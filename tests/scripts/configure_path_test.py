#!/usr/bin/env python3
"""Configures the source tree from a folder whose path holds characters that
globs and regular expressions read as operators ("c++", "[x]", "*", "?"): the
build files must find every folder's sources wherever the checkout lies.

Usage: configure_path_test.py <cmake> <source folder> <generator> [<make program>]
"""
import os
import subprocess
import sys
import tempfile
import unittest

CMAKE, SOURCE, GENERATOR = sys.argv[1:4]
MAKE_PROGRAM = sys.argv[4] if len(sys.argv) > 4 else ''


def cache_value(build, name):
    with open(os.path.join(build, 'CMakeCache.txt'), encoding='utf-8') as f:
        for line in f:
            key, _, value = line.rstrip('\n').partition('=')
            if key.split(':')[0] == name:
                return value
    return None


class ConfigurePathTest(unittest.TestCase):
    def configure_below(self, folder_name, decoy_name=None):
        with tempfile.TemporaryDirectory() as root:
            if decoy_name:
                # A folder that the name matches when read as a pattern: its
                # source must not join the build.
                decoy = os.path.join(root, decoy_name, 'src', 'foundation')
                os.makedirs(decoy)
                open(os.path.join(decoy, 'Stray.cpp'), 'w').close()
            folder = os.path.join(root, folder_name)
            os.makedirs(folder)
            # A link keeps the test from copying the tree; CMake works with
            # the path it is given, not the link's target (checked below).
            source = os.path.join(folder, 'src')
            os.symlink(os.path.abspath(SOURCE), source)
            build = os.path.join(folder, 'build')
            command = [CMAKE, '-S', source, '-B', build, '-G', GENERATOR,
                       '-DQUARNELLE_TESTS=OFF', '-DQUARNELLE_BENCH=OFF']
            if MAKE_PROGRAM:
                command.append('-DCMAKE_MAKE_PROGRAM=' + MAKE_PROGRAM)
            result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                    text=True, errors='replace')
            self.assertEqual(result.returncode, 0, result.stdout[-6000:])
            self.assertEqual(cache_value(build, 'CMAKE_HOME_DIRECTORY'), source,
                             'the tree was configured under another path than the one given')
            # Each library's sources were found below the given path.
            with open(os.path.join(build, 'CMakeFiles', 'VerifyGlobs.cmake'), encoding='utf-8') as f:
                globs = f.read()
            for found in (('foundation', 'files', 'TextFiles.cpp'), ('project', 'keys', 'TableKeys.keys')):
                path = os.path.join(source, *found)
                self.assertTrue(path in globs, path + ' was not found')
            self.assertFalse('Stray.cpp' in globs, 'a folder that the path matches as a pattern joined the build')

    def test_regex_and_glob_characters(self):
        self.configure_below('c++[x]')

    def test_wildcards(self):
        self.configure_below('a*b?c', decoy_name='aXbYc')


if __name__ == '__main__':
    unittest.main(argv=[sys.argv[0]])

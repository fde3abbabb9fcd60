#!/usr/bin/env python3
"""The order of the libraries: the real tree keeps it, and each kind of
violation planted in a small tree is found."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
CHECKER = os.path.join(ROOT, 'scripts', 'check_layers.py')


def run(root):
    result = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
    return result.returncode, result.stdout


class PlantedTree:
    def __init__(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.write('CMakeLists.txt', 'set(QUARNELLE_LAYERS\n  platform\n  foundation  # utilities\n  project\n)\n')
        self.write('platform/Files.cpp', '#include <unistd.h>\n#include <sys/stat.h>\n')
        self.write('foundation/Text.h', '#pragma once\n#include "platform/Files.h"\n#include <string>\n')
        self.write('foundation/CMakeLists.txt', 'quarnelle_add_library(foundation DEPENDS platform)\n')
        self.write('project/Local.h', '#pragma once\n')
        self.write('project/Model.cpp', '#include "Local.h"\n#include "foundation/Text.h"\n'
                   '#include "net/Http.h"  // outside the tree: not ours to judge\n')
        self.write('project/CMakeLists.txt', 'quarnelle_add_library(project DEPENDS foundation)\n')

    def write(self, relative, text):
        path = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)


class CheckLayersTest(unittest.TestCase):
    def test_the_repository_keeps_the_order(self):
        code, output = run(ROOT)
        self.assertEqual(code, 0, output)

    def test_a_clean_tree_passes(self):
        tree = PlantedTree()
        self.assertEqual(run(tree.root), (0, ''))

    def test_each_planted_violation_is_found(self):
        cases = [
            ('an upward include', 'foundation/Upward.cpp', '#include "project/Model.h"\n',
             'foundation/Upward.cpp:1: the library foundation includes "project/Model.h" of project'),
            ('an upward include through a relative path', 'foundation/deep/Rel.cpp', '#include "../../project/Local.h"\n',
             'foundation/deep/Rel.cpp:1: the library foundation includes "../../project/Local.h" of project'),
            ('a system header above the platform', 'project/Sys.cpp', '#include <string>\n  #  include <sys/mman.h>\n',
             'project/Sys.cpp:2: the library project includes the system header <sys/mman.h>'),
            ('a drawing header above the platform', 'foundation/Draw.h', '#include <cairo/cairo.h>\n',
             'foundation/Draw.h:1: the library foundation includes the system header <cairo/cairo.h>'),
            ('a test header in a library', 'project/Uses.cpp', '#include "tests/support/TestSupport.h"\n',
             'project/Uses.cpp:1: the library project includes "tests/support/TestSupport.h" of tests/'),
            ('an upward link', 'platform/CMakeLists.txt', 'quarnelle_add_library(platform DEPENDS foundation)\n',
             'platform/CMakeLists.txt: the library platform links foundation, which is not built before it'),
        ]
        for name, relative, text, expected in cases:
            with self.subTest(name):
                tree = PlantedTree()
                tree.write(relative, text)
                code, output = run(tree.root)
                self.assertEqual(code, 1, output)
                lines = [line for line in output.splitlines() if not line.startswith('check_layers:')]
                self.assertEqual(len(lines), 1, output)
                self.assertTrue(lines[0].startswith(expected), output)


if __name__ == '__main__':
    unittest.main()

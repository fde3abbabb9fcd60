#!/usr/bin/env python3
"""Checks that the libraries keep their order of building.

The root CMakeLists.txt lists the libraries (one per top-level folder) in the
order they are built. A library may include headers of itself and of the
libraries before it, and link only to those; only platform/ may include the
operating system's own headers. Prints each violation and exits 1 when there
is any.

usage: check_layers.py [source root]
"""
import os
import re
import sys

SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.c', '.inc')

# Headers of the operating system and of the libraries that stand in for it
# (drawing, text shaping, locale data): only platform/ includes them.
SYSTEM_HEADERS = re.compile(
    r'^(?:unistd|fcntl|dirent|pthread|dlfcn|signal|spawn|termios|pwd|grp|poll|sched|syslog|netdb|'
    r'ifaddrs|glob|fnmatch|wordexp|utime|utmp|semaphore|mqueue|aio|libgen|iconv|langinfo|'
    r'execinfo|link|elf|err|malloc|features|windows|winsock2?|ws2tcpip|shlobj|shlwapi|tchar|io|'
    r'direct|process|conio)\.h$'
    r'|^(?:sys|netinet|arpa|net|linux|asm|bits|gnu|X11|cairo|pango|glib|gio|gdk|gtk|unicode)/')

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LAYERS = re.compile(r'set\(\s*QUARNELLE_LAYERS\s+([^)]*)\)', re.S)
ADD_LIBRARY = re.compile(r'quarnelle_add_library\(\s*(\S+)((?:[^)]*))\)', re.S)


def read_layers(root):
    with open(os.path.join(root, 'CMakeLists.txt'), encoding='utf-8') as f:
        text = f.read()
    match = LAYERS.search(text)
    if not match:
        raise SystemExit('check_layers: the root CMakeLists.txt sets no QUARNELLE_LAYERS')
    words = re.sub(r'#[^\n]*', '', match.group(1)).split()
    return words


def sources(root, layer):
    for folder, subfolders, files in os.walk(os.path.join(root, layer)):
        subfolders.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def owner_of(root, layers, including_file, header, quoted):
    """The layer a quoted include resolves to, or None for one outside the tree."""
    if not quoted:
        return None
    beside = os.path.normpath(os.path.join(os.path.dirname(including_file), header))
    if os.path.exists(beside):
        relative = os.path.relpath(beside, root)
    else:
        relative = os.path.normpath(header)
    top = relative.split(os.sep, 1)[0]
    if top in layers:
        return top
    if top in ('tests', 'bench', 'fuzz'):
        return top
    return None


def check(root):
    root = os.path.abspath(root)
    layers = read_layers(root)
    rank = {name: i for i, name in enumerate(layers)}
    problems = []
    for layer in layers:
        for path in sources(root, layer):
            shown = os.path.relpath(path, root)
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    quoted, header = match.group(1) == '"', match.group(2)
                    target = owner_of(root, rank, path, header, quoted)
                    if target in ('tests', 'bench', 'fuzz'):
                        problems.append(f'{shown}:{number}: the library {layer} includes "{header}" of {target}/')
                    elif target is not None and rank[target] > rank[layer]:
                        problems.append(f'{shown}:{number}: the library {layer} includes "{header}" of {target}, '
                                        f'which is built after it')
                    elif layer != 'platform' and not quoted and SYSTEM_HEADERS.search(header):
                        problems.append(f'{shown}:{number}: the library {layer} includes the system header '
                                        f'<{header}>; only platform/ calls the operating system')
        cmake = os.path.join(root, layer, 'CMakeLists.txt')
        if os.path.exists(cmake):
            with open(cmake, encoding='utf-8') as f:
                text = re.sub(r'#[^\n]*', '', f.read())
            for match in ADD_LIBRARY.finditer(text):
                words = match.group(2).split()
                if 'DEPENDS' not in words:
                    continue
                for dependency in words[words.index('DEPENDS') + 1:]:
                    if dependency.isupper():
                        break
                    if dependency in rank and rank[dependency] >= rank[layer]:
                        problems.append(f'{layer}/CMakeLists.txt: the library {layer} links {dependency}, '
                                        f'which is not built before it')
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f'check_layers: {len(problems)} violation(s) of the order of the libraries')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())

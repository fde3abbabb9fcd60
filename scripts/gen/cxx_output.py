"""The one way the generators write their output: only when its text changed.

A generator runs whenever one of its inputs is newer than its outputs; an
output rewritten with the same text would still look new and make everything
that includes or compiles it build again.
"""
import os


def write_if_changed(path, text):
    """Writes text (UTF-8) to path unless the file already holds exactly it;
    true when the file was written."""
    data = text.encode('utf-8')
    try:
        with open(path, 'rb') as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    folder = os.path.dirname(path)
    if folder:
        os.makedirs(folder, exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)
    return True

"""What the generators share: the C++ form of a text and the writing of an
output file.

An output is written only when its text changed. A generator runs whenever one
of its inputs is newer than its outputs; an output rewritten with the same
text would still look new and make everything that includes or compiles it
build again.
"""
import os

SHORT_ESCAPES = {'"': '\\"', '\\': '\\\\', '\r': '\\r', '\n': '\\n', '\t': '\\t'}


def u16_literal(text):
    """A u"" literal of the text. A character beyond U+FFFF takes the
    eight-digit \\U form: \\u reads exactly four digits, so a fifth would be
    read as a character of its own."""
    parts = []
    for ch in text:
        code = ord(ch)
        if ch in SHORT_ESCAPES:
            parts.append(SHORT_ESCAPES[ch])
        elif 32 <= code < 127:
            parts.append(ch)
        elif code > 0xFFFF:
            parts.append('\\U%08x' % code)
        else:
            parts.append('\\u%04x' % code)
    return 'u"' + ''.join(parts) + '"'


def utf8_literal(text):
    """A narrow literal of the text's UTF-8 bytes. Bytes outside ASCII take
    three-digit octal escapes, which never run on into the characters after
    them as a hexadecimal escape would."""
    parts = []
    for byte in text.encode('utf-8'):
        ch = chr(byte)
        if ch in SHORT_ESCAPES:
            parts.append(SHORT_ESCAPES[ch])
        elif 32 <= byte < 127:
            parts.append(ch)
        else:
            parts.append('\\%03o' % byte)
    return '"' + ''.join(parts) + '"'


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

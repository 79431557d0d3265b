#!/usr/bin/python3
"""Cuts the CJK faces down to the glyphs the game can draw: every character of the language files,
of the strings in the data's JSON (level and screen texts) and of the game's own string literals,
plus printable ASCII for what a player types. The simplified face also draws Latin text, as on
the desktop. Rebuilt only when the texts or this script change."""
import argparse
import hashlib
import json
import pathlib
import re
import subprocess
import sys

COLLECTION = pathlib.Path('/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc')
FACES = {'NotoSansCJKsc-Subset.otf': 2, 'NotoSansCJKtc-Subset.otf': 3}  # SC, TC in the collection


def strings_of(node, out):
    if isinstance(node, str):
        out.append(node)
    elif isinstance(node, list):
        for item in node:
            strings_of(item, out)
    elif isinstance(node, dict):
        for key, value in node.items():
            strings_of(value, out)


def characters(data, src):
    texts = []
    for path in sorted(data.rglob('*.txt')):
        for line in path.read_text(encoding='utf-8').splitlines():
            if '=' in line and not line.lstrip().startswith('#'):
                texts.append(line.split('=', 1)[1].replace('\\n', ''))
    for path in sorted(data.rglob('*.json')):
        try:
            strings_of(json.loads(path.read_text(encoding='utf-8')), texts)
        except ValueError:
            pass  # the data check reports broken files
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for path in sorted(list(src.rglob('*.cpp')) + list(src.rglob('*.hpp'))):
        texts.extend(literal.findall(path.read_text(encoding='utf-8', errors='replace')))
    chars = set(chr(c) for c in range(0x20, 0x7f))
    for text in texts:
        chars.update(ch for ch in text if ord(ch) >= 0x20)
    return ''.join(sorted(chars))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--data', required=True)
    parser.add_argument('--src', default='src')
    parser.add_argument('--out', required=True)
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    text = characters(pathlib.Path(args.data), pathlib.Path(args.src))
    stamp = hashlib.sha256((text + pathlib.Path(__file__).read_text()).encode()).hexdigest()
    stamp_file = out.parent / (out.name + '.stamp')
    if stamp_file.exists() and stamp_file.read_text() == stamp and all((out / f).exists() for f in FACES):
        return 0
    glyphs = out.parent / (out.name + '.glyphs.txt')
    glyphs.write_text(text, encoding='utf-8')
    for name, index in FACES.items():
        subprocess.run([sys.executable, '-m', 'fontTools.subset', str(COLLECTION), f'--font-number={index}',
                        f'--text-file={glyphs}', f'--output-file={out / name}',
                        '--layout-features=*', '--no-hinting', '--desubroutinize', '--name-IDs=*',
                        '--notdef-outline'], check=True)
    stamp_file.write_text(stamp)
    sizes = ', '.join(f'{f} {(out / f).stat().st_size // 1024} KiB' for f in FACES)
    print(f'fonts: {len(text)} characters; {sizes}')
    return 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""Writes every SVG under data/UI/Art and its manifest.json. Run from anywhere:
    python3 tools/assets/make_art.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_ch1  # noqa: E402
import art_characters  # noqa: E402
import art_dragui  # noqa: E402
import art_dragworld  # noqa: E402
import art_run  # noqa: E402
import art_ui  # noqa: E402
import art_world  # noqa: E402
from art_registry import Registry  # noqa: E402

MODULES = [art_characters, art_world, art_ui, art_ch1, art_dragui, art_dragworld, art_run]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "UI", "Art")
    reg = Registry(os.path.normpath(root))
    for m in MODULES:
        m.add_all(reg)
    reg.save_manifest()
    print(f"{len(reg.entries)} pictures written")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Regenerates the placeholder pictures and sounds of the bundled content.

Flat shapes in a fixed palette (one colour per actor, a face per emotion,
outfits and hairstyles as distinct shapes) and short synthesised clips.
Python 3 standard library only; the output is deterministic, so running it
again leaves the committed files unchanged.

    tools/make-placeholders.py [--content DIR] [--only pictures|sounds]
"""

import argparse
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the tools folder clean

# The modules live in the folder of the same name beside this script.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().with_suffix("")))

import menus  # noqa: E402
import options  # noqa: E402
import pictures  # noqa: E402
import sounds  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default = pathlib.Path(__file__).resolve().parent.parent / "content"
    parser.add_argument("--content", type=pathlib.Path, default=default)
    parser.add_argument("--only", choices=["pictures", "sounds"])
    args = parser.parse_args()
    written = []
    if args.only != "sounds":
        written += pictures.write_all(args.content)
        written += menus.write_all(args.content)
        written += options.write_all(args.content)
    if args.only != "pictures":
        written += sounds.write_all(args.content)
    total = sum(p.stat().st_size for p in written)
    print(f"{len(written)} files, {total // 1024} KiB under {args.content}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the wardrobe from its catalogue: the SVG art of every doll, item, icon and interface
picture, the item and doll templates, the animations and the dress-up scene.

    python3 tools/make_wardrobe.py [--catalogue tools/wardrobe.json] [--out DIR]

Without --out it writes into the repository and removes files it no longer makes from the
folders it owns; then scripts/make-sprites turns the SVGs into PNGs. The output depends only on
the catalogue, so the committed files can be rebuilt byte for byte. A catalogue entry the game
could not use (an unknown or repeated slot, an item without slots, ...) stops it with a message
naming the entry and exit status 2. Only the standard library is used.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from wardrobe import build, catalogue  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def is_current(path, written):
    """Written this time, or the PNG that scripts/make-sprites renders from a written SVG."""
    if path in written:
        return True
    if path.startswith("resources/Sprites/") and path.endswith(".png"):
        return "art/" + path[len("resources/"):-len(".png")] + ".svg" in written
    return False


def remove_stale(root, written):
    for folder in build.OWNED:
        top = os.path.join(root, folder)
        for directory, _, names in os.walk(top, topdown=False):
            for name in names:
                path = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
                if not is_current(path, written):
                    os.remove(os.path.join(root, path))
            if directory != top and not os.listdir(directory):
                os.rmdir(directory)


def write(root, files):
    for path, text in sorted(files.items()):
        target = os.path.join(root, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--catalogue", default=os.path.join(ROOT, "tools", "wardrobe.json"))
    parser.add_argument("--out", default=ROOT)
    args = parser.parse_args(argv)
    try:
        files = build.build(catalogue.load(args.catalogue))
    except catalogue.CatalogueError as error:
        print(f"make_wardrobe: {error}", file=sys.stderr)
        return 2
    write(args.out, files)
    if os.path.abspath(args.out) == ROOT:
        remove_stale(ROOT, set(files))
    print(f"make_wardrobe: wrote {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Lists the includes that cross a layer and fails on any that points up.

The layers, lowest first: engine; then platform/null, platform/sdl, sdk and framework, which see the
engine only; then game, which sees framework, sdk and engine; then app, which sees everything.
Inside game/ the sub-layers are ranked too: a folder may include its own rank and below. The test
support libraries under testing/ sit beside the layer they serve. tests/, bench/ and tools/ are not
layers: they may include anything.

Usage: check-layers.py [--list]   (--list prints every crossing include, not just the totals)
"""
import os
import re
import sys
from collections import Counter

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Layer -> the layers it may include besides itself.
ALLOWED = {
    "engine": set(),
    "platform/null": {"engine"},
    "platform/sdl": {"engine"},
    "sdk": {"engine"},
    "framework": {"engine"},
    "game": {"framework", "sdk", "engine"},
    "testing/engine": {"engine", "platform/null"},
    "testing/framework": {"framework", "engine", "platform/null", "testing/engine"},
    "testing/game": {"game", "framework", "sdk", "engine", "platform/null", "testing/engine",
                     "testing/framework"},
    "app": {"game", "framework", "sdk", "engine", "platform/null", "platform/sdl"},
}

# game/ sub-layers, lowest first; each may include its own rank and below. The shell's core is
# below everything; the composition root (root/) is above everything.
GAME_RANKS = [["shell"], ["progress"], ["services"], ["run"], ["ui"], ["procedures"], ["root"]]
GAME_RANK = {name: rank for rank, names in enumerate(GAME_RANKS) for name in names}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(rel):
    """The layer a repository-relative path belongs to, or None when it is not in a layer."""
    parts = rel.split("/")
    if parts[0] in ("platform", "testing") and len(parts) > 2:
        name = parts[0] + "/" + parts[1]
        return name if name in ALLOWED else None
    return parts[0] if parts[0] in ALLOWED and len(parts) > 1 else None


def game_part(rel):
    parts = rel.split("/")
    return parts[1] if parts[0] == "game" and len(parts) > 2 else None


def resolve(includer, name):
    """The repository-relative path an include names: as written from the root, or relative."""
    if layer_of(name) is not None or name.split("/")[0] in ("tests", "tools", "bench"):
        return name
    here = os.path.normpath(os.path.join(os.path.dirname(includer), name))
    rel = os.path.relpath(here, ROOT)
    return rel if os.path.exists(here) and not rel.startswith("..") else None


def main():
    list_all = "--list" in sys.argv[1:]
    crossings = Counter()
    upward = []
    for top in ("engine", "framework", "platform", "sdk", "game", "app", "testing"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for file in sorted(files):
                if not file.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, file)
                rel = os.path.relpath(path, ROOT)
                source_layer = layer_of(rel)
                if source_layer is None:
                    continue
                with open(path, encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = resolve(path, match.group(1))
                        if target is None:
                            continue
                        target_layer = layer_of(target)
                        where = f"{rel}:{number}: {match.group(1)}"
                        if target_layer is None:
                            upward.append(where + " (outside every layer)")
                            continue
                        if target_layer != source_layer:
                            crossings[(source_layer, target_layer)] += 1
                            if list_all:
                                print(where)
                            if target_layer not in ALLOWED[source_layer]:
                                upward.append(where + f" ({source_layer} may not see {target_layer})")
                            continue
                        src_part, dst_part = game_part(rel), game_part(target)
                        if source_layer != "game" or src_part == dst_part:
                            continue
                        crossings[(f"game/{src_part}", f"game/{dst_part}")] += 1
                        if list_all:
                            print(where)
                        if src_part not in GAME_RANK or dst_part not in GAME_RANK:
                            upward.append(where + " (a game folder with no rank in check-layers.py)")
                        elif GAME_RANK[dst_part] > GAME_RANK[src_part]:
                            upward.append(where + f" (game/{src_part} is below game/{dst_part})")
    for (source, target), count in sorted(crossings.items()):
        print(f"{source} -> {target}: {count}")
    if upward:
        print(f"\n{len(upward)} include(s) point up a layer:", file=sys.stderr)
        for line in upward:
            print("  " + line, file=sys.stderr)
        return 1
    print("layers: no include points up")
    return 0


if __name__ == "__main__":
    sys.exit(main())

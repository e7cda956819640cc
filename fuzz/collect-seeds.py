#!/usr/bin/env python3
"""Collects the seed inputs of every fuzz target into OUT/<target>/.

From the shipped assets: the data tables (each prefixed with its row name; the binary form made from
the text form through the column kinds of its third header line), templates and scenes, the config,
the dictionaries, the animation clips inside the templates and the sound recipes. From the build:
the generated sprites, sounds and music (the music cut to its first frames). Plus the small
hand-made inputs of fuzz/corpus/
for readers that no shipped file feeds (HTTP answers, packets, settings, JSON values, version
lists). Every target must end up with at least one seed: a missing asset fails the collection.
"""
import argparse
import json
import re
import shutil
import struct
import sys
from pathlib import Path

MUSIC_SLICE = 16 * 1024
# Larger inputs slow every run of a target down; the few seeds of a kind that fit are enough.
MAX_SEED = 64 * 1024


def fail(message):
    sys.exit("collect-seeds: " + message)


def seven_bit(value):
    value &= 0xFFFFFFFF  # a negative int is written as its 32-bit pattern, as the reader reads it
    out = bytearray()
    while value >= 0x80:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    out.append(value)
    return bytes(out)


def binary_field(kind, cell, where):
    cell = cell.strip('"')
    if kind == "int":
        return seven_bit(int(cell))
    if kind == "float":
        return struct.pack("<f", float(cell))
    if kind == "bool":
        return b"\x01" if cell.lower() == "true" else b"\x00"
    if kind == "string":
        data = cell.encode("utf-8")
        return seven_bit(len(data)) + data
    fail(f"{where}: no binary form for the column kind '{kind}'")


def binary_table(text, where):
    lines = re.split(r"\r\n|\r|\n", text)
    if len(lines) < 3:
        fail(f"{where} has no column kinds line")
    kinds = lines[2].split("\t")
    id_kind, column_kinds = kinds[1], kinds[3:]
    out = bytearray()
    for number, line in enumerate(lines, 1):
        if not line or line.startswith("#"):
            continue
        cells = line.split("\t")
        record = binary_field(id_kind, cells[1], f"{where}:{number}")
        for kind, cell in zip(column_kinds, cells[3:]):
            record += binary_field(kind, cell, f"{where}:{number}")
        out += seven_bit(len(record)) + record
    return bytes(out)


def strip_comments(text):
    """The template text without its // and /* */ comments (outside strings)."""
    out, i, in_string = [], 0, False
    while i < len(text):
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            i = text.find("\n", i)
            if i < 0:
                break
            continue
        elif text.startswith("/*", i):
            i = text.find("*/", i) + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def clips(value):
    if isinstance(value, dict):
        if "curves" in value:
            yield value
        for item in value.values():
            yield from clips(item)
    elif isinstance(value, list):
        for item in value:
            yield from clips(item)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", type=Path, required=True)
    parser.add_argument("--generated", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("--sprites", type=Path, required=True, help="the rasterised sprite drawings")
    parser.add_argument("--targets", nargs="+", required=True)
    args = parser.parse_args()
    game = args.source / "Assets" / "GameMain"
    made = args.generated / "Assets" / "GameMain" / "Resources_Release"

    if args.out.exists():
        shutil.rmtree(args.out)
    seeds = {}

    def add(target, name, data):
        folder = args.out / target
        folder.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(data)
        seeds[target] = seeds.get(target, 0) + 1

    for table in sorted((game / "DataTables").glob("*.txt")):
        text = table.read_text(encoding="utf-8")
        head = table.stem.encode() + b"\n"
        add("datatable_text", table.name, head + text.encode("utf-8"))
        add("datatable_binary", table.stem + ".bytes", head + binary_table(text, str(table)))
    for asset in sorted(game.rglob("*")):
        if asset.suffix in (".template", ".scene"):
            name = "-".join(asset.relative_to(game).parts)
            add("template", name, asset.read_bytes())
            for n, clip in enumerate(clips(json.loads(strip_comments(asset.read_text(encoding="utf-8"))))):
                add("animclip", f"{name}-{n}.json", json.dumps(clip).encode())
        elif asset.suffix == ".xml":
            add("dictionary", f"{asset.parent.parent.name}-{asset.name}", asset.read_bytes())
    for config in sorted((game / "Configs").glob("*.txt")):
        add("config", config.name, config.read_bytes())
    for recipe in sorted((args.source / "Assets-src").glob("*/*.json")):
        add("recipe", f"{recipe.parent.name}-{recipe.name}", recipe.read_bytes())

    def small(files, count):
        return sorted((f for f in files if f.stat().st_size <= MAX_SEED), key=lambda f: (f.stat().st_size, f.name))[:count]

    for png in small(made.rglob("*.png"), 4) + small(args.sprites.glob("*.png"), 6):
        add("png", png.name, png.read_bytes())
    for wav in small(made.rglob("*.wav"), 6):
        add("cliplength", wav.name, wav.read_bytes())
    for mp3 in sorted(made.rglob("*.mp3")):
        add("cliplength", mp3.name, mp3.read_bytes()[:MUSIC_SLICE])

    for folder in sorted((args.source / "fuzz" / "corpus").iterdir()):
        for seed in sorted(folder.iterdir()):
            add(folder.name, seed.name, seed.read_bytes())

    missing = [t for t in args.targets if not seeds.get(t)]
    if missing:
        fail("no seed for " + ", ".join(missing))


if __name__ == "__main__":
    main()

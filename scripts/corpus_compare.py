#!/usr/bin/env python3
"""Compares two corpora made by scripts/corpus.sh: the same files, byte for byte.

What differs between two runs of the same game is set aside first: the folder each corpus was
made in (it shows in log lines and messages; a corpus names it in its FOLDER_NOTE, so that a
copy or a moved corpus still compares) and the date and time in the names of kept
pictures ("Trimora_2026-12-25_01-02-03.png"), in file names and inside text files alike.
Prints each difference and exits 1 if there is any, 0 if the corpora are the same.
"""
import re
import sys
from pathlib import Path

DATED = re.compile(rb"Trimora_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(?:_\d+)?")
TEXT_SUFFIXES = {".json", ".txt"}
FOLDER_NOTE = "corpus-folder"


def normal_name(rel: str) -> str:
    return DATED.sub(b"Trimora_DATE", rel.encode()).decode()


def files(root: Path) -> dict:
    out = {}
    for p in root.rglob("*"):
        if p.is_file() and p.name != FOLDER_NOTE:
            out.setdefault(normal_name(p.relative_to(root).as_posix()), []).append(p)
    return out


def made_in(root: Path) -> bytes:
    note = root / FOLDER_NOTE
    return note.read_bytes().strip() if note.is_file() else str(root).encode()


def content(path: Path, folder: bytes) -> bytes:
    data = path.read_bytes()
    if path.suffix in TEXT_SUFFIXES:
        data = data.replace(folder, b"@CORPUS@")
        data = DATED.sub(b"Trimora_DATE", data)
    return data


def main() -> int:
    if len(sys.argv) != 3:
        print("usage: corpus_compare.py REFERENCE NEW", file=sys.stderr)
        return 2
    ref, new = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    a, b = files(ref), files(new)
    ref_folder, new_folder = made_in(ref), made_in(new)
    problems = []
    for name in sorted(a.keys() - b.keys()):
        problems.append(f"only in {ref}: {name}")
    for name in sorted(b.keys() - a.keys()):
        problems.append(f"only in {new}: {name}")
    same = 0
    for name in sorted(a.keys() & b.keys()):
        left = sorted(content(p, ref_folder) for p in a[name])
        right = sorted(content(p, new_folder) for p in b[name])
        if left != right:
            problems.append(f"differs: {name}")
        else:
            same += 1
    for line in problems[:50]:
        print(line)
    if len(problems) > 50:
        print(f"... and {len(problems) - 50} more")
    print(f"corpus: {same} files the same, {len(problems)} differences")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Accounts for every picture of a shared data folder after copies of the game were killed.

    kill_soak_check.py DATA LOG...

Each "kept" line of the logs is one picture kept: it must be in DATA/Pictures/ or in
DATA/Trash/ (a .trashinfo whose Path= names it, with its file). Every picture file there must
be a whole PNG, every file in the trash must have its .trashinfo, and the settings must be
whole JSON. Prints one line of figures; exits 1 when a picture is lost or a file is torn.
"""
import collections
import json
import os
import re
import sys
import urllib.parse

PICTURE = re.compile(r"^Trimora_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_[1-9]\d{0,3})?\.png$")


def whole_png(path):
    with open(path, "rb") as f:
        data = f.read()
    return data.startswith(b"\x89PNG\r\n\x1a\n") and data.endswith(b"IEND\xaeB`\x82")


def main():
    data, logs = sys.argv[1], sys.argv[2:]
    pictures = os.path.join(data, "Pictures")
    files, info = os.path.join(data, "Trash", "files"), os.path.join(data, "Trash", "info")
    problems = []

    kept = collections.Counter()
    for log in logs:
        with open(log, errors="replace") as f:
            for line in f:
                m = re.match(r'^\[Gallery\] kept "(.*)"$', line.rstrip("\n"))
                if m:
                    kept[m.group(1)] += 1

    present = collections.Counter()
    temporaries = 0
    inodes = {}
    for name in os.listdir(pictures) if os.path.isdir(pictures) else []:
        path = os.path.join(pictures, name)
        if PICTURE.match(name):
            present[path] += 1
            inodes[os.stat(path).st_ino] = path
            if not whole_png(path):
                problems.append("torn picture " + path)
        elif ".partial-" in name:
            temporaries += 1

    trashed = collections.Counter()
    orphan_infos = 0
    for name in os.listdir(info) if os.path.isdir(info) else []:
        if not name.endswith(".trashinfo"):
            continue
        entry = name[: -len(".trashinfo")]
        with open(os.path.join(info, name), errors="replace") as f:
            text = f.read()
        m = re.search(r"^Path=(.*)$", text, re.M)
        if not os.path.exists(os.path.join(files, entry)):
            orphan_infos += 1  # cut off between the info and the move: harmless, and no picture
            continue
        if not text.startswith("[Trash Info]\n") or not m or "\nDeletionDate=" not in text:
            problems.append("bad info " + name)
            continue
        trashed[urllib.parse.unquote(m.group(1))] += 1
    in_both = 0
    for name in os.listdir(files) if os.path.isdir(files) else []:
        path = os.path.join(files, name)
        if not os.path.exists(os.path.join(info, name + ".trashinfo")):
            problems.append("no info for " + path)
        if not whole_png(path):
            problems.append("torn picture in the trash " + path)
        if os.stat(path).st_ino in inodes:
            in_both += 1  # cut off between the link into the trash and the unlink

    lost = 0
    for path, n in kept.items():
        if present[path] + trashed[path] < n:
            lost += n - present[path] - trashed[path]
            problems.append("lost %s (kept %d, found %d)" % (path, n, present[path] + trashed[path]))

    settings = os.path.join(data, "UserDefault.json")
    if os.path.exists(settings):
        try:
            with open(settings) as f:
                json.load(f)
        except ValueError:
            problems.append("torn settings")

    print("kept %d, in the folder %d, in the trash %d, lost %d; in both places %d, info without file %d, "
          "temporaries %d" % (sum(kept.values()), sum(present.values()), sum(trashed.values()), lost, in_both,
                              orphan_infos, temporaries))
    for p in problems[:20]:
        print("  " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Finishes the page's site folder after the builds: a gzip copy of every file the browser
fetches (NAME.gz) and a brotli one where Debian's brotli is installed (NAME.br), each kept only
when it is smaller, for servers that send them to browsers accepting them; and "files.json",
the one list of the site's files, which pages need each, their sizes and hashes, and a version
that changes with any of them (a cache of the site is replaced whole when it changes).

  finish_site.py SITE_DIR
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

LIST = "files.json"
COMPRESSED = (".gz", ".br")
# Which pages fetch a file: every page, the one-thread or the threaded build's, or a page drawn
# at scale 2 (its "@2x" images).
NEEDED_BY = {
    "trimora.js": "one-thread", "trimora.wasm": "one-thread",
    "trimora-threads.js": "threads", "trimora-threads.wasm": "threads", "trimora-threads.worker.js": "threads",
    "trimora@2x.data": "scale-2", "trimora@2x-data.js": "scale-2",
}
# Images and sounds inside the data packages are compressed already: a quick brotli does as
# well on them as its slowest.
BROTLI_QUALITY = {".data": "5"}


def is_fresh(copy, source):
    return os.path.exists(copy) and os.path.getmtime(copy) >= os.path.getmtime(source)


def keep_if_smaller(copy, source):
    if os.path.getsize(copy) >= os.path.getsize(source):
        os.remove(copy)


def compress(path, brotli):
    gz = path + ".gz"
    if not is_fresh(gz, path):
        with open(path, "rb") as src, open(gz + ".partial", "wb") as raw:
            with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as out:
                shutil.copyfileobj(src, out, 1 << 20)
        os.replace(gz + ".partial", gz)
        keep_if_smaller(gz, path)
    br = path + ".br"
    if brotli and not is_fresh(br, path):
        quality = BROTLI_QUALITY.get(os.path.splitext(path)[1], "11")
        subprocess.run([brotli, "-f", "-q", quality, "-o", br + ".partial", path], check=True)
        os.replace(br + ".partial", br)
        keep_if_smaller(br, path)


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: finish_site.py SITE_DIR")
    site = sys.argv[1]
    brotli = shutil.which("brotli")
    names = sorted(n for n in os.listdir(site)
                   if os.path.isfile(os.path.join(site, n)) and not n.endswith(COMPRESSED + (".partial",)) and n != LIST)
    # A compressed copy left from a file the build no longer makes goes with it.
    for n in os.listdir(site):
        if n.endswith(COMPRESSED) and n[:-3] not in names:
            os.remove(os.path.join(site, n))
    files = []
    for n in names:
        path = os.path.join(site, n)
        compress(path, brotli)
        files.append({"name": n, "neededBy": NEEDED_BY.get(n, "every"), "bytes": os.path.getsize(path),
                      "sha256": sha256(path),
                      "compressedCopies": [e for e in COMPRESSED if os.path.exists(path + e)]})
    version = hashlib.sha256("".join(f["name"] + f["sha256"] for f in files).encode()).hexdigest()[:16]
    with open(os.path.join(site, LIST + ".partial"), "w") as out:
        json.dump({"version": version, "files": files}, out, indent=1)
        out.write("\n")
    os.replace(os.path.join(site, LIST + ".partial"), os.path.join(site, LIST))
    compress(os.path.join(site, LIST), brotli)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Finishes the page's site folder after the builds: a gzip copy of every file the browser
fetches (NAME.gz) and a brotli one where Debian's brotli is installed (NAME.br), each kept only
when it is smaller, for servers that send them to browsers accepting them (serve.py). A copy
older than its file is made again; a copy whose file is gone is removed.

  finish_site.py SITE_DIR
"""
import gzip
import os
import shutil
import subprocess
import sys

COMPRESSED = (".gz", ".br")
# Images and sounds inside the data packages are compressed already: a quick brotli does as
# well on them as its slowest.
BROTLI_QUALITY = {".data": "5"}


def is_fresh(copy, source):
    return os.path.exists(copy) and os.path.getmtime(copy) >= os.path.getmtime(source)


def keep_if_smaller(copy, source):
    if os.path.getsize(copy) >= os.path.getsize(source):
        os.remove(copy)


def write_gzip(source, target):
    """`source` gzipped into `target`, the same bytes for the same file: no name or time in the
    header. A reader never sees a half-written `target`."""
    with open(source, "rb") as src, open(target + ".partial", "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as out:
            shutil.copyfileobj(src, out, 1 << 20)
    os.replace(target + ".partial", target)


def compress(path, brotli):
    gz = path + ".gz"
    if not is_fresh(gz, path):
        write_gzip(path, gz)
        keep_if_smaller(gz, path)
    br = path + ".br"
    if brotli and not is_fresh(br, path):
        quality = BROTLI_QUALITY.get(os.path.splitext(path)[1], "11")
        subprocess.run([brotli, "-f", "-q", quality, "-o", br + ".partial", path], check=True)
        os.replace(br + ".partial", br)
        keep_if_smaller(br, path)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: finish_site.py SITE_DIR")
    site = sys.argv[1]
    brotli = shutil.which("brotli")
    names = sorted(n for n in os.listdir(site)
                   if os.path.isfile(os.path.join(site, n)) and not n.endswith(COMPRESSED + (".partial",)))
    # A compressed copy left from a file the build no longer makes goes with it.
    for n in os.listdir(site):
        if n.endswith(COMPRESSED) and n[:-3] not in names:
            os.remove(os.path.join(site, n))
    for n in names:
        compress(os.path.join(site, n), brotli)


if __name__ == "__main__":
    main()

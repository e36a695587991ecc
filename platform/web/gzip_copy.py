#!/usr/bin/env python3
"""Writes the gzip copy of a build's wasm (SOURCE.gzip) that the page fetches and unpacks
itself, so that a server that sends every file as it is (Python's http.server, many static
hosts) sends the build at a third of its size. The bytes are the same for the same wasm: no
name or time goes into the gzip header.

  gzip_copy.py SOURCE
"""
import gzip
import os
import shutil
import sys


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gzip_copy.py SOURCE")
    source = sys.argv[1]
    target = source + ".gzip"
    partial = target + ".partial"
    with open(source, "rb") as src, open(partial, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as out:
            shutil.copyfileobj(src, out, 1 << 20)
    os.replace(partial, target)


if __name__ == "__main__":
    main()

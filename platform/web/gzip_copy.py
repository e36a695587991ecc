#!/usr/bin/env python3
"""Writes the gzip copy of a build's wasm (SOURCE.gzip) that the page fetches and unpacks
itself, so that a server that sends every file as it is (Python's http.server, many static
hosts) sends the build at a third of its size; gzipped as the site's other copies are
(finish_site.py).

  gzip_copy.py SOURCE
"""
import sys

from finish_site import write_gzip


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gzip_copy.py SOURCE")
    write_gzip(sys.argv[1], sys.argv[1] + ".gzip")


if __name__ == "__main__":
    main()

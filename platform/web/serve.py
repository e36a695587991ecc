#!/usr/bin/env python3
"""Serves the page's site folder on this machine (scripts/web.sh), as a host for the game
should: cross-origin isolated (so the page can draw on threads), the precompressed copies of
finish_site.py sent to browsers that accept them, and every file but the icons checked again
on each visit (a new build is seen at once; an unchanged file costs a "not modified").

  serve.py [--port N] [--bind ADDRESS] [--quiet] SITE_DIR
Prints "serving http://ADDRESS:PORT/" once listening (port 0: any free port).
"""
import argparse
import email.utils
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
    ".webmanifest": "application/manifest+json", ".png": "image/png", ".svg": "image/svg+xml",
    ".ico": "image/x-icon", ".txt": "text/plain; charset=utf-8", ".css": "text/css; charset=utf-8",
    ".jpg": "image/jpeg", ".jpeg": "image/jpeg", ".gzip": "application/gzip",
}
# The page's icons and loading picture may be used for a few minutes without asking again (the
# browser asks for its icons more than once in a first visit); a stale one costs nothing, and
# the offline copy checks its own against the build's hashes. Everything else is checked again
# on every visit.
CACHE_CONTROL = {".png": "max-age=300", ".jpg": "max-age=300"}
# The copies finish_site.py makes, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header accepts (q above 0)."""
    codings = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            codings.add(name.strip().lower())
    return codings


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = "."
    quiet = False
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        if not self.quiet:
            super().log_message(fmt, *args)

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def resolve(self):
        """The regular file inside the site that the request names, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if "\0" in path:
            return None
        if path.endswith("/"):
            path += "index.html"
        root = os.path.realpath(self.site)
        file = os.path.realpath(os.path.join(root, path.lstrip("/")))
        if os.path.commonpath([root, file]) != root or not os.path.isfile(file):
            return None
        return file

    def answer(self, send_body):
        file = self.resolve()
        if file is None:
            self.send_error(404)
            return
        coding, sent = None, file
        wanted = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in wanted and os.path.isfile(file + suffix) \
                    and os.path.getmtime(file + suffix) >= os.path.getmtime(file):
                coding, sent = name, file + suffix
                break
        stat = os.stat(sent)
        tag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, "-" + coding if coding else "")
        unchanged = tag in [t.strip() for t in (self.headers.get("If-None-Match") or "").split(",")]
        self.send_response(304 if unchanged else 200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(file)[1], "application/octet-stream"))
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", CACHE_CONTROL.get(os.path.splitext(file)[1], "no-cache"))
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        if coding:
            self.send_header("Content-Encoding", coding)
        if unchanged:
            self.end_headers()
            return
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        if send_body:
            with open(sent, "rb") as f:
                while True:
                    block = f.read(1 << 16)
                    if not block:
                        break
                    self.wfile.write(block)


def main():
    parser = argparse.ArgumentParser(description="Serves Trimora's browser page.")
    parser.add_argument("--port", type=int, default=8765)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("site")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit("serve.py: no index.html in " + args.site + " (build it: bash scripts/web.sh --build-only)")
    SiteHandler.site = args.site
    SiteHandler.quiet = args.quiet
    server = http.server.ThreadingHTTPServer((args.bind, args.port), SiteHandler)
    server.daemon_threads = True
    host, port = server.server_address[:2]
    print("serving http://%s:%d/" % (host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

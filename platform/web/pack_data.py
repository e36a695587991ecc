#!/usr/bin/env python3
"""Packs the baked assets into the page's two data packages, each with the script that loads it:

  trimora.data     + trimora-data.js       every asset but the "@2x" images (every page)
  trimora@2x.data  + trimora@2x-data.js    the "@2x" images only (pages drawn at scale 2)

Both unpack into /assets, so a scale-2 page finds an image's "@2x" beside its scale-1 one.

  pack_data.py FILE_PACKAGER ASSETS_DIR SITE_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

SCALE2_SUFFIXES = ("@2x.png", "@2x.jpeg")


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: pack_data.py FILE_PACKAGER ASSETS_DIR SITE_DIR")
    packager, assets, site = sys.argv[1:]
    assets = os.path.abspath(assets)
    os.makedirs(site, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="trimora-pack-") as scratch:
        # The "@2x" images alone, at their places in the assets' tree (links, not copies).
        scale2 = os.path.join(scratch, "assets-2x")
        for folder, _, names in os.walk(assets):
            for name in names:
                if not name.endswith(SCALE2_SUFFIXES):
                    continue
                into = os.path.join(scale2, os.path.relpath(folder, assets))
                os.makedirs(into, exist_ok=True)
                try:
                    os.link(os.path.join(folder, name), os.path.join(into, name))
                except OSError:
                    shutil.copy2(os.path.join(folder, name), os.path.join(into, name))
        if not os.path.isdir(scale2):
            sys.exit("pack_data.py: no @2x images in " + assets)
        # The packager names the data file in its script as given: run it in the site folder.
        run = lambda *args: subprocess.run([sys.executable, packager, *args, "--no-node"], check=True, cwd=site)
        run("trimora.data", "--preload", assets + "@/assets", "--exclude", *["*" + s for s in SCALE2_SUFFIXES],
            "--js-output=trimora-data.js")
        run("trimora@2x.data", "--preload", scale2 + "@/assets", "--js-output=trimora@2x-data.js")


if __name__ == "__main__":
    main()

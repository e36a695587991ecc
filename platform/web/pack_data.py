#!/usr/bin/env python3
"""Packs the baked assets into the page's two data packages, each with the script that loads it;
a page loads one of them:

  trimora.data     + trimora-data.js       every asset but the "@2x" images (pages drawn at scale 1)
  trimora@2x.data  + trimora@2x-data.js    the "@2x" images and every asset that has none
                                           (pages drawn at scale 2)

At scale 2 an image is taken from its "@2x" twin, so the scale-2 package leaves out the scale-1
images that have one, except those a particle file names (the particle loader looks an image up
by the name the file gives).

Each PNG image goes into the packages as lossless WebP (Debian's cwebp) where that is smaller,
under its own name: the game's decoder tells the two by their bytes, and both give the same
pixels. The WebP copies are kept in CACHE_DIR by the PNG's hash, so a new bake makes only those
of the images that changed.

  pack_data.py FILE_PACKAGER ASSETS_DIR SITE_DIR [CACHE_DIR]
"""
import concurrent.futures
import hashlib
import os
import plistlib
import shutil
import subprocess
import sys
import tempfile

SCALE2_SUFFIXES = ("@2x.png", "@2x.jpeg")


def twin_of(name):
    """The "@2x" name of an image's twin, or None for a file that is no image or is one."""
    base, ext = os.path.splitext(name)
    if ext not in (".png", ".jpeg") or base.endswith("@2x"):
        return None
    return base + "@2x" + ext


def named_by_particles(assets):
    """The images the particle files of the assets name (relative to the assets)."""
    names = set()
    for folder, _, files in os.walk(assets):
        for name in files:
            if not name.endswith(".plist"):
                continue
            try:
                with open(os.path.join(folder, name), "rb") as f:
                    texture = plistlib.load(f).get("textureFileName")
            except Exception:  # a file that is not a particle file names nothing
                continue
            if isinstance(texture, str) and texture:
                names.add(os.path.normpath(os.path.join(os.path.relpath(folder, assets), texture)))
                names.add(os.path.normpath(texture))
    return names


def link(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


def smaller_as_webp(png, cache, cwebp):
    """The path of the lossless WebP copy of `png` when it is the smaller, else of `png`."""
    with open(png, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    webp = os.path.join(cache, digest + ".webp")
    if not os.path.exists(webp):
        partial = webp + ".partial-%d" % os.getpid()
        # The colour under fully transparent pixels may change: the game never sees it.
        subprocess.run([cwebp, "-quiet", "-lossless", "-z", "9", "-metadata", "none", png, "-o", partial],
                       check=True)
        os.replace(partial, webp)
    return webp if os.path.getsize(webp) < os.path.getsize(png) else png


def web_copy(assets, scratch, cache):
    """A tree like `assets` (links) whose PNG images are their WebP copies where smaller."""
    cwebp = shutil.which("cwebp")
    if not cwebp:
        sys.exit("pack_data.py: no cwebp (Debian's webp package; scripts/bootstrap.sh installs it)")
    os.makedirs(cache, exist_ok=True)
    tree = os.path.join(scratch, "assets")
    sources = []
    for folder, _, names in os.walk(assets):
        for name in names:
            sources.append(os.path.join(folder, name))
    jobs = max(1, min(int(os.environ.get("TRIMORA_JOBS", "4")), os.cpu_count() or 1))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        chosen = pool.map(lambda f: smaller_as_webp(f, cache, cwebp) if f.endswith(".png") else f, sources)
        for source, packed in zip(sources, chosen):
            link(packed, os.path.join(tree, os.path.relpath(source, assets)))
    return tree


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit("usage: pack_data.py FILE_PACKAGER ASSETS_DIR SITE_DIR [CACHE_DIR]")
    packager, assets, site = sys.argv[1:4]
    cache = os.path.abspath(sys.argv[4] if len(sys.argv) == 5 else os.path.join(site, "..", "webp-cache"))
    os.makedirs(site, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="trimora-pack-") as scratch:
        assets = web_copy(os.path.abspath(assets), scratch, cache)
        # The scale-2 set, at their places in the assets' tree (links, not copies).
        scale2 = os.path.join(scratch, "assets-2x")
        particles = named_by_particles(assets)
        twins = 0
        for folder, _, names in os.walk(assets):
            for name in names:
                relative = os.path.normpath(os.path.join(os.path.relpath(folder, assets), name))
                twin = twin_of(name)
                if twin and os.path.exists(os.path.join(folder, twin)) and relative not in particles:
                    continue  # drawn from its twin at scale 2
                twins += name.endswith(SCALE2_SUFFIXES)
                link(os.path.join(folder, name), os.path.join(scale2, relative))
        if not twins:
            sys.exit("pack_data.py: no @2x images in " + assets)
        # The packager names the data file in its script as given: run it in the site folder.
        run = lambda *args: subprocess.run([sys.executable, packager, *args, "--no-node"], check=True, cwd=site)
        run("trimora.data", "--preload", assets + "@/assets", "--exclude", *["*" + s for s in SCALE2_SUFFIXES],
            "--js-output=trimora-data.js")
        run("trimora@2x.data", "--preload", scale2 + "@/assets", "--js-output=trimora@2x-data.js")


if __name__ == "__main__":
    main()

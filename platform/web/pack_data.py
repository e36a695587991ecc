#!/usr/bin/env python3
"""Packs the baked assets into the page's data packages, each with the script that loads it. A
page loads the three of its scale: the splash's own images first (the game starts on them), then
the main menu's (the splash's tap opens it as soon as they are in), then the rest while the child
looks at the splash and the menu.

  trimora-splash.data    + trimora-splash-data.js     scale 1: the splash's images
  trimora-menu.data      + trimora-menu-data.js       scale 1: the main menu's images and sounds
  trimora.data           + trimora-data.js            scale 1: every other asset but the "@2x" images
  trimora@2x-splash.data + trimora@2x-splash-data.js  scale 2: the splash's "@2x" images
  trimora@2x-menu.data   + trimora@2x-menu-data.js    scale 2: the main menu's, at scale 2
  trimora@2x.data        + trimora@2x-data.js         scale 2: the other "@2x" images and every
                                                      asset that has none

The splash's images are those the headless runner's state dump names on the splash (RUNNER is
the native game); the menu's, those its dumps name on the menu over its first seconds, with the
sounds it has started by then, and the build fails unless the native game plays the splash and
the menu from those two packages alone. At scale 2 an image is taken from its "@2x" twin, so the scale-2 packages leave
out the scale-1 images that have one, except those a particle file names (the particle loader
looks an image up by the name the file gives).

The beard's strand images (every frame in each of the 51 colours) stay out of the packages: a
page makes them from the one shapes file of its scale ("hair_shapes.bin", "hair_shapes@2x.bin"),
which goes in instead, with the same pixels as the baked files.

Each PNG image goes into the packages as lossless WebP (Debian's cwebp) where that is smaller,
under its own name: the game's decoder tells the two by their bytes, and both give the same
pixels. The WebP copies are kept in CACHE_DIR by the PNG's hash, so a new bake makes only those
of the images that changed.

  pack_data.py FILE_PACKAGER ASSETS_DIR SITE_DIR CACHE_DIR RUNNER
"""
import concurrent.futures
import hashlib
import json
import os
import plistlib
import re
import shutil
import subprocess
import sys
import tempfile

SCALE2_SUFFIXES = ("@2x.png", "@2x.jpeg")
HAIR_SHAPES = {1: "hair_shapes.bin", 2: "hair_shapes@2x.bin"}
# The images the page makes from the shapes of their scale (the engine's tests check that the
# shapes make exactly these, with the baked pixels).
STRAND = re.compile(r"hair_(straight|curly|blow)\d+_\d+(@2x)?\.png")


def made_from_shapes(relative):
    """Whether the page makes this asset from the hair's shapes instead of fetching it."""
    return STRAND.fullmatch(relative) is not None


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
            if not made_from_shapes(os.path.normpath(os.path.join(os.path.relpath(folder, assets), name))):
                sources.append(os.path.join(folder, name))
    jobs = max(1, min(int(os.environ.get("TRIMORA_JOBS", "4")), os.cpu_count() or 1))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        chosen = pool.map(lambda f: smaller_as_webp(f, cache, cwebp) if f.endswith(".png") else f, sources)
        for source, packed in zip(sources, chosen):
            link(packed, os.path.join(tree, os.path.relpath(source, assets)))
    return tree


def play(runner, lines, assets=None):
    """The state dumps of the native game playing `lines` (a runner script, "dump" for a dump)."""
    with tempfile.TemporaryDirectory(prefix="trimora-scene-") as scratch:
        script, dumps = os.path.join(scratch, "script.txt"), []
        with open(script, "w") as f:
            for line in lines:
                if line == "dump":
                    dumps.append(os.path.join(scratch, "dump%d.json" % len(dumps)))
                    line = "dump " + dumps[-1]
                f.write(line + "\n")
        command = [runner, "--headless", "--script", script, "--data", os.path.join(scratch, "data")]
        subprocess.run(command + (["--assets", assets] if assets else []), check=True, stdout=subprocess.DEVNULL)
        states = []
        for dump in dumps:
            with open(dump) as f:
                states.append(json.load(f))
        return states


def files_shown(states, assets):
    """The files the dumps name: node images (with the texture a particle file names) and sounds."""
    names = set()
    def walk(node):
        image = node.get("image")
        if isinstance(image, str):
            names.add(image)
            if image.endswith(".plist"):
                try:
                    with open(os.path.join(assets, image), "rb") as f:
                        texture = plistlib.load(f).get("textureFileName")
                    if isinstance(texture, str) and texture:
                        names.add(os.path.normpath(os.path.join(os.path.dirname(image), texture)))
                except Exception:  # a particle file that does not parse names no texture
                    pass
        for child in node.get("children", []):
            walk(child)
    for state in states:
        walk(state["root"])
        audio = state.get("audio") or {}
        if isinstance(audio.get("music"), dict) and isinstance(audio["music"].get("file"), str):
            names.add(audio["music"]["file"])
        for effect in audio.get("effects", []):
            if isinstance(effect.get("file"), str):
                names.add(effect["file"])
    return names


# The splash as the game starts on it, and the main menu its tap opens, for a while.
SPLASH = ["wait 1", "dump"]
MENU = ["wait 1", "tap 398 177", "wait 3", "dump", "wait 6", "dump"]


def scene_files(runner, lines, scene, assets):
    """The files the dumps of `lines` name; every dump must be of `scene`."""
    states = play(runner, lines)
    for state in states:
        if state.get("scene") != scene:
            sys.exit("pack_data.py: the game shows %s where %s was expected" % (state.get("scene"), scene))
    names = files_shown(states, assets)
    if not names:
        sys.exit("pack_data.py: the %s shows no images" % scene)
    return names


def check_menu_alone(runner, scale1, first):
    """The native game plays the splash and the main menu from their own packages alone: no
    image or sound it asks for is missing there (the page lets the menu open on them)."""
    with tempfile.TemporaryDirectory(prefix="trimora-menu-") as scratch:
        only = tree(scratch, "assets", {n: f for n, f in scale1.items() if n in first})
        state = play(runner, MENU, assets=only)[-1]
    missing = [line.get("text", "") for line in state.get("log", [])
               if "cannot load" in line.get("text", "") or "not found" in line.get("text", "")]
    if state.get("scene") != "HelloWorld" or missing:
        sys.exit("pack_data.py: the main menu needs files beyond its package: " + " | ".join(missing))


def tree(scratch, name, files):
    """A folder `name` in `scratch` holding `files` (relative name -> source) as links."""
    root = os.path.join(scratch, name)
    os.makedirs(root, exist_ok=True)
    for relative, source in files.items():
        link(source, os.path.join(root, relative))
    return root


def main():
    if len(sys.argv) != 6:
        sys.exit("usage: pack_data.py FILE_PACKAGER ASSETS_DIR SITE_DIR CACHE_DIR RUNNER")
    packager, assets, site, cache, runner = sys.argv[1:]
    os.makedirs(site, exist_ok=True)
    splash = scene_files(runner, SPLASH, "SplashActivity", assets)
    menu = scene_files(runner, MENU, "HelloWorld", assets) - splash
    with tempfile.TemporaryDirectory(prefix="trimora-pack-") as scratch:
        assets = web_copy(os.path.abspath(assets), scratch, os.path.abspath(cache))
        particles = named_by_particles(assets)
        scale1, scale2 = {}, {}
        for folder, _, names in os.walk(assets):
            for name in names:
                relative = os.path.normpath(os.path.join(os.path.relpath(folder, assets), name))
                source = os.path.join(folder, name)
                if made_from_shapes(relative):
                    continue
                if relative == HAIR_SHAPES[1]:
                    scale1[relative] = source
                    continue
                if relative == HAIR_SHAPES[2]:
                    scale2[relative] = source
                    continue
                if not name.endswith(SCALE2_SUFFIXES):
                    scale1[relative] = source
                twin = twin_of(name)
                if twin and os.path.exists(os.path.join(folder, twin)) and relative not in particles:
                    continue  # drawn from its twin at scale 2
                scale2[relative] = source
        if not any(n.endswith(SCALE2_SUFFIXES) for n in scale2):
            sys.exit("pack_data.py: no @2x images in " + assets)
        for scale, files in ((1, scale1), (2, scale2)):
            if HAIR_SHAPES[scale] not in files:
                sys.exit("pack_data.py: no %s in %s: the page would have no strand images" % (HAIR_SHAPES[scale], assets))
        check_menu_alone(runner, scale1, splash | menu)
        with_twins = lambda names: names | {twin_of(n) for n in names}
        for prefix, files, scale in (("trimora", scale1, 1), ("trimora@2x", scale2, 2)):
            first, then = (splash, menu) if scale == 1 else (with_twins(splash), with_twins(menu))
            for what, names in (("splash", splash), ("main menu", menu)):
                missing = [n for n in names if n not in files and twin_of(n) not in files]
                if missing:
                    sys.exit("pack_data.py: the %s's files are not among the assets: %s" % (what, " ".join(missing)))
            parts = {"-splash": {n: f for n, f in files.items() if n in first},
                     "-menu": {n: f for n, f in files.items() if n in then and n not in first},
                     "": {n: f for n, f in files.items() if n not in first and n not in then}}
            for part, chosen in parts.items():
                # The packager names the data file in its script as given: run it in the site folder.
                folder = tree(scratch, (prefix + part).replace("@", "-"), chosen)  # "@" parts the packager's SOURCE@TARGET
                subprocess.run([sys.executable, packager, prefix + part + ".data", "--preload", folder + "@/assets",
                                "--js-output=" + prefix + part + "-data.js", "--no-node"], check=True, cwd=site)


if __name__ == "__main__":
    main()

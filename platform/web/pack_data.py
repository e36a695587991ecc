#!/usr/bin/env python3
"""Packs the baked assets into the page's data packages, each with the script that loads it, in
the order a child meets the scenes: the splash's own images first (the game starts on them),
then the main menu's, character selection's, the album's, the four characters', the salon's
(its tools, and each character's own hair colour), the wardrobe's, the drawing scene's, and
last the other colours. A page loads those of its scale one after another, and a touch waits
only for the packages of the scenes it may lead to (Page.cpp).

  trimora-NAME.data    + trimora-NAME-data.js     scale 1, package NAME
  trimora@2x-NAME.data + trimora@2x-NAME-data.js  scale 2: the "@2x" images, and every asset
                                                  that has none
  packages.json                                   the packages of each scale in order, with
                                                  their files' names and their bytes

The package of every name comes from the game's own list (Classes/AssetPackages.h, written out
by the baker as PACKAGES, packages.txt); an image a particle file names goes with the earliest
package of the particle files that name it, the hair's shapes with the salon. A file of the
assets in no package, or a name in two, fails the build. The splash's script also tells the
page its packages (Module.trimoraPackages). Then the build fails unless the native game
(RUNNER) plays each scene, from a tree holding only the packages fetched up to it, through
what it can show before its touches may go on: no image or sound it asks for is missing.

At scale 2 an image is taken from its "@2x" twin, so the scale-2 packages leave out the scale-1
images that have one, except those a particle file names (the particle loader looks an image up
by the name the file gives).

The beard's strand images (every frame in each of the 51 colours) stay out of the packages: a
page makes them from the one shapes file of its scale ("hair_shapes.bin", "hair_shapes@2x.bin"),
which goes in instead, with the same pixels as the baked files.

Each PNG image goes into the packages as lossless WebP (Debian's cwebp) where that is smaller,
under its own name: the game's decoder tells the two by their bytes, and both give the same
pixels. The WebP copies are kept in CACHE_DIR by the PNG's hash, so a new bake makes only those
of the images that changed.

  pack_data.py FILE_PACKAGER ASSETS_DIR PACKAGES SITE_DIR CACHE_DIR RUNNER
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


def particle_textures(assets):
    """The images the particle files of the assets name (relative to the assets), each with the
    particle files that name it."""
    named = {}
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
                plist = os.path.normpath(os.path.join(os.path.relpath(folder, assets), name))
                for image in (os.path.normpath(os.path.join(os.path.relpath(folder, assets), texture)),
                              os.path.normpath(texture)):
                    named.setdefault(image, []).append(plist)
    return named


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


def play(runner, lines, assets=None, data=None):
    """The state dumps of the native game playing `lines` (a runner script, "dump" for a dump),
    with its data directory `data` (a new one when None)."""
    with tempfile.TemporaryDirectory(prefix="trimora-scene-") as scratch:
        script, dumps = os.path.join(scratch, "script.txt"), []
        with open(script, "w") as f:
            for line in lines:
                if line == "dump":
                    dumps.append(os.path.join(scratch, "dump%d.json" % len(dumps)))
                    line = "dump " + dumps[-1]
                f.write(line + "\n")
        command = [runner, "--headless", "--script", script, "--data", data or os.path.join(scratch, "data")]
        subprocess.run(command + (["--assets", assets] if assets else []), check=True, stdout=subprocess.DEVNULL)
        states = []
        for dump in dumps:
            with open(dump) as f:
                states.append(json.load(f))
        return states


def read_packages(path):
    """The package of each name of the game's list, and the packages in the order the page
    fetches them: packages.txt, "NAME<tab>PACKAGE" a line, a package's lines together."""
    packages, order = {}, []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            name, tab, package = line.rstrip("\n").partition("\t")
            if not tab or not re.fullmatch(r"[a-z]+", package) or not name:
                sys.exit("pack_data.py: %s:%d is no name and package: %r" % (path, number, line))
            if name in packages:
                sys.exit("pack_data.py: %s names %s in two packages" % (path, name))
            if package not in order:
                order.append(package)
            elif order[-1] != package:
                sys.exit("pack_data.py: %s:%d: the lines of package %s are not together" % (path, number, package))
            packages[name] = package
    for needed in ("splash", "salon"):
        if needed not in order:
            sys.exit("pack_data.py: %s has no package %s" % (path, needed))
    return packages, tuple(order)


def package_of_each(assets, listed, order):
    """Every file of `assets` (relative names) with its package: its own name's, its scale-1
    twin's, the earliest of the particle files naming it, the salon's for the hair's shapes.
    A file none of these places fails the build."""
    textures = particle_textures(assets)
    found, unplaced = {}, []
    for folder, _, names in os.walk(assets):
        for name in names:
            relative = os.path.normpath(os.path.join(os.path.relpath(folder, assets), name))
            base = relative.replace("@2x.", ".")
            if relative in HAIR_SHAPES.values():
                found[relative] = "salon"
            elif base in listed:
                found[relative] = listed[base]
            elif base in textures and all(p in listed for p in textures[base]):
                found[relative] = min((listed[p] for p in textures[base]), key=order.index)
            else:
                unplaced.append(relative)
    if unplaced:
        sys.exit("pack_data.py: files of the assets in no package (Classes/AssetPackages.h): " + " ".join(sorted(unplaced)))
    missing = sorted(n for n in listed if n not in found)
    if missing:
        sys.exit("pack_data.py: names of the list not among the assets: " + " ".join(missing))
    return found


def upto(package, order):
    """The packages a page has once `package` is in: it and those before it."""
    return set(order[:order.index(package) + 1])


# How a child gets to each scene: the splash's tap, the main menu's play button, a character
# of character selection (page after page), the album button.
START = ["wait 1", "tap 398 177", "wait 1", "tap 177 90", "wait 0.5"]
ALBUM = ["wait 1", "tap 398 177", "wait 1", "tap 280 890", "wait 2"]
def salon_of(character):
    return START + ["tap 632 450", "wait 0.5"] * (character - 1) + ["tap 384 600", "wait 0.3"]


# What each scene shows before its touches may go on, with the packages in by then: a touch
# waits for the packages of the scenes it may lead to (Page.cpp), so what a scene can show with
# its packages is what it shows by itself and what its touches show while it stays itself.
# The salon's and the drawing scene's touches wait for the whole game. (packages in, scene,
# script; "dump" where the scene is checked; DATA in a script's place: the album with a picture
# kept by the whole game's play first.)
CHECKS = [
    ("splash", "SplashActivity", ["wait 1", "dump", "wait 5", "dump"]),
    ("menu", "HelloWorld", ["wait 1", "tap 398 177", "wait 3", "dump", "wait 6", "dump"]),
    ("album", "Choose_char", START + ["dump"] + ["tap 632 450", "wait 0.5", "dump"] * 4 + ["tap 140 450", "wait 0.5", "dump", "wait 8", "dump"]),
    ("album", "Album", ALBUM + ["dump", "wait 5", "dump"]),
    ("album", "Album", "DATA"),
] + [("salon", "playarea_%s" % ("charcater1" if c == 1 else "character%d" % c), salon_of(c) + ["dump", "wait 12", "dump"])
     for c in range(1, 5)]
# The album with a picture in it: opened full screen from its thumbnail, shared, the bin held
# until it throws the picture away (the album is empty again), then the album left.
ALBUM_WITH_PICTURES = ALBUM + ["dump", "tap 116 737", "wait 1", "dump", "tap 88 80", "wait 1", "dump", "down 680 80",
                               "wait 0.5", "dump", "wait 2", "up 680 80", "wait 1", "dump", "back", "wait 1"]


def logged_missing(state):
    return [line.get("text", "") for line in state.get("log", [])
            if "cannot load" in line.get("text", "") or "not found" in line.get("text", "")]


def played_lines(script):
    """The lines of a runner script that play the game: no comments, shots or dumps."""
    with open(script) as f:
        return [l.strip() for l in f if l.strip() and not l.startswith("#") and l.split()[0] not in ("shot", "dump")]


def check_scenes(runner, files, package, order, scripts):
    """The native game plays each scene from the packages fetched up to it alone (`files`:
    relative name -> source, `package`: each relative name's package): no image or sound it asks
    for is missing. The whole game plays `scripts` (the project's runner scripts) from them all."""
    with tempfile.TemporaryDirectory(prefix="trimora-packages-") as scratch:
        unknown = [c[0] for c in CHECKS if c[0] not in order]
        if unknown:
            sys.exit("pack_data.py: the scenes' checks name packages the list has not: " + " ".join(unknown))
        trees = {last: tree(scratch, "upto-" + last, {n: f for n, f in files.items() if package[n] in upto(last, order)})
                 for last in {c[0] for c in CHECKS} | {order[-1]}}
        # A picture kept in the drawing scene, for the album.
        pictures = os.path.join(scratch, "data")
        keep = played_lines(os.path.join(scripts, "groom_paint_save.txt"))
        play(runner, keep + ["wait 1"], assets=trees[order[-1]], data=pictures)
        runs = [(last, scene, lines, None) if lines != "DATA" else (last, scene, ALBUM_WITH_PICTURES, pictures)
                for last, scene, lines in CHECKS]
        for name in sorted(os.listdir(scripts)):
            if name.endswith(".txt") and name != "testapp_tap.txt":
                runs.append((order[-1], None, played_lines(os.path.join(scripts, name)) + ["dump"], None))
        def run(check):
            last, scene, lines, data = check
            if data:  # the album throws pictures away: a copy of its own
                copy = data + "-" + str(id(check))
                shutil.copytree(data, copy)
                data = copy
            states = play(runner, lines, assets=trees[last], data=data)
            wrong = [s.get("scene") for s in states if scene and s.get("scene") != scene]
            missing = sorted({m for s in states for m in logged_missing(s)})
            return last, scene, wrong, missing
        jobs = max(1, min(int(os.environ.get("TRIMORA_JOBS", "4")), os.cpu_count() or 1))
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            for last, scene, wrong, missing in pool.map(run, runs):
                if wrong:
                    sys.exit("pack_data.py: the game shows %s where %s was expected (packages up to %s)" % (wrong[0], scene, last))
                if missing:
                    sys.exit("pack_data.py: %s needs files beyond the packages up to %s: %s"
                             % (scene or "the whole game", last, " | ".join(missing)))


def tree(scratch, name, files):
    """A folder `name` in `scratch` holding `files` (relative name -> source) as links."""
    root = os.path.join(scratch, name)
    os.makedirs(root, exist_ok=True)
    for relative, source in files.items():
        link(source, os.path.join(root, relative))
    return root


def pack(packager, site, scratch, prefix, name, files):
    """The package `name` of the page's packages `prefix` holding `files`: its data and script."""
    # The packager names the data file in its script as given: run it in the site folder.
    folder = tree(scratch, (prefix + "-" + name).replace("@", "-"), files)  # "@" parts the packager's SOURCE@TARGET
    data, script = "%s-%s.data" % (prefix, name), "%s-%s-data.js" % (prefix, name)
    subprocess.run([sys.executable, packager, data, "--preload", folder + "@/assets", "--js-output=" + script, "--no-node"],
                   check=True, cwd=site)
    return {"name": name, "data": data, "script": script, "bytes": os.path.getsize(os.path.join(site, data))}


def main():
    if len(sys.argv) != 7:
        sys.exit("usage: pack_data.py FILE_PACKAGER ASSETS_DIR PACKAGES SITE_DIR CACHE_DIR RUNNER")
    packager, assets, packages_txt, site, cache, runner = sys.argv[1:]
    scripts = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "scripts")
    os.makedirs(site, exist_ok=True)
    listed, order = read_packages(packages_txt)
    package = package_of_each(os.path.abspath(assets), listed, order)
    with tempfile.TemporaryDirectory(prefix="trimora-pack-") as scratch:
        # The native game reads the baked strands, which the page makes from the salon's shapes.
        check_scenes(runner, {n: os.path.join(assets, n) for n in package}, package, order, scripts)
        assets = web_copy(os.path.abspath(assets), scratch, os.path.abspath(cache))
        particles = set(particle_textures(assets))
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
        made = {}
        for prefix, files, scale in (("trimora", scale1, 1), ("trimora@2x", scale2, 2)):
            made[str(scale)] = [pack(packager, site, scratch, prefix, name,
                                     {n: f for n, f in files.items() if package[n] == name}) for name in order]
            # The page learns its packages from the first one's script, which it loads before the game.
            with open(os.path.join(site, made[str(scale)][0]["script"]), "a", encoding="utf-8") as f:
                f.write("\n(window.Module = window.Module || {}).trimoraPackages = %s;\n" % json.dumps(made[str(scale)]))
        # Packages of an earlier build (other names) would linger in the site's offline list.
        kept = {p[key] for ps in made.values() for p in ps for key in ("data", "script")}
        for name in os.listdir(site):
            if re.fullmatch(r"trimora(@2x)?(-[a-z]+)?(-data\.js|\.data)", name) and name not in kept:
                os.remove(os.path.join(site, name))
        with open(os.path.join(site, "packages.json"), "w", encoding="utf-8") as f:
            json.dump(made, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()

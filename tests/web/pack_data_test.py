#!/usr/bin/env python3
"""The page's packer (platform/web/pack_data.py): every file of the assets lands in one package
of the game's list, and the native game's play of each scene, from the packages fetched up to
it alone, catches a file that the list puts in a later package than its scene's.

  TRIMORA_BIN=build/release/platform/trimora TRIMORA_ASSETS=build/release/baked \
  TRIMORA_PACKAGES=build/release/asset-tools/packages.txt python3 tests/web/pack_data_test.py
"""
import contextlib
import io
import os
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "platform", "web"))
import pack_data  # noqa: E402

PARTICLE = b"""<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>textureFileName</key><string>spark.png</string></dict></plist>
"""


def fixture(folder, files, packages):
    """A tree of assets `files` (name -> bytes) and its packages.txt (lines of `packages`)."""
    for name, content in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)
    listing = os.path.join(folder, "..", os.path.basename(folder) + "-packages.txt")
    with open(listing, "w") as f:
        f.write("".join("%s\t%s\n" % line for line in packages))
    return listing


def failure(call):
    """The message `call` exits with, or None when it returns."""
    with contextlib.redirect_stderr(io.StringIO()):
        try:
            call()
        except SystemExit as e:
            return str(e)
    return None


class Placement(unittest.TestCase):
    BASE = [("splash.png", "splash"), ("menu.png", "menu"), ("smoke.plist", "menu"), ("fire.plist", "salon")]
    FILES = {"splash.png": b"s", "splash@2x.png": b"S", "menu.png": b"m", "fire.plist": PARTICLE,
             "smoke.plist": PARTICLE, "spark.png": b"p", "hair_shapes.bin": b"h", "hair_shapes@2x.bin": b"H"}

    def place(self, files, packages):
        with tempfile.TemporaryDirectory() as scratch:
            assets = os.path.join(scratch, "assets")
            os.makedirs(assets)
            listing = fixture(assets, files, packages)
            listed, order = pack_data.read_packages(listing)
            return pack_data.package_of_each(assets, listed, order), order

    def test_every_file_goes_with_its_name_its_twin_its_particles_or_the_salon(self):
        placed, order = self.place(self.FILES, self.BASE)
        self.assertEqual(order, ("splash", "menu", "salon"))
        self.assertEqual(placed, {"splash.png": "splash", "splash@2x.png": "splash", "menu.png": "menu",
                                  "fire.plist": "salon", "smoke.plist": "menu",
                                  "spark.png": "menu",  # the earlier of the two particle files' packages
                                  "hair_shapes.bin": "salon", "hair_shapes@2x.bin": "salon"})

    def test_faults_of_the_list_or_the_assets_fail_with_a_message(self):
        cases = [
            ("a file in no package", dict(self.FILES, **{"stray.png": b"x"}), self.BASE, "stray.png"),
            ("a name in two packages", self.FILES, self.BASE + [("menu.png", "salon")], "menu.png in two packages"),
            ("a package's lines apart", self.FILES, self.BASE + [("other.png", "splash")], "not together"),
            ("a name the assets lack", self.FILES, self.BASE + [("gone.png", "salon")], "gone.png"),
            ("a line without its package", self.FILES, self.BASE + [("alone.png", "")], "no name and package"),
            ("no splash package", self.FILES, [(n, "salon") for n, _ in self.BASE], "no package splash"),
        ]
        for what, files, packages, said in cases:
            with self.subTest(what):
                message = failure(lambda: self.place(files, packages))
                self.assertIsNotNone(message, what + " passes")
                self.assertIn(said, message)


@unittest.skipUnless(os.environ.get("TRIMORA_BIN") and os.environ.get("TRIMORA_ASSETS") and
                     os.environ.get("TRIMORA_PACKAGES"), "needs the native game, its assets and packages.txt")
class SceneProof(unittest.TestCase):
    def check(self, moved=None):
        listed, order = pack_data.read_packages(os.environ["TRIMORA_PACKAGES"])
        if moved:
            listed[moved[0]] = moved[1]
        assets = os.environ["TRIMORA_ASSETS"]
        package = pack_data.package_of_each(assets, listed, order)
        files = {n: os.path.join(assets, n) for n in package}
        scripts = os.path.join(ROOT, "tests", "scripts")
        return failure(lambda: pack_data.check_scenes(os.environ["TRIMORA_BIN"], files, package, order, scripts))

    def test_the_game_s_own_packages_pass(self):
        self.assertIsNone(self.check())

    def test_a_file_in_a_later_package_than_its_scene_s_fails(self):
        cases = [  # name, the package it is moved to, the scene that misses it
            ("splash_vantelo_portarit.png", "menu", "SplashActivity"),
            ("Setting_sound-on.png", "choose", "HelloWorld"),
            ("char3.png", "characters", "Choose_char"),
            ("Album_Card.png", "characters", "Album"),  # shown with a picture in the album only
            ("towel.png", "wardrobe", "playarea_charcater1"),
            ("cap1.png", "wardrobe", "playarea_charcater1"),
            ("hair_short_46.png", "colours", "playarea_character2"),  # character 2's own colour
        ]
        for name, to, scene in cases:
            with self.subTest(name):
                message = self.check((name, to))
                self.assertIsNotNone(message, "%s in %s passes" % (name, to))
                self.assertIn(scene, message)
                self.assertIn(name, message)


if __name__ == "__main__":
    unittest.main()

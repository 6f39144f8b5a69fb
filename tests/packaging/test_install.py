"""The desktop game as a family installs it: `cmake --install` (what `make install` runs) into scratch
roots under two prefixes, the Debian package unpacked with `dpkg-deb -x`; each time the installed player
must play `--headless --autoplay cleaning` from its installed files, with no flags pointing anywhere."""

import os
import shutil
import subprocess
import tempfile
import unittest

BUILD = os.environ["CHALKWICK_BUILD"]
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")
CPACK = os.environ.get("CPACK_COMMAND", "cpack")
PACKAGE_TEST = os.environ.get("CHALKWICK_PACKAGE_TEST", "1") == "1"
APP_ID = "co.kestrow.chalkwick"
ICON_PIXELS = (16, 24, 32, 48, 64, 128, 256, 512)


def install(stage, prefix):
    env = dict(os.environ, DESTDIR=stage)
    subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix], env=env, check=True,
                   capture_output=True, text=True, timeout=300)
    return stage + prefix


def play_cleaning(root, state):
    """The installed player's autoplay of the cleaning game, run from outside the build tree."""
    return subprocess.run([os.path.join(root, "bin", "chalkwick"), "--headless", "--autoplay", "cleaning",
                           "--state", state], cwd=state, capture_output=True, text=True, timeout=300)


class InstalledGame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="chalkwick-install-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def folder(self, name):
        path = os.path.join(self.scratch, name)
        os.makedirs(path, exist_ok=True)
        return path

    def assert_plays_from(self, root):
        result = play_cleaning(root, self.folder("state-" + os.path.basename(root)))
        self.assertEqual(result.returncode, 0, result.stderr[-3000:])
        self.assertIn("autoplay: done", result.stdout)
        # Not the build tree's assets, which the program also knows as its fallback.
        data = os.path.join(root, "share", "chalkwick")
        self.assertIn(f"assets from {data}/assets, compiled scenes from {data}/compiled", result.stderr)

    def test_every_file_lands_in_its_usual_place_under_each_prefix(self):
        for prefix in ("/usr", "/opt/chalkwick"):
            with self.subTest(prefix=prefix):
                root = install(self.folder("stage" + prefix.replace("/", "-")), prefix)
                expected = ["bin/chalkwick", f"share/applications/{APP_ID}.desktop",
                            f"share/metainfo/{APP_ID}.metainfo.xml",
                            f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
                            "share/chalkwick/assets/shaders/quad.vert",
                            "share/chalkwick/assets/scenes/panels/goodbye.png",
                            "share/chalkwick/compiled/mainMenu.csb"]
                expected += [f"share/icons/hicolor/{p}x{p}/apps/{APP_ID}.png" for p in ICON_PIXELS]
                missing = [name for name in expected if not os.path.isfile(os.path.join(root, name))]
                self.assertEqual(missing, [])
                self.assertTrue(os.access(os.path.join(root, "bin/chalkwick"), os.X_OK))
                self.assert_plays_from(root)

    def test_menu_entry_and_metainfo_validate(self):
        root = install(self.folder("stage-validate"), "/usr")
        entry = os.path.join(root, "share/applications", f"{APP_ID}.desktop")
        with open(entry, encoding="utf-8") as text:
            lines = dict(line.strip().split("=", 1) for line in text if "=" in line)
        self.assertEqual(lines["Exec"], "chalkwick")
        self.assertEqual(lines["Icon"], APP_ID)
        checks = [("desktop-file-validate", [entry]),
                  ("appstreamcli", ["validate", "--no-net",
                                    os.path.join(root, "share/metainfo", f"{APP_ID}.metainfo.xml")])]
        for tool, arguments in checks:
            with self.subTest(tool=tool):
                if shutil.which(tool) is None:
                    self.skipTest(f"{tool} is not installed (tools/deps.sh brings it)")
                result = subprocess.run([tool] + arguments, capture_output=True, text=True, timeout=120)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                # Hints and warnings count too: a menu entry that shows twice is a fault a family sees.
                self.assertNotIn("warning", (result.stdout + result.stderr).lower())


@unittest.skipUnless(PACKAGE_TEST, "the package ships the plain build; the sanitizer build checks the install")
class DebianPackage(unittest.TestCase):
    def setUp(self):
        if shutil.which("dpkg-deb") is None:
            self.skipTest("dpkg-deb is missing: no Debian package can be built or unpacked here")
        self.scratch = tempfile.mkdtemp(prefix="chalkwick-package-")
        self.addCleanup(shutil.rmtree, self.scratch, True)

    def build_package(self):
        out = os.path.join(self.scratch, "out")
        result = subprocess.run([CPACK, "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-G", "DEB",
                                 "-B", out], capture_output=True, text=True, timeout=300)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        debs = [name for name in os.listdir(out) if name.endswith(".deb")]
        self.assertEqual(len(debs), 1, debs)
        return os.path.join(out, debs[0])

    def test_the_package_installs_into_a_scratch_root_and_plays(self):
        deb = self.build_package()
        fields = {field: subprocess.run(["dpkg-deb", "-f", deb, field], capture_output=True, text=True,
                                        check=True).stdout.strip() for field in ("Package", "Depends")}
        self.assertEqual(fields["Package"], "chalkwick")
        depends = [choice.strip().split(" ")[0] for group in fields["Depends"].split(",")
                   for choice in group.split("|")]
        # The libraries the player runs with, as runtime packages, never their -dev packages.
        for needed in ("libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsqlite3-0", "libjansson4", "libcurl4",
                       "libchipmunk7", "libtinyxml2-9", "libegl1", "libgles2"):
            self.assertIn(needed, depends)
        self.assertEqual([name for name in depends if name.endswith("-dev")], [])
        # Every name is a real package of this system's release: the ones the build ran with are here.
        for group in fields["Depends"].split(","):
            names = [choice.strip().split(" ")[0] for choice in group.split("|")]
            known = [name for name in names
                     if subprocess.run(["dpkg-query", "-W", name], capture_output=True).returncode == 0]
            self.assertTrue(known, f"none of {names} is a package here")

        root = os.path.join(self.scratch, "root")
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True, timeout=120)
        state = os.path.join(self.scratch, "state")
        os.makedirs(state)
        result = play_cleaning(os.path.join(root, "usr"), state)
        self.assertEqual(result.returncode, 0, result.stderr[-3000:])
        self.assertIn(f"assets from {root}/usr/share/chalkwick/assets", result.stderr)


if __name__ == "__main__":
    unittest.main()

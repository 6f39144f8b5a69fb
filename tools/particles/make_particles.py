#!/usr/bin/env python3
"""Makes the particle effects (.plist emitters and their textures) of the launch, menu, hub, mini-game
frame and cleaning screens.

    tools/particles/make_particles.py           # writes every file under assets/
    tools/particles/make_particles.py --check   # parses the committed files and fails on a bad one

An emitter is an XML property list of the usual particle-emitter keys. The emission rate is not stored: the
reader derives it as maxParticles / particleLifespan, so a burst emits about
rate * duration particles. sourcePosition is (0, 0) everywhere: the game places each emitter itself.
In radial mode (emitterType 1) a particle travels from maxRadius to minRadius.
"""

import argparse
import math
import os
import plistlib
import sys
from xml.parsers.expat import ExpatError

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import png  # noqa: E402
import textures  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "assets")

GL_ONE = 1
GL_SRC_ALPHA = 770
GL_ONE_MINUS_SRC_ALPHA = 771

GRAVITY, RADIAL = 0, 1
FOREVER = -1.0

INTEGER_KEYS = {"blendFuncSource", "blendFuncDestination", "emitterType", "maxParticles"}
TEXT_KEYS = {"textureFileName"}

# Every key an emitter file carries, with the value used when an emitter does not set it.
DEFAULTS = {
    "angle": 90.0, "angleVariance": 0.0, "duration": FOREVER,
    "blendFuncSource": GL_SRC_ALPHA, "blendFuncDestination": GL_ONE_MINUS_SRC_ALPHA,
    "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0, "startColorVarianceBlue": 0.0,
    "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
    "finishColorVarianceAlpha": 0.0,
    "startParticleSize": 16.0, "startParticleSizeVariance": 0.0,
    "finishParticleSize": 4.0, "finishParticleSizeVariance": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "emitterType": GRAVITY, "gravityx": 0.0, "gravityy": 0.0,
    "speed": 0.0, "speedVariance": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "maxParticles": 50, "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "textureFileName": "",
}


def colour(prefix, red, green, blue, alpha, variance=(0.0, 0.0, 0.0, 0.0)):
    keys = {f"{prefix}Red": red, f"{prefix}Green": green, f"{prefix}Blue": blue, f"{prefix}Alpha": alpha}
    for name, value in zip(("Red", "Green", "Blue", "Alpha"), variance):
        keys[f"{prefix}Variance{name}"] = value
    return keys


# (file under assets/, what it is for, the keys that differ from DEFAULTS)
EMITTERS = [
    ("particles/tinyExp.plist", "continuous golden sparkle that follows the finger", {
        "textureFileName": "sparkle.png", "maxParticles": 36,
        "particleLifespan": 0.6, "particleLifespanVariance": 0.2,
        "angleVariance": 180.0, "speed": 45.0, "speedVariance": 25.0, "gravityy": -60.0,
        "sourcePositionVariancex": 6.0, "sourcePositionVariancey": 6.0,
        "startParticleSize": 26.0, "startParticleSizeVariance": 10.0,
        "finishParticleSize": 6.0, "finishParticleSizeVariance": 4.0,
        "rotationStartVariance": 180.0, "rotationEnd": 180.0, "rotationEndVariance": 180.0,
        **colour("startColor", 1.0, 0.88, 0.35, 1.0, (0.0, 0.1, 0.3, 0.0)),
        **colour("finishColor", 1.0, 1.0, 0.9, 0.0),
    }),
    ("particles/click.plist", "short burst of little stars on a tap", {
        "textureFileName": "star.png", "duration": 0.1, "maxParticles": 80,
        "particleLifespan": 0.5, "particleLifespanVariance": 0.15,
        "angleVariance": 180.0, "speed": 180.0, "speedVariance": 50.0, "gravityy": -150.0,
        "radialAcceleration": -250.0, "radialAccelVariance": 40.0,
        "startParticleSize": 30.0, "startParticleSizeVariance": 10.0,
        "finishParticleSize": 8.0, "finishParticleSizeVariance": 4.0,
        "rotationStartVariance": 180.0, "rotationEnd": 360.0, "rotationEndVariance": 90.0,
        **colour("startColor", 1.0, 0.78, 0.4, 1.0, (0.0, 0.22, 0.4, 0.0)),
        **colour("finishColor", 1.0, 1.0, 1.0, 0.0),
    }),
    ("particles/click_1.plist", "short burst of soft bubbles on a tap in the main menu", {
        "textureFileName": "glow.png", "duration": 0.1, "maxParticles": 60,
        "particleLifespan": 0.6, "particleLifespanVariance": 0.15,
        "angleVariance": 180.0, "speed": 120.0, "speedVariance": 40.0, "gravityy": 60.0,
        "radialAcceleration": -120.0, "radialAccelVariance": 30.0,
        "startParticleSize": 34.0, "startParticleSizeVariance": 12.0,
        "finishParticleSize": 14.0, "finishParticleSizeVariance": 6.0,
        **colour("startColor", 0.55, 0.78, 1.0, 0.9, (0.3, 0.2, 0.0, 0.1)),
        **colour("finishColor", 1.0, 1.0, 1.0, 0.0),
    }),
    ("particles/endScene.plist", "joyful burst of confetti that flies up over the screen and rains down", {
        "textureFileName": "confetti.png", "duration": 1.6, "maxParticles": 360,
        "particleLifespan": 2.4, "particleLifespanVariance": 0.6,
        "angleVariance": 70.0, "speed": 380.0, "speedVariance": 140.0, "gravityy": -420.0,
        "tangentialAccelVariance": 60.0,
        "sourcePositionVariancex": 420.0, "sourcePositionVariancey": 60.0,
        "startParticleSize": 26.0, "startParticleSizeVariance": 10.0,
        "finishParticleSize": 22.0, "finishParticleSizeVariance": 10.0,
        "rotationStartVariance": 180.0, "rotationEnd": 720.0, "rotationEndVariance": 360.0,
        **colour("startColor", 0.8, 0.6, 0.55, 1.0, (0.2, 0.4, 0.45, 0.0)),
        **colour("finishColor", 1.0, 0.95, 0.8, 0.2),
    }),
    ("particles/endSceneNew.plist", "joyful spiral of stars swirling out from the centre", {
        "textureFileName": "star.png", "emitterType": RADIAL, "duration": 2.0, "maxParticles": 200,
        "particleLifespan": 1.8, "particleLifespanVariance": 0.4,
        "angleVariance": 180.0,
        "maxRadius": 10.0, "maxRadiusVariance": 5.0, "minRadius": 430.0, "minRadiusVariance": 40.0,
        "rotatePerSecond": 90.0, "rotatePerSecondVariance": 30.0,
        "startParticleSize": 34.0, "startParticleSizeVariance": 12.0,
        "finishParticleSize": 16.0, "finishParticleSizeVariance": 8.0,
        "rotationStartVariance": 180.0, "rotationEnd": 360.0, "rotationEndVariance": 180.0,
        **colour("startColor", 1.0, 0.75, 0.45, 1.0, (0.0, 0.25, 0.45, 0.0)),
        **colour("finishColor", 1.0, 1.0, 1.0, 0.0),
    }),
    ("particles/moveParticle.plist", "soft pastel trail behind a dragged item", {
        "textureFileName": "glow.png", "maxParticles": 50,
        "particleLifespan": 0.45, "particleLifespanVariance": 0.15,
        "angleVariance": 180.0, "speed": 25.0, "speedVariance": 15.0, "gravityy": -30.0,
        "sourcePositionVariancex": 8.0, "sourcePositionVariancey": 8.0,
        "startParticleSize": 28.0, "startParticleSizeVariance": 8.0,
        "finishParticleSize": 4.0, "finishParticleSizeVariance": 3.0,
        **colour("startColor", 0.75, 0.88, 1.0, 0.8, (0.25, 0.12, 0.0, 0.1)),
        **colour("finishColor", 1.0, 1.0, 1.0, 0.0),
    }),
    ("Adloading/title.plist", "gentle twinkle around the loading screen's title", {
        "textureFileName": "titleTwinkle.png", "maxParticles": 28,
        "particleLifespan": 1.4, "particleLifespanVariance": 0.5,
        "angleVariance": 180.0, "speed": 6.0, "speedVariance": 4.0,
        "sourcePositionVariancex": 250.0, "sourcePositionVariancey": 70.0,
        "startParticleSize": 8.0, "startParticleSizeVariance": 4.0,
        "finishParticleSize": 28.0, "finishParticleSizeVariance": 8.0,
        "rotationStartVariance": 45.0, "rotationEnd": 90.0, "rotationEndVariance": 45.0,
        **colour("startColor", 1.0, 0.95, 0.7, 1.0, (0.0, 0.05, 0.2, 0.0)),
        **colour("finishColor", 1.0, 1.0, 1.0, 0.0),
    }),
]


def emitter_dict(overrides):
    unknown = set(overrides) - set(DEFAULTS)
    assert not unknown, f"unknown emitter keys {sorted(unknown)}"
    values = dict(DEFAULTS)
    values.update(overrides)
    for key in values:
        if key in INTEGER_KEYS:
            values[key] = int(values[key])
        elif key not in TEXT_KEYS:
            values[key] = float(values[key])
    return values


def plist_bytes(values):
    """The property list without its DOCTYPE line: the readers need only the <plist> element."""
    lines = plistlib.dumps(values).splitlines(keepends=True)
    return b"".join(line for line in lines if not line.startswith(b"<!DOCTYPE"))


def write_atomically(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "wb") as handle:
        handle.write(data)
    os.replace(temporary, path)


def make():
    for name, size, alpha_at in textures.TEXTURES:
        write_atomically(os.path.join(ASSETS, name), png.encode(size, size, textures.render(size, alpha_at)))
        print(f"made {name}")
    for name, _, overrides in EMITTERS:
        write_atomically(os.path.join(ASSETS, name), plist_bytes(emitter_dict(overrides)))
        print(f"made {name}")


# --- checking --------------------------------------------------------------------------------------

def emitted_per_run(values):
    """Particles a burst emits, or None for an emitter that runs until stopped."""
    if values["duration"] < 0:
        return None
    rate = values["maxParticles"] / values["particleLifespan"]
    return min(values["maxParticles"], int(rate * values["duration"]))


def problems_of_texture(path):
    try:
        with open(path, "rb") as handle:
            width, height, pixels = png.decode(handle.read())
    except (OSError, ValueError) as error:
        return [f"texture {path}: {error}"]
    found = []
    border = [pixels[i] for i in range(width)] + [pixels[-1 - i] for i in range(width)]
    border += [pixels[y * width] for y in range(height)] + [pixels[y * width + width - 1] for y in range(height)]
    if any(a > 8 for _, _, _, a in border):
        found.append(f"texture {path}: edges not transparent (particles would show as squares)")
    if max(a for _, _, _, a in pixels) < 200:
        found.append(f"texture {path}: almost invisible")
    return found


def problems_of_emitter(path):
    """What is wrong with one emitter file (empty when nothing)."""
    try:
        with open(path, "rb") as handle:
            values = plistlib.load(handle)
    except (OSError, plistlib.InvalidFileException, ValueError, ExpatError) as error:
        return [f"{path}: {error}"]
    if not isinstance(values, dict):
        return [f"{path}: not a dictionary"]
    found = []
    for key in DEFAULTS:
        if key not in values:
            found.append(f"{path}: key {key} missing")
            continue
        value = values[key]
        if key in TEXT_KEYS:
            wanted = (str,)
        elif key in INTEGER_KEYS:
            wanted = (int,)
        else:
            wanted = (float,)
        if not isinstance(value, wanted) or isinstance(value, bool):
            found.append(f"{path}: {key} is {type(value).__name__}")
        elif isinstance(value, float) and not math.isfinite(value):
            found.append(f"{path}: {key} is not finite")
    if found:
        return found
    if values["emitterType"] not in (GRAVITY, RADIAL):
        found.append(f"{path}: emitterType {values['emitterType']}")
    if values["maxParticles"] <= 0 or values["particleLifespan"] <= 0:
        found.append(f"{path}: emits nothing")
    if values["duration"] != FOREVER and values["duration"] <= 0:
        found.append(f"{path}: duration {values['duration']} (want -1 or a positive time)")
    burst = emitted_per_run(values) if not found else None
    if burst is not None and burst < 8:
        found.append(f"{path}: a burst of only {burst} particles")
    texture = values["textureFileName"]
    if not texture or os.path.isabs(texture) or ".." in texture.split("/"):
        found.append(f"{path}: texture name {texture!r} must be a file next to the emitter")
    else:
        found += problems_of_texture(os.path.join(os.path.dirname(path), texture))
    return found


def check():
    problems = []
    for name, purpose, _ in EMITTERS:
        found = problems_of_emitter(os.path.join(ASSETS, name))
        problems += found
        if not found:
            with open(os.path.join(ASSETS, name), "rb") as handle:
                values = plistlib.load(handle)
            burst = emitted_per_run(values)
            kind = "until stopped" if burst is None else f"burst of {burst}"
            print(f"{name:30} {values['textureFileName']:18} {kind:14} {purpose}")
    for problem in problems:
        print("BAD " + problem, file=sys.stderr)
    return not problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="check the committed files instead")
    options = parser.parse_args()
    if not options.check:
        make()
    return 0 if check() else 1


if __name__ == "__main__":
    sys.exit(main())

"""The particle pictures: white shapes whose alpha is the shape, so each emitter tints them freely."""

import math

SUPERSAMPLE = 4


def _picture(size, alpha_at):
    """RGBA pixels of a size x size picture; alpha_at(u, v) gives coverage 0..1 with u, v in -1..1
    (v up), averaged over a few samples per pixel so the edges are smooth."""
    pixels = []
    for y in range(size):
        for x in range(size):
            total = 0.0
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    u = (x + (sx + 0.5) / SUPERSAMPLE) / size * 2.0 - 1.0
                    v = 1.0 - (y + (sy + 0.5) / SUPERSAMPLE) / size * 2.0
                    total += min(1.0, max(0.0, alpha_at(u, v)))
            alpha = int(round(255.0 * total / (SUPERSAMPLE * SUPERSAMPLE)))
            pixels.append((255, 255, 255, alpha))
    return pixels


def _glow(u, v):
    r = math.hypot(u, v)
    if r >= 1.0:
        return 0.0
    return (1.0 - r * r) ** 2.2


def _inside_polygon(u, v, points):
    inside = False
    for i, (x1, y1) in enumerate(points):
        x2, y2 = points[i - 1]
        if (y1 > v) != (y2 > v) and u < (x2 - x1) * (v - y1) / (y2 - y1) + x1:
            inside = not inside
    return inside


def _star_points(outer, inner, tips=5):
    points = []
    for i in range(tips * 2):
        angle = math.pi / 2 + i * math.pi / tips  # first tip straight up
        radius = outer if i % 2 == 0 else inner
        points.append((radius * math.cos(angle), radius * math.sin(angle)))
    return points


STAR = _star_points(0.86, 0.38)


def _star(u, v):
    # A faint halo keeps the star readable on the bright classroom walls.
    return 1.0 if _inside_polygon(u, v, STAR) else 0.3 * _glow(u * 1.05, v * 1.05)


def _sparkle(u, v, diagonal=0.0):
    """Four long rays and a bright core; optional short diagonal rays for a twinkle."""
    core = math.exp(-(u * u + v * v) * 18.0)

    def ray(along, across, length):
        reach = 1.0 - abs(along) / length
        if reach <= 0.0:
            return 0.0
        width = 0.035 + 0.11 * reach * reach
        return reach * math.exp(-(across / width) ** 2)

    value = core + ray(u, v, 0.95) + ray(v, u, 0.95)
    if diagonal:
        s = math.sqrt(0.5)
        a, b = (u + v) * s, (u - v) * s
        value += diagonal * (ray(a, b, 0.55) + ray(b, a, 0.55))
    return value


def _confetti(u, v):
    """A small rounded paper strip."""
    half_w, half_h, corner = 0.78, 0.44, 0.18
    dx = max(abs(u) - (half_w - corner), 0.0)
    dy = max(abs(v) - (half_h - corner), 0.0)
    return 1.0 if math.hypot(dx, dy) <= corner else 0.0


# (file under assets/, size in pixels, coverage function)
TEXTURES = [
    ("particles/glow.png", 64, _glow),
    ("particles/star.png", 64, _star),
    ("particles/sparkle.png", 64, _sparkle),
    ("particles/confetti.png", 32, _confetti),
    ("Adloading/titleTwinkle.png", 32, lambda u, v: _sparkle(u, v, diagonal=0.6)),
]


def render(size, alpha_at):
    return _picture(size, alpha_at)

"""Small SVG shape writers for the cleaning pictures (SVG space: y grows downwards)."""

from ..palette import OUTLINE, OUTLINE_WIDTH
from ..svg import stroke

S = stroke()
THIN = stroke(3)


def rect(x, y, w, h, fill, rx=0, extra=S):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" {extra}/>'


def circle(cx, cy, r, fill, extra=S):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {extra}/>'


def ellipse(cx, cy, rx, ry, fill, extra=S):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {extra}/>'


def path(d, fill, extra=S):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def poly(points, fill, extra=S):
    pts = " ".join(f"{x},{y}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" {extra}/>'


def line(x1, y1, x2, y2, color=OUTLINE, width=OUTLINE_WIDTH):
    return (
        f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{color}" stroke-width="{width}" '
        f'stroke-linecap="round"/>'
    )


def text(x, y, body, size, fill, weight="bold", anchor="middle"):
    return (
        f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-size="{size}" font-weight="{weight}" '
        f'text-anchor="{anchor}" fill="{fill}">{body}</text>'
    )


def group(body, transform="", opacity=None):
    attrs = f' transform="{transform}"' if transform else ""
    if opacity is not None:
        attrs += f' opacity="{opacity}"'
    return f"<g{attrs}>{body}</g>"


def silhouette_filter(fid, color, alpha):
    """A filter that turns a drawing into a flat translucent shape of one colour (the tidy-up outlines)."""
    r, g, b = (int(color[i : i + 2], 16) / 255 for i in (1, 3, 5))
    return (
        f'<defs><filter id="{fid}"><feColorMatrix type="matrix" values="0 0 0 0 {r:.3f} '
        f'0 0 0 0 {g:.3f} 0 0 0 0 {b:.3f} 0 0 0 {alpha} 0"/></filter></defs>'
    )


def shine(x, y, w, h, rx=0):
    """A soft highlight stripe that gives flat shapes a little volume."""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="#ffffff" opacity="0.35"/>'

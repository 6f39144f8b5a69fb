"""Tiny helpers to write an SVG picture and rasterise it with rsvg-convert (standard library only)."""

import os
import subprocess
import tempfile

from .palette import OUTLINE, OUTLINE_WIDTH


def svg_document(width, height, body):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">{body}</svg>'
    )


def stroke(width=OUTLINE_WIDTH, color=OUTLINE):
    return f'stroke="{color}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def render_png(svg_text, out_path, width, height):
    """Writes out_path (PNG of exactly width x height) from the SVG text."""
    os.makedirs(os.path.dirname(out_path) or ".", exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as handle:
        handle.write(svg_text)
        svg_path = handle.name
    try:
        subprocess.run(
            ["rsvg-convert", "-w", str(width), "-h", str(height), "-o", out_path, svg_path], check=True
        )
    finally:
        os.unlink(svg_path)


def save(out_path, width, height, body):
    render_png(svg_document(width, height, body), out_path, width, height)


# Shape helpers. Every shape takes a fill and is outlined in the shared style unless told otherwise.


def _outline(outline, width):
    """outline: True for the shared outline colour, False for none, or a colour of its own."""
    if not outline:
        return 'stroke="none"'
    if isinstance(outline, str):
        return stroke(width, outline)
    return stroke(width)


def circle(cx, cy, r, fill, outline=True, width=OUTLINE_WIDTH, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {_outline(outline, width)} {extra}/>'


def ellipse(cx, cy, rx, ry, fill, outline=True, width=OUTLINE_WIDTH, extra=""):
    return (
        f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" '
        f'{_outline(outline, width)} {extra}/>'
    )


def rect(x, y, w, h, fill, radius=0, outline=True, width=OUTLINE_WIDTH, extra=""):
    return (
        f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{radius}" ry="{radius}" fill="{fill}" '
        f'{_outline(outline, width)} {extra}/>'
    )


def path(d, fill, outline=True, width=OUTLINE_WIDTH, extra=""):
    return f'<path d="{d}" fill="{fill}" {_outline(outline, width)} {extra}/>'


def polygon(points, fill, outline=True, width=OUTLINE_WIDTH, extra=""):
    pts = " ".join(f"{x},{y}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" {_outline(outline, width)} {extra}/>'


def line(x1, y1, x2, y2, color=OUTLINE, width=OUTLINE_WIDTH, extra=""):
    return (
        f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{color}" stroke-width="{width}" '
        f'stroke-linecap="round" {extra}/>'
    )


def polyline(points, color=OUTLINE, width=OUTLINE_WIDTH, extra=""):
    pts = " ".join(f"{x},{y}" for x, y in points)
    return (
        f'<polyline points="{pts}" fill="none" stroke="{color}" stroke-width="{width}" '
        f'stroke-linecap="round" stroke-linejoin="round" {extra}/>'
    )


def text(x, y, content, size, fill, outline=True, width=OUTLINE_WIDTH, anchor="middle", extra=""):
    """Bold sans text; the outline is painted under the fill so letters keep their shape."""
    paint = 'paint-order="stroke"' if outline else ""
    return (
        f'<text x="{x}" y="{y}" font-family="DejaVu Sans, sans-serif" font-weight="bold" '
        f'font-size="{size}" text-anchor="{anchor}" fill="{fill}" {_outline(outline, width)} '
        f'{paint} {extra}>{content}</text>'
    )


def group(body, transform="", extra=""):
    attr = f' transform="{transform}"' if transform else ""
    return f"<g{attr} {extra}>{body}</g>"


def shine(cx, cy, rx, ry, opacity=0.45):
    """A soft highlight blob that gives flat shapes a little roundness."""
    return ellipse(cx, cy, rx, ry, "#ffffff", outline=False, extra=f'opacity="{opacity}"')


def round_button(size, fill, inner):
    """A round button of size x size: coloured disc, darker rim, highlight, then the icon on top."""
    c = size / 2
    r = c - OUTLINE_WIDTH
    return (
        circle(c, c + 2, r - 1, OUTLINE, outline=False, extra='opacity="0.25"')
        + circle(c, c, r - 1, fill)
        + shine(c - r * 0.3, c - r * 0.45, r * 0.38, r * 0.2)
        + inner
    )

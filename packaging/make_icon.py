#!/usr/bin/env python3
"""Draws the program's icon from the game's own truck art: the red truck on a sky tile.

usage: make_icon.py ART_DIR OUT.svg
"""
import re
import sys
from pathlib import Path


def part(art: Path, name: str, prefix: str, x: float, y: float, scale: float) -> str:
    """One part's SVG nested at (x, y), its ids made unique so the parts' gradients never mix."""
    text = (art / f"{name}.svg").read_text()
    text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
    text = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
    text = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", text)
    text = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', text)
    w = float(re.search(r'<svg[^>]*\bwidth="([\d.]+)"', text).group(1))
    h = float(re.search(r'<svg[^>]*\bheight="([\d.]+)"', text).group(1))
    # Place the nested root: drop its own size and give it ours.
    text = re.sub(r'<svg([^>]*?)\swidth="[\d.]+"', r"<svg\1", text, count=1)
    text = re.sub(r'<svg([^>]*?)\sheight="[\d.]+"', r"<svg\1", text, count=1)
    text = text.replace("<svg", f'<svg x="{x}" y="{y}" width="{w * scale}" height="{h * scale}"', 1)
    return text


def main() -> None:
    art, out = Path(sys.argv[1]), Path(sys.argv[2])
    s = 1.22
    body_x, body_y = 40, 232
    parts = [
        part(art, "red_body", "b_", body_x, body_y, s),
        part(art, "red_cab", "c_", body_x + 186 * s, body_y - 18 * s, s),
        part(art, "wheel", "w1_", body_x + 30 * s, body_y + 78 * s, s),
        part(art, "wheel", "w2_", body_x + 236 * s, body_y + 78 * s, s),
    ]
    out.write_text(
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        'width="512" height="512" viewBox="0 0 512 512">\n'
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#3aa6ff"/><stop offset="1" stop-color="#bfe8ff"/></linearGradient>'
        '<clipPath id="tile"><rect x="16" y="16" width="480" height="480" rx="96"/></clipPath></defs>\n'
        '<g clip-path="url(#tile)"><rect x="16" y="16" width="480" height="480" fill="url(#sky)"/>'
        '<circle cx="392" cy="120" r="56" fill="#ffe066"/>'
        '<path d="M16 380 Q256 340 496 380 V496 H16 Z" fill="#6cc24a"/>'
        '<path d="M16 400 Q256 362 496 400 V496 H16 Z" fill="#4fa83a"/>\n'
        + "\n".join(parts)
        + "\n</g></svg>\n"
    )


if __name__ == "__main__":
    main()

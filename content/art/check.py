#!/usr/bin/env python3
"""Check every SVG sprite under content/art against the art rules.

usage: check.py [--sheet DIR]   (--sheet writes one contact sheet PNG per atlas; needs ImageMagick)

Each file must parse, render with rsvg-convert, carry width/height with a matching viewBox,
use a valid data-pivot if any, keep to the features librsvg draws fast, and reference only
ids of its own. Exit status 1 lists every problem as "file: what is wrong".
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
FORBIDDEN = ("filter", "image", "foreignObject", "use", "script", "feGaussianBlur")
TEXT_ALLOWED = {"ui/logo.svg"}
NS = "{http://www.w3.org/2000/svg}"


def check(path, rel, tmp):
    problems = []
    text = open(path, encoding="utf-8").read()
    try:
        root = ET.fromstring(text)
    except ET.ParseError as e:
        return ["not well-formed XML (%s)" % e]
    if root.tag != NS + "svg":
        problems.append("root element is %s, expected svg" % root.tag)
    try:
        w, h = float(root.get("width")), float(root.get("height"))
        vb = [float(v) for v in root.get("viewBox", "").split()]
        if vb != [0, 0, w, h]:
            problems.append("viewBox %r does not match width %g and height %g" % (root.get("viewBox"), w, h))
    except (TypeError, ValueError):
        problems.append("width, height and viewBox must be plain numbers in user units")
    pivot = root.get("data-pivot")
    if pivot is not None:
        try:
            px, py = [float(v) for v in pivot.replace(",", " ").split()]
            if not (0 <= px <= 1 and 0 <= py <= 1):
                problems.append("data-pivot %r is outside 0..1" % pivot)
        except ValueError:
            problems.append("data-pivot %r must be two numbers" % pivot)
    for el in root.iter():
        tag = el.tag.replace(NS, "")
        if tag in FORBIDDEN:
            problems.append("uses <%s>, which the renderer does not support" % tag)
        if tag == "text" and rel not in TEXT_ALLOWED:
            problems.append("uses <text>; only the logo may")
        for k in el.attrib:
            if k.endswith("href"):
                problems.append("has an external reference (%s)" % k)
    ids = set(re.findall(r'\bid="([^"]+)"', text))
    for ref in re.findall(r"url\(#([^)]+)\)", text):
        if ref not in ids:
            problems.append("refers to #%s, which it does not define" % ref)
    name = os.path.basename(rel)[:-4]
    if not re.fullmatch(r"[a-z0-9_]+", name):
        problems.append("name must be lower-case snake_case")
    out = os.path.join(tmp, rel.replace("/", "__") + ".png")
    r = subprocess.run(["rsvg-convert", path, "-o", out], capture_output=True, text=True)
    if r.returncode != 0:
        problems.append("rsvg-convert failed: " + r.stderr.strip())
    return problems


def main():
    sheet_dir = None
    if len(sys.argv) == 3 and sys.argv[1] == "--sheet":
        sheet_dir = sys.argv[2]
    elif len(sys.argv) != 1:
        print(__doc__)
        return 2
    if not shutil.which("rsvg-convert"):
        print("rsvg-convert not found (Debian package librsvg2-bin)")
        return 2
    files = sorted(glob.glob(os.path.join(HERE, "*", "*.svg")))
    bad = 0
    with tempfile.TemporaryDirectory() as tmp:
        for f in files:
            rel = os.path.relpath(f, HERE)
            for p in check(f, rel, tmp):
                print("%s: %s" % (rel, p))
                bad += 1
        if sheet_dir:
            os.makedirs(sheet_dir, exist_ok=True)
            for atlas in sorted({os.path.relpath(f, HERE).split(os.sep)[0] for f in files}):
                pngs = sorted(glob.glob(os.path.join(tmp, atlas + "__*.png")))
                subprocess.run(["montage", *pngs, "-label", "%t", "-background", "#9fb8c8",
                                "-geometry", "+6+6", "-tile", "6x", os.path.join(sheet_dir, atlas + ".png")])
    print("%d sprites checked, %d problems" % (len(files), bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())

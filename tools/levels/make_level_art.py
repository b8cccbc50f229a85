#!/usr/bin/env python3
"""Writes the pictures of the six places into content/art/levels/ (one SVG per sprite).

    python3 tools/levels/make_level_art.py && python3 content/art/check.py

Sizes are in SVG units, 100 to a world unit. Pivots follow content/art/README.md: scenery stands
on its bottom centre, far strips and ground strips pivot at their left edge.
"""
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "art", "levels")
INK = "#3b3f5c"


def svg(name, w, h, body, pivot="0.5 0", defs="", note=""):
    piv = f' data-pivot="{pivot}"' if pivot else ""
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{piv}>\n'
            f"<!-- {note} -->\n")
    if defs:
        text += f"<defs>{defs}</defs>\n"
    text += body + "\n</svg>\n"
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def lg(gid, top, bottom, horizontal=False):
    x2, y2 = ("1", "0") if horizontal else ("0", "1")
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def rect(x, y, w, h, fill, rx=0, stroke=INK, sw=4, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{rx:g}" fill="{fill}"{s}{extra}/>'


def window(x, y, w, h, frame="#ffffff", glass="url(#glass)", lit=False, curtain=None):
    out = rect(x - 4, y - 4, w + 8, h + 8, frame, 6, sw=3)
    out += rect(x, y, w, h, "#ffe79a" if lit else glass, 3, sw=2.5)
    if curtain:
        out += (f'<path d="M{x},{y} Q{x + w * 0.22},{y + h * 0.4} {x + w * 0.12},{y + h} H{x} Z '
                f'M{x + w},{y} Q{x + w * 0.78},{y + h * 0.4} {x + w * 0.88},{y + h} H{x + w} Z" fill="{curtain}" '
                f'opacity="0.9"/>')
    out += f'<path d="M{x + w * 0.25},{y + h * 0.8} L{x + w * 0.6},{y + h * 0.2}" stroke="#fff" stroke-width="5" ' \
           f'stroke-linecap="round" opacity="0.55"/>'
    return out


GLASS = lg("glass", "#e4f6ff", "#8fcdf0")


# ---------- far strips (16 units wide, tile left to right) ----------

def skyline(name, colors, seed, windows="#f4f7ff", note=""):
    rnd = random.Random(seed)
    w, h = 1600, 500
    body = []
    x = 0
    for layer, (col, top) in enumerate(colors):
        x = -20 if layer == 0 else -60
        while x < w:
            bw = rnd.randint(110, 210)
            bh = rnd.randint(top - 140, top)
            if x + bw > w - 30 and x < w:  # keep the right edge low so strips join
                bw = min(bw, w - x + 20)
            body.append(f'<rect x="{x}" y="{h - bh}" width="{bw}" height="{bh + 2}" rx="8" fill="{col}"/>')
            if layer == len(colors) - 1:
                for wy in range(h - bh + 26, h - 30, 46):
                    for wx in range(x + 18, x + bw - 30, 40):
                        if rnd.random() < 0.75:
                            body.append(f'<rect x="{wx}" y="{wy}" width="18" height="24" rx="3" fill="{windows}" '
                                        f'opacity="0.55"/>')
            if rnd.random() < 0.3:
                body.append(f'<rect x="{x + bw // 2 - 4}" y="{h - bh - 40}" width="8" height="40" fill="{col}"/>')
            x += bw + rnd.randint(6, 40)
    svg(name, w, h, "\n".join(body), "0 0", note=note)


def mountains(name):
    w, h = 1600, 520
    defs = lg("m1", "#c8d8f0", "#8fa8d8") + lg("m2", "#dfe9fb", "#a9bfe6")
    body = ['<path d="M0,520 L0,300 L180,120 L320,260 L470,70 L640,280 L800,160 L980,330 L1130,90 L1300,270 '
            'L1450,150 L1600,300 L1600,520 Z" fill="url(#m1)"/>',
            '<path d="M180,120 L232,172 L210,190 L190,170 L160,196 L132,168 Z M470,70 L540,170 L506,160 L480,190 '
            'L452,158 L420,150 Z M800,160 L858,218 L826,214 L800,236 L774,212 L744,216 Z M1130,90 L1200,180 '
            'L1168,176 L1136,204 L1110,172 L1074,168 Z M1450,150 L1500,200 L1474,198 L1448,222 L1420,196 Z" '
            'fill="#ffffff"/>',
            '<path d="M0,520 L0,420 L240,300 L420,400 L640,290 L860,410 L1100,320 L1320,420 L1600,330 L1600,520 Z" '
            'fill="url(#m2)"/>']
    svg(name, w, h, "\n".join(body), "0 0", defs, "snowy mountains, a 16 x 5.2 far strip; tiles left to right")


def sea(name):
    w, h = 1600, 360
    defs = lg("sea", "#4fc3f7", "#1e88c8") + lg("isl", "#8fd36a", "#4fa83a")
    body = [f'<rect x="0" y="160" width="{w}" height="200" fill="url(#sea)"/>',
            '<path d="M180,160 Q300,60 430,160 Z M980,160 Q1080,90 1180,160 Z" fill="url(#isl)"/>',
            '<path d="M300,96 L300,40 M300,46 Q330,28 350,44 M300,46 Q270,28 250,44" stroke="#5a7a3a" '
            'stroke-width="6" fill="none" stroke-linecap="round"/>',
            '<path d="M700,150 L760,150 L750,166 L710,166 Z" fill="#ffffff" stroke="#3b5f8c" stroke-width="3"/>'
            '<path d="M728,150 L728,96 L762,146 Z" fill="#ff7a6a" stroke="#3b5f8c" stroke-width="3"/>']
    for i in range(22):
        x = (i * 137) % w
        y = 190 + (i * 53) % 150
        body.append(f'<path d="M{x},{y} q15,-8 30,0" stroke="#d8f4ff" stroke-width="4" fill="none" '
                    f'stroke-linecap="round" opacity="0.8"/>')
    svg(name, w, h, "\n".join(body), "0 0", defs, "sea with islands and a sailing boat, a 16 x 3.6 far strip")


def fields(name):
    w, h = 1600, 380
    cols = ["#b8e06a", "#8fd05a", "#f2d45c", "#a6d86a", "#e8c24a", "#7cc45a"]
    body = ['<path d="M0,380 L0,170 Q200,110 400,160 T800,150 T1200,140 T1600,170 L1600,380 Z" fill="#9ad66a"/>']
    for i in range(8):
        x = i * 200 - 40
        body.append(f'<path d="M{x},{380} L{x + 80},{190 + (i % 3) * 10} L{x + 300},{200 + (i % 2) * 16} '
                    f'L{x + 260},380 Z" fill="{cols[i % len(cols)]}" opacity="0.9"/>')
    for i, x in enumerate([140, 520, 900, 1320]):
        body.append(f'<rect x="{x}" y="150" width="60" height="44" fill="#fff4e0" stroke="#8a6a4a" stroke-width="3"/>'
                    f'<path d="M{x - 8},152 L{x + 30},122 L{x + 68},152 Z" fill="#e0604a" stroke="#8a4a3a" '
                    f'stroke-width="3"/>')
        body.append(f'<circle cx="{x + 110}" cy="170" r="26" fill="#5fb84a"/>'
                    f'<rect x="{x + 106}" y="180" width="8" height="22" fill="#8a5a3a"/>')
    svg(name, w, h, "\n".join(body), "0 0", note="fields, farms and trees, a 16 x 3.8 far strip")


def port(name):
    w, h = 1600, 520
    col = "#9fb6d6"
    body = [f'<rect x="0" y="420" width="{w}" height="100" fill="#8aa6cc"/>']
    for x in [120, 620, 1120]:
        body.append(f'<path d="M{x},520 L{x},180 L{x + 30},180 L{x + 30},520 Z M{x + 90},520 L{x + 90},180 L{x + 120},180 '
                    f'L{x + 120},520 Z M{x - 120},180 L{x + 300},180 L{x + 300},150 L{x - 120},150 Z" fill="{col}"/>')
        body.append(f'<path d="M{x + 200},180 L{x + 200},300" stroke="{col}" stroke-width="6"/>'
                    f'<rect x="{x + 170}" y="300" width="60" height="30" fill="{col}"/>')
    for i in range(14):
        x = 40 + i * 112
        body.append(f'<rect x="{x}" y="{360 - (i % 3) * 40}" width="100" height="{60 + (i % 3) * 40}" fill="#b3c6e0"/>')
    svg(name, w, h, "\n".join(body), "0 0", note="harbour cranes and stacked containers, a 16 x 5.2 far strip")


# ---------- ground strips (4 x 1, pivot top-left) and fills (4 x 4) ----------

def asphalt():
    defs = lg("a", "#5b6070", "#464a58") + lg("c", "#e8ebf2", "#b8bfcc")
    body = [rect(0, 0, 400, 100, "url(#a)", stroke=None),
            rect(0, 0, 400, 16, "url(#c)", stroke=None),
            '<path d="M0,16 H400" stroke="#8c93a6" stroke-width="3"/>',
            '<path d="M0,17 H400" stroke="#2f3240" stroke-width="2" opacity="0.5"/>',
            '<path d="M20,48 H120 M220,48 H320" stroke="#ffd84a" stroke-width="8" stroke-linecap="round"/>',
            '<path d="M0,8 H400" stroke="#ffffff" stroke-width="2" opacity="0.4"/>']
    for x in (0, 100, 200, 300):
        body.append(f'<path d="M{x},0 V16" stroke="#9aa1b2" stroke-width="2"/>')
    body.append('<rect x="0" y="80" width="400" height="20" fill="#3a3d4a"/>')
    svg("ground_asphalt", 400, 100, "\n".join(body), "0 1", defs, "street strip: kerb and road, 4 x 1; tiles left to right")


def paving():
    defs = lg("p", "#f4b98a", "#e3915c")
    body = [rect(0, 0, 400, 100, "#c98a5a", stroke=None), rect(0, 0, 400, 30, "url(#p)", stroke=None)]
    for x in range(0, 400, 50):
        body.append(f'<rect x="{x + 2}" y="2" width="46" height="26" rx="4" fill="#f7c79c" stroke="#b86a3a" stroke-width="2"/>')
    body.append('<path d="M0,30 H400" stroke="#8a4f2a" stroke-width="4"/>')
    for x in range(25, 400, 100):
        body.append(f'<ellipse cx="{x}" cy="64" rx="8" ry="5" fill="#b07446"/>')
    svg("ground_paving", 400, 100, "\n".join(body), "0 1", defs, "terracotta paving strip for the hotel, 4 x 1")


def yard():
    defs = lg("y", "#c9ccd4", "#a8acb8")
    body = [rect(0, 0, 400, 100, "#8d909c", stroke=None), rect(0, 0, 400, 26, "url(#y)", stroke=None)]
    for x in range(-20, 420, 40):
        body.append(f'<path d="M{x},26 l20,-0 l-14,14 h-20 Z" fill="#ffcf24"/>')
    body.append('<rect x="0" y="26" width="400" height="14" fill="none" stroke="#3b3f5c" stroke-width="3"/>')
    body.append('<path d="M0,26 H400" stroke="#6a6e7c" stroke-width="3"/>')
    for x in range(0, 400, 100):
        body.append(f'<path d="M{x},0 V26" stroke="#9a9eaa" stroke-width="2"/>')
    svg("ground_yard", 400, 100, "\n".join(body), "0 1", defs, "concrete yard strip with a hazard edge, 4 x 1")


def ice():
    defs = lg("i", "#e8f8ff", "#a8dcf4")
    body = [rect(0, 0, 400, 100, "#6fa6c8", stroke=None), rect(0, 0, 400, 34, "url(#i)", stroke=None),
            '<path d="M0,2 H400" stroke="#ffffff" stroke-width="6"/>',
            '<path d="M40,6 l20,14 l-8,10 M180,8 l-16,12 l10,12 M300,4 l14,18" stroke="#ffffff" stroke-width="3" fill="none"/>',
            '<path d="M0,34 H400" stroke="#4f86aa" stroke-width="4"/>']
    svg("ground_ice", 400, 100, "\n".join(body), "0 1", defs, "frozen lake strip: thick clear ice over dark water, 4 x 1")


# ---------- the city ----------

def apartment(name, w, floors, wall, trim, roof, curtain, seed):
    rnd = random.Random(seed)
    fh = 120
    h = floors * fh + 60
    defs = lg("w", wall[0], wall[1]) + GLASS
    body = [rect(4, 50, w - 8, h - 52, "url(#w)", 6), rect(0, 30, w, 30, roof, 8)]
    cols = max(2, (w - 60) // 110)
    gap = (w - 40) / cols
    for f in range(floors):
        y = 80 + f * fh
        for c in range(cols):
            x = 20 + gap * c + (gap - 64) / 2
            if f == floors - 1 and c == cols // 2:
                body.append(rect(x - 6, y + 4, 76, fh - 28, "#8a5a3a", 6, sw=3))
                body.append(rect(x, y + 10, 64, fh - 34, "#c07a4a", 4, sw=2.5))
                body.append(f'<circle cx="{x + 52}" cy="{y + 50}" r="4" fill="#ffd84a"/>')
                continue
            body.append(window(x, y + 10, 64, 64, lit=rnd.random() < 0.15, curtain=curtain))
            if rnd.random() < 0.4:
                body.append(rect(x - 10, y + 78, 84, 10, trim, 3, sw=2.5))
                body.append(f'<circle cx="{x + 10}" cy="{y + 76}" r="6" fill="#ff6aae"/>'
                            f'<circle cx="{x + 32}" cy="{y + 74}" r="6" fill="#ffcf24"/>'
                            f'<circle cx="{x + 54}" cy="{y + 76}" r="6" fill="#ff6aae"/>')
        body.append(f'<path d="M8,{y + fh - 12} H{w - 8}" stroke="{trim}" stroke-width="8"/>')
    body.append(rect(w * 0.7, 0, 40, 34, "#b0b6c8", 3, sw=3))
    svg(name, w, h, "\n".join(body), "0.5 0", defs, f"apartment block, {w / 100:g} x {h / 100:g} units")


def hydrant():
    body = [rect(30, 20, 40, 70, "#e8403a", 10), rect(22, 40, 56, 14, "#c8302a", 6), rect(24, 88, 52, 12, "#9a2a24", 4),
            '<circle cx="50" cy="20" r="16" fill="#e8403a" stroke="#3b3f5c" stroke-width="4"/>',
            '<rect x="40" y="30" width="6" height="50" rx="3" fill="#ffffff" opacity="0.5"/>']
    svg("hydrant", 100, 100, "\n".join(body), "0.5 0", note="fire hydrant, 1 x 1")


def bench():
    body = [rect(10, 30, 200, 18, "#c07a4a", 6), rect(10, 56, 200, 16, "#c07a4a", 6),
            rect(24, 70, 14, 40, "#5a5f70", 3), rect(182, 70, 14, 40, "#5a5f70", 3),
            rect(30, 8, 10, 30, "#5a5f70", 3), rect(180, 8, 10, 30, "#5a5f70", 3)]
    svg("bench", 220, 110, "\n".join(body), "0.5 0", note="park bench, 2.2 x 1.1")


# ---------- the hospital ----------

def hospital():
    w, h = 1000, 700
    defs = lg("w", "#ffffff", "#e4ecf6") + GLASS + lg("d", "#d8f4ff", "#7cc8ee")
    body = [rect(20, 120, 960, 576, "url(#w)", 8), rect(0, 100, 1000, 34, "#5aa0e0", 8),
            rect(380, 0, 240, 120, "url(#w)", 8),
            rect(440, 18, 120, 84, "#ffffff", 10, "#e8403a", 6),
            '<path d="M480,30 h40 v20 h20 v32 h-20 v20 h-40 v-20 h-20 v-32 h20 Z" fill="#e8403a"/>']
    for f in range(3):
        y = 170 + f * 130
        for c in range(8):
            x = 60 + c * 115
            if 380 < x < 560 and f == 2:
                continue
            body.append(window(x, y, 70, 80, "#ffffff", lit=(c * 3 + f) % 7 == 0))
    body.append(rect(380, 540, 240, 156, "url(#d)", 6))
    body.append('<path d="M500,540 V696" stroke="#3b3f5c" stroke-width="4"/>')
    body.append(rect(360, 510, 280, 34, "#e8403a", 6))
    body.append('<path d="M470,518 h16 v7 h-16 Z M476,518 v18 M486,518 v18 M514,518 v18 M514,527 h16 M530,518 v18" '
                'stroke="#ffffff" stroke-width="5"/>')
    body.append('<path d="M60,650 H340 M660,650 H940" stroke="#5aa0e0" stroke-width="10"/>')
    svg("hospital", w, h, "\n".join(body), "0.5 0", defs, "hospital with its red cross and glass doors, 10 x 7")


def ambulance():
    w, h = 340, 170
    defs = lg("b", "#ffffff", "#dfe6f0") + GLASS
    body = [rect(10, 30, 230, 110, "url(#b)", 12), rect(230, 56, 100, 84, "url(#b)", 14),
            rect(246, 66, 62, 40, "url(#glass)", 6, sw=3), rect(10, 100, 320, 18, "#e8403a", 4, sw=3),
            '<path d="M110,48 h24 v16 h16 v24 h-16 v16 h-24 v-16 h-16 v-24 h16 Z" fill="#e8403a"/>',
            rect(120, 14, 34, 18, "#4a90ff", 6, sw=3), rect(160, 14, 34, 18, "#ff4a4a", 6, sw=3)]
    for cx in (80, 270):
        body.append(f'<circle cx="{cx}" cy="140" r="28" fill="#3b3f5c"/><circle cx="{cx}" cy="140" r="12" fill="#c8ccd8"/>')
    svg("ambulance", w, h, "\n".join(body), "0.5 0", defs, "ambulance, 3.4 x 1.7")


def ambulance_bay():
    w, h = 700, 330
    body = [rect(10, 10, 680, 40, "#5aa0e0", 10), rect(40, 48, 24, 280, "#c8ccd8", 4, sw=3),
            rect(636, 48, 24, 280, "#c8ccd8", 4, sw=3),
            '<path d="M20,30 H680" stroke="#ffffff" stroke-width="6" stroke-dasharray="40 30"/>',
            rect(300, 0, 100, 26, "#e8403a", 6, sw=3)]
    svg("ambulance_bay", w, h, "\n".join(body), "0.5 0", note="ambulance bay canopy, 7 x 3.3")


# ---------- the hotel ----------

def hotel():
    w, h = 700, 1000
    defs = lg("w", "#ffd9c2", "#f7b28a") + GLASS
    body = [rect(20, 80, 660, 916, "url(#w)", 10), rect(0, 60, 700, 40, "#2ab0a6", 10),
            '<path d="M350,60 V0" stroke="#3b3f5c" stroke-width="6"/><path d="M350,4 h70 l-14,16 l14,16 h-70 Z" '
            'fill="#ff6a6a" stroke="#3b3f5c" stroke-width="4"/>']
    for f in range(6):
        y = 130 + f * 135
        for c in range(4):
            x = 70 + c * 150
            body.append(window(x, y, 80, 80, lit=(c + f) % 5 == 0, curtain="#2ab0a6"))
            body.append(rect(x - 14, y + 86, 108, 12, "#ffffff", 4, sw=3))
            for k in range(5):
                body.append(f'<path d="M{x - 8 + k * 24},{y + 98} V{y + 116}" stroke="#ffffff" stroke-width="5"/>')
            body.append(rect(x - 14, y + 112, 108, 8, "#ffffff", 3, sw=2.5))
    body.append(rect(250, 900, 200, 96, "url(#glass)", 6))
    body.append(rect(220, 870, 260, 30, "#2ab0a6", 8))
    svg("hotel", w, h, "\n".join(body), "0.5 0", defs, "hotel tower with balconies and a flag, 7 x 10")


def palm():
    w, h = 220, 380
    body = ['<path d="M104,380 Q96,250 120,130 L134,132 Q116,250 122,380 Z" fill="#b07a4a" stroke="#3b3f5c" stroke-width="4"/>']
    for d in ["M126,130 Q60,80 8,118 Q66,96 126,136", "M126,130 Q190,70 214,120 Q170,96 126,138",
              "M126,128 Q100,40 40,30 Q104,62 124,134", "M128,128 Q170,36 206,50 Q160,70 130,134",
              "M126,130 Q130,60 120,8 Q146,60 132,132"]:
        body.append(f'<path d="{d} Z" fill="#3fbf5a" stroke="#237a3a" stroke-width="4" stroke-linejoin="round"/>')
    body.append('<circle cx="120" cy="140" r="10" fill="#8a5a2a"/><circle cx="136" cy="142" r="10" fill="#8a5a2a"/>')
    svg("palm", w, h, "\n".join(body), "0.52 0", note="palm tree, 2.2 x 3.8")


def parasol():
    body = ['<path d="M80,40 V200" stroke="#3b3f5c" stroke-width="8"/>',
            '<path d="M6,70 Q80,-10 154,70 Z" fill="#ff6a6a" stroke="#3b3f5c" stroke-width="4"/>',
            '<path d="M42,70 Q80,-10 118,70 Z" fill="#ffffff" stroke="#3b3f5c" stroke-width="3"/>',
            '<path d="M66,70 Q80,0 94,70 Z" fill="#ff6a6a"/>', rect(40, 194, 80, 10, "#3b3f5c", 4, stroke=None)]
    svg("parasol", 160, 206, "\n".join(body), "0.5 0", note="sunshade, 1.6 x 2.1")


def sunbed():
    body = [rect(10, 20, 130, 16, "#2ab0a6", 6), '<path d="M130,28 L170,0" stroke="#2ab0a6" stroke-width="16" '
            'stroke-linecap="round"/>', rect(20, 34, 8, 26, "#ffffff", 2, sw=2.5), rect(120, 34, 8, 26, "#ffffff", 2, sw=2.5)]
    svg("sunbed", 180, 62, "\n".join(body), "0.5 0", note="sun lounger, 1.8 x 0.6")


def pool():
    w, h = 800, 160
    defs = lg("p", "#7fe0ff", "#2a9ad8")
    body = [rect(4, 4, 792, 152, "#ffffff", 10), rect(20, 18, 760, 130, "url(#p)", 6, sw=3)]
    for i in range(10):
        x = 40 + i * 76
        body.append(f'<path d="M{x},{60 + (i % 2) * 30} q18,-10 36,0" stroke="#e8fbff" stroke-width="5" fill="none" '
                    f'stroke-linecap="round"/>')
    body.append('<path d="M620,18 V-0 M660,18 V0" stroke="#c8ccd8" stroke-width="8"/>')
    body.append('<circle cx="200" cy="70" r="26" fill="none" stroke="#ff6a6a" stroke-width="14"/>'
                '<circle cx="200" cy="70" r="26" fill="none" stroke="#ffffff" stroke-width="14" stroke-dasharray="20 20"/>')
    svg("pool", w, h, "\n".join(body), "0.5 1", defs, "swimming pool set into the paving, 8 x 1.6; pivot at its rim")


# ---------- the warehouse yard ----------

def warehouse():
    w, h = 1000, 560
    defs = lg("w", "#9ec3e6", "#6f9cc8") + lg("r", "#e8eef6", "#b8c4d6")
    body = ['<path d="M10,560 V140 L500,20 L990,140 V560 Z" fill="url(#w)" stroke="#3b3f5c" stroke-width="6" '
            'stroke-linejoin="round"/>']
    for x in range(40, 980, 40):
        body.append(f'<path d="M{x},{140 + 0 if x < 500 else 140} V556" stroke="#5a84b0" stroke-width="4" opacity="0.7"/>')
    body.append('<path d="M10,140 L500,20 L990,140" fill="none" stroke="#e8403a" stroke-width="18" stroke-linejoin="round"/>')
    for x in (120, 560):
        body.append(rect(x, 300, 320, 260, "url(#r)", 6))
        for y in range(320, 560, 30):
            body.append(f'<path d="M{x + 6},{y} H{x + 314}" stroke="#8a98b0" stroke-width="3"/>')
    body.append(rect(430, 160, 140, 60, "#ffcf24", 8))
    body.append('<path d="M458,176 l24,28 M482,176 l-24,28 M518,176 l24,28 M542,176 l-24,28" stroke="#3b3f5c" stroke-width="6"/>')
    svg("warehouse", w, h, "\n".join(body), "0.5 0", defs, "warehouse shed with two roller doors, 10 x 5.6")


def tower_crane():
    w, h = 900, 1100
    body = []
    for y in range(180, 1100, 60):
        body.append(f'<path d="M420,{y} L480,{y + 60} M480,{y} L420,{y + 60}" stroke="#e0a800" stroke-width="6"/>')
    body.append('<path d="M420,180 V1100 M480,180 V1100" stroke="#ffcf24" stroke-width="14"/>')
    body.append('<path d="M60,150 H880 M60,190 H880" stroke="#ffcf24" stroke-width="14"/>')
    for x in range(60, 880, 50):
        body.append(f'<path d="M{x},150 L{x + 50},190" stroke="#e0a800" stroke-width="6"/>')
    body.append('<path d="M450,40 L120,150 M450,40 L820,150" stroke="#3b3f5c" stroke-width="5"/>')
    body.append(rect(430, 20, 40, 130, "#ffcf24", 4))
    body.append(rect(380, 190, 110, 80, "#3fa0e0", 10))
    body.append(rect(40, 140, 110, 90, "#8a8e9c", 8))
    body.append('<path d="M720,190 V520" stroke="#3b3f5c" stroke-width="4"/>')
    body.append('<path d="M700,520 h40 v14 q0,30 -20,30 q-16,0 -20,-16" fill="none" stroke="#3b3f5c" stroke-width="8"/>')
    svg("tower_crane", w, h, "\n".join(body), "0.5 0", note="tower crane, 9 x 11; the mast foot is its pivot")


def container(name, col, dark):
    w, h = 300, 130
    body = [rect(4, 4, 292, 122, col, 6)]
    for x in range(24, 290, 24):
        body.append(f'<path d="M{x},12 V118" stroke="{dark}" stroke-width="6"/>')
    body.append(rect(4, 4, 292, 14, dark, 4, sw=3))
    svg(name, w, h, "\n".join(body), "0.5 0", note="shipping container, 3 x 1.3")


# ---------- the county town ----------

def cottage(name, wall, roof, seed):
    w, h = 360, 360
    defs = GLASS
    body = [rect(30, 150, 300, 206, wall, 6), f'<path d="M10,160 L180,20 L350,160 Z" fill="{roof}" stroke="{INK}" '
            f'stroke-width="5" stroke-linejoin="round"/>', rect(250, 40, 40, 80, "#c06a4a", 4),
            rect(150, 250, 64, 106, "#a0603a", 6), f'<circle cx="202" cy="306" r="5" fill="#ffd84a"/>',
            window(60, 200, 60, 60, curtain="#ff8aa0"), window(250, 200, 60, 60, curtain="#ff8aa0"),
            '<circle cx="180" cy="120" r="22" fill="url(#glass)" stroke="#3b3f5c" stroke-width="4"/>']
    svg(name, w, h, "\n".join(body), "0.5 0", defs, "cottage of the county town, 3.6 x 3.6")


def church():
    w, h = 400, 760
    defs = GLASS
    body = [rect(20, 400, 360, 356, "#fff4e0", 6), '<path d="M0,410 L200,250 L400,410 Z" fill="#5aa0e0" '
            'stroke="#3b3f5c" stroke-width="5" stroke-linejoin="round"/>', rect(140, 170, 120, 260, "#fff4e0", 6),
            '<path d="M130,180 L200,20 L270,180 Z" fill="#5aa0e0" stroke="#3b3f5c" stroke-width="5" stroke-linejoin="round"/>',
            '<path d="M200,20 V-0 M188,8 H212" stroke="#ffcf24" stroke-width="6"/>',
            '<circle cx="200" cy="250" r="36" fill="#ffffff" stroke="#3b3f5c" stroke-width="5"/>',
            '<path d="M200,250 V226 M200,250 H218" stroke="#3b3f5c" stroke-width="5" stroke-linecap="round"/>',
            '<path d="M160,756 V640 Q200,590 240,640 V756 Z" fill="#a0603a" stroke="#3b3f5c" stroke-width="5"/>']
    for x in (60, 300):
        body.append(f'<path d="M{x},560 V480 Q{x + 20},450 {x + 40},480 V560 Z" fill="url(#glass)" stroke="#3b3f5c" '
                    f'stroke-width="4"/>')
    svg("church", w, h, "\n".join(body), "0.5 0", defs, "village church with its clock tower, 4 x 7.6")


def river():
    w, h = 800, 120
    defs = lg("r", "#6fd0ff", "#2a8ad0")
    body = [rect(0, 0, 800, 120, "url(#r)", stroke=None)]
    for i in range(12):
        x = 20 + i * 66
        body.append(f'<path d="M{x},{30 + (i % 3) * 26} q16,-10 32,0" stroke="#e8fbff" stroke-width="5" fill="none" '
                    f'stroke-linecap="round"/>')
    svg("river", w, h, "\n".join(body), "0.5 1", defs, "river water seen from the bank, 8 x 1.2; pivot at its surface")


def reeds():
    body = []
    for i, x in enumerate(range(10, 150, 22)):
        body.append(f'<path d="M{x},120 Q{x - 6},60 {x + 4},{10 + (i % 3) * 14}" stroke="#4fa83a" stroke-width="6" '
                    f'fill="none" stroke-linecap="round"/>')
        if i % 2 == 0:
            body.append(f'<rect x="{x - 1}" y="{20 + (i % 3) * 14}" width="10" height="28" rx="5" fill="#8a5a2a"/>')
    svg("reeds", 160, 120, "\n".join(body), "0.5 0", note="reeds by the river, 1.6 x 1.2")


# ---------- the snow land ----------

def sky_winter():
    defs = (lg("s", "#7fb2e8", "#eaf4ff") +
            '<radialGradient id="sun" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff" '
            'stop-opacity="0.9"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    body = '<rect width="2000" height="1200" fill="url(#s)"/><circle cx="400" cy="260" r="300" fill="url(#sun)"/>'
    svg("sky_winter", 2000, 1200, body, "", defs, "winter sky backdrop, 20 x 12 units")


def snowman():
    body = ['<circle cx="70" cy="150" r="48" fill="#ffffff" stroke="#8fb2d8" stroke-width="4"/>',
            '<circle cx="70" cy="76" r="36" fill="#ffffff" stroke="#8fb2d8" stroke-width="4"/>',
            '<path d="M70,78 L100,84 L70,88 Z" fill="#ff8a2a"/>',
            '<circle cx="58" cy="68" r="5" fill="#3b3f5c"/><circle cx="82" cy="68" r="5" fill="#3b3f5c"/>',
            rect(40, 10, 60, 36, "#3b3f5c", 6, stroke=None), rect(30, 40, 80, 10, "#3b3f5c", 4, stroke=None),
            '<path d="M40,108 Q70,120 100,108" stroke="#e8403a" stroke-width="12" fill="none" stroke-linecap="round"/>',
            '<circle cx="70" cy="140" r="5" fill="#3b3f5c"/><circle cx="70" cy="164" r="5" fill="#3b3f5c"/>',
            '<path d="M24,120 L-0,96 M116,120 L140,96" stroke="#8a5a2a" stroke-width="6" stroke-linecap="round"/>']
    svg("snowman", 140, 200, "\n".join(body), "0.5 0", note="snowman, 1.4 x 2")


def igloo():
    body = ['<path d="M10,140 Q10,10 150,10 Q290,10 290,140 Z" fill="#f4fbff" stroke="#8fb2d8" stroke-width="5"/>',
            '<path d="M40,100 H260 M24,60 H276 M90,10 V60 M210,10 V60 M60,60 V100 M150,60 V100 M240,60 V100 '
            'M110,100 V140 M190,100 V140" stroke="#b8d4ee" stroke-width="4" fill="none"/>',
            '<path d="M110,140 Q110,84 150,84 Q190,84 190,140 Z" fill="#3b5f8c" stroke="#8fb2d8" stroke-width="5"/>']
    svg("igloo", 300, 144, "\n".join(body), "0.5 0", note="igloo, 3 x 1.44")


def snow_hill():
    body = ['<path d="M0,300 Q200,20 420,120 Q600,-10 800,300 Z" fill="#f4fbff" stroke="#b8d4ee" stroke-width="5"/>',
            '<path d="M80,240 Q200,160 300,200 M480,180 Q600,120 700,220" stroke="#d8e8f8" stroke-width="10" fill="none" '
            'stroke-linecap="round"/>']
    svg("snow_hill", 800, 300, "\n".join(body), "0.5 0", note="snowy hill, 8 x 3")


def main():
    os.makedirs(OUT, exist_ok=True)
    skyline("city_far", [("#c4d6f2", 380), ("#a9c0e6", 300)], 7, note="city skyline, a 16 x 5 far strip")
    mountains("mountains_far")
    sea("sea_far")
    fields("fields_far")
    port("port_far")
    asphalt(), paving(), yard(), ice()
    apartment("apartment_0", 520, 5, ("#ffe2b8", "#f7c68a"), "#ffffff", "#e8604a", "#ff8aa0", 1)
    apartment("apartment_1", 420, 4, ("#c8e8ff", "#98ccf4"), "#ffffff", "#5a6ad0", "#ffcf24", 2)
    apartment("apartment_2", 460, 6, ("#d8f4c8", "#a8dc90"), "#ffffff", "#3f9a5a", "#ff6a6a", 3)
    hydrant(), bench()
    hospital(), ambulance(), ambulance_bay()
    hotel(), palm(), parasol(), sunbed(), pool()
    warehouse(), tower_crane()
    container("container_red", "#e8604a", "#b8402a")
    container("container_blue", "#4a90e0", "#2a64b0")
    container("container_green", "#4fbf6a", "#2f8a4a")
    cottage("cottage_0", "#fff4e0", "#e0604a", 1)
    cottage("cottage_1", "#ffe0ec", "#5a6ad0", 2)
    church(), river(), reeds()
    sky_winter(), snowman(), igloo(), snow_hill()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the maker's other apps (posters, icons, title-button pictures) as SVG into art/,
renders them into site/ad2/Texture and site/adtop/Texture, and writes the two catalogues.
Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert for the JPEG posters.

    python3 tools/promosite/make_site.py
"""
import os
import sys
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "content"))
from format_content import write_content  # noqa: E402
ART = os.path.join(HERE, "art")
SITE = os.path.join(HERE, "site")

# id, English, Chinese, sky, main colour, accent, motif
APPS = [
    (1002, "Dino Bakery", "恐龙面包房", "#FFE7A8", "#F28C28", "#7BC043", "dino"),
    (1003, "Police Patrol", "警车巡逻队", "#BFE6FF", "#2F6FD6", "#FFFFFF", "car"),
    (1004, "Ambulance Heroes", "救护车英雄", "#D9F4FF", "#FFFFFF", "#E8453C", "van"),
    (1005, "Digger Builders", "挖掘机工地", "#FFF1C9", "#FFC21A", "#5A5A5A", "digger"),
    (1006, "Train Adventure", "火车大冒险", "#CFF3D2", "#D7263D", "#1B998B", "train"),
    (1007, "Submarine Explorer", "潜水艇探险", "#8FD3F7", "#FFD23F", "#EE4266", "sub"),
    (1008, "Space Rocket", "太空火箭", "#2B2D6E", "#F5F5F5", "#FF6B35", "rocket"),
    (1009, "Garbage Truck Crew", "垃圾车清洁队", "#D8F5C8", "#3FA34D", "#F4D35E", "truck"),
    (1010, "Farm Tractor", "农场拖拉机", "#FFF5D6", "#C0392B", "#8D6E63", "tractor"),
]


def wheel(x, y, r):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="#333"/>'
            f'<circle cx="{x}" cy="{y}" r="{r * 0.45:.1f}" fill="#DDD"/>')


def motif(kind, main, accent):
    """A vehicle or character about 200 x 120 units, centred on (0, 0)."""
    if kind == "dino":
        return (f'<ellipse cx="0" cy="10" rx="70" ry="45" fill="{accent}"/>'
                f'<path d="M50 -10 Q90 -70 60 -80 Q30 -85 35 -30 Z" fill="{accent}"/>'
                f'<circle cx="62" cy="-62" r="6" fill="#222"/>'
                f'<path d="M-70 10 Q-120 0 -110 -30 Q-90 5 -60 -5 Z" fill="{accent}"/>'
                f'<rect x="-45" y="45" width="22" height="30" rx="8" fill="{accent}"/>'
                f'<rect x="20" y="45" width="22" height="30" rx="8" fill="{accent}"/>'
                f'<path d="M-40 -30 L-30 -55 L-20 -32 L-10 -58 L0 -34 L10 -56 L20 -32 Z" fill="{main}"/>'
                f'<ellipse cx="-5" cy="20" rx="30" ry="18" fill="{main}"/>')
    if kind == "rocket":
        return (f'<path d="M0 -95 Q40 -50 35 40 L-35 40 Q-40 -50 0 -95 Z" fill="{main}"/>'
                f'<circle cx="0" cy="-25" r="18" fill="#6EC6FF" stroke="{accent}" stroke-width="6"/>'
                f'<path d="M-35 10 L-65 55 L-35 45 Z M35 10 L65 55 L35 45 Z" fill="{accent}"/>'
                f'<path d="M-22 42 Q0 110 22 42 Z" fill="#FFC21A"/>')
    if kind == "sub":
        return (f'<ellipse cx="0" cy="10" rx="95" ry="45" fill="{main}"/>'
                f'<rect x="-25" y="-55" width="50" height="35" rx="10" fill="{main}"/>'
                f'<rect x="5" y="-80" width="8" height="30" fill="{accent}"/>'
                + "".join(f'<circle cx="{x}" cy="8" r="13" fill="#6EC6FF" stroke="{accent}" stroke-width="5"/>'
                          for x in (-50, -10, 30))
                + f'<path d="M-95 10 L-125 -20 L-125 40 Z" fill="{accent}"/>')
    if kind == "train":
        return (f'<rect x="-100" y="-30" width="120" height="70" rx="12" fill="{main}"/>'
                f'<rect x="20" y="-70" width="70" height="110" rx="12" fill="{main}"/>'
                f'<rect x="35" y="-55" width="40" height="32" rx="6" fill="#CFEFFF"/>'
                f'<rect x="-85" y="-80" width="26" height="50" fill="#333"/>'
                f'<rect x="-100" y="5" width="190" height="12" fill="{accent}"/>'
                + wheel(-70, 50, 20) + wheel(-20, 50, 20) + wheel(50, 50, 22))
    if kind == "digger":
        return (f'<rect x="-90" y="-10" width="130" height="50" rx="10" fill="{main}"/>'
                f'<rect x="-60" y="-70" width="70" height="62" rx="10" fill="{main}"/>'
                f'<rect x="-48" y="-60" width="44" height="34" rx="6" fill="#CFEFFF"/>'
                f'<path d="M30 -5 L90 -70 L105 -60 L50 5 Z" fill="{main}"/>'
                f'<path d="M95 -70 L130 -30 L95 -20 Z" fill="{accent}"/>'
                f'<rect x="-100" y="38" width="150" height="30" rx="15" fill="{accent}"/>'
                + wheel(-75, 53, 11) + wheel(-25, 53, 11) + wheel(25, 53, 11))
    if kind == "tractor":
        return (f'<rect x="-60" y="-20" width="120" height="50" rx="10" fill="{main}"/>'
                f'<rect x="-55" y="-80" width="60" height="62" rx="8" fill="none" stroke="{main}" stroke-width="10"/>'
                f'<rect x="30" y="-50" width="10" height="32" fill="#333"/>'
                + wheel(-45, 40, 38) + wheel(55, 52, 24))
    # car, van, truck
    long = kind == "truck"
    body_w = 200 if long else 180
    roof = (f'<rect x="-40" y="-75" width="90" height="50" rx="14" fill="{main}" stroke="#00000022" stroke-width="3"/>'
            f'<rect x="-28" y="-65" width="30" height="32" rx="6" fill="#CFEFFF"/>'
            f'<rect x="10" y="-65" width="30" height="32" rx="6" fill="#CFEFFF"/>')
    extra = ""
    if kind == "car":
        extra = (f'<rect x="-15" y="-92" width="16" height="16" rx="4" fill="#E8453C"/>'
                 f'<rect x="3" y="-92" width="16" height="16" rx="4" fill="#2F9BFF"/>'
                 f'<rect x="-90" y="0" width="180" height="12" fill="{accent}"/>')
    if kind == "van":
        roof = (f'<rect x="-95" y="-80" width="150" height="60" rx="14" fill="{main}" stroke="#00000022" stroke-width="3"/>'
                f'<rect x="60" y="-55" width="30" height="30" rx="6" fill="#CFEFFF"/>')
        extra = (f'<rect x="-45" y="-60" width="14" height="40" fill="{accent}"/>'
                 f'<rect x="-58" y="-47" width="40" height="14" fill="{accent}"/>')
    if kind == "truck":
        roof = (f'<rect x="-100" y="-85" width="120" height="70" rx="10" fill="{accent}"/>'
                f'<rect x="30" y="-65" width="60" height="50" rx="10" fill="{main}"/>'
                f'<rect x="45" y="-58" width="30" height="26" rx="6" fill="#CFEFFF"/>')
    return (roof + f'<rect x="{-body_w / 2}" y="-25" width="{body_w}" height="55" rx="18" fill="{main}" '
            f'stroke="#00000022" stroke-width="3"/>' + extra + wheel(-55, 35, 24) + wheel(55, 35, 24))


def scene(sky, w, h):
    return (f'<rect width="{w}" height="{h}" fill="{sky}"/>'
            f'<ellipse cx="{w * 0.2}" cy="{h * 0.22}" rx="{w * 0.08}" ry="{h * 0.06}" fill="#FFFFFF" opacity="0.8"/>'
            f'<ellipse cx="{w * 0.75}" cy="{h * 0.15}" rx="{w * 0.1}" ry="{h * 0.07}" fill="#FFFFFF" opacity="0.8"/>'
            f'<path d="M0 {h * 0.78} Q{w * 0.3} {h * 0.62} {w * 0.6} {h * 0.76} T{w} {h * 0.72} V{h} H0 Z" fill="#7BC043"/>'
            f'<rect y="{h * 0.86}" width="{w}" height="{h * 0.14}" fill="#5E9E35"/>')


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n'


def poster(app):
    _, en, cn, sky, main, accent, kind = app
    w, h = 556, 268
    return svg(w, h, scene(sky, w, h)
               + f'<g transform="translate(350 150) scale(1.05)">{motif(kind, main, accent)}</g>'
               + f'<rect x="20" y="22" width="220" height="96" rx="20" fill="#FFFFFF" opacity="0.92"/>'
               + f'<text x="130" y="62" font-family="DejaVu Sans" font-weight="bold" font-size="24" '
                 f'text-anchor="middle" fill="#E8453C">{en}</text>'
               + f'<text x="130" y="100" font-family="Noto Sans CJK SC, WenQuanYi Zen Hei, sans-serif" '
                 f'font-weight="bold" font-size="26" text-anchor="middle" fill="#2F6FD6">{cn}</text>'
               + f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="22" fill="none" stroke="#FFFFFF" stroke-width="6"/>')


def icon(app, size):
    _, en, cn, sky, main, accent, kind = app
    s = 200
    return svg(size, size, f'<g transform="scale({size / s})">'
               f'<rect x="4" y="4" width="192" height="192" rx="44" fill="{sky}" stroke="#FFFFFF" stroke-width="8"/>'
               f'<path d="M4 150 Q100 120 196 150 V152 Q196 196 152 196 H48 Q4 196 4 152 Z" fill="#7BC043"/>'
               f'<g transform="translate(100 110) scale(0.72)">{motif(kind, main, accent)}</g></g>')


def title_button(app, chinese):
    _, en, cn, sky, main, accent, kind = app
    w, h = 240, 120
    name = cn if chinese else en
    font = "Noto Sans CJK SC, WenQuanYi Zen Hei, sans-serif" if chinese else "DejaVu Sans"
    size = 26 if chinese else (20 if len(en) > 14 else 24)
    return svg(w, h, f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="30" fill="{sky}" stroke="#FFFFFF" stroke-width="6"/>'
               f'<g transform="translate(60 62) scale(0.42)">{motif(kind, main, accent)}</g>'
               f'<text x="168" y="{h / 2 + size / 3}" font-family="{font}" font-weight="bold" font-size="{size}" '
               f'text-anchor="middle" fill="#E8453C" stroke="#FFFFFF" stroke-width="1">{_wrap(name)}</text>')


def _wrap(name):
    words = name.split(" ")
    if len(words) < 2:
        return name
    half = (len(words) + 1) // 2
    return (f'<tspan x="168" dy="-14">{" ".join(words[:half])}</tspan>'
            f'<tspan x="168" dy="28">{" ".join(words[half:])}</tspan>')


def slug(app):
    return app[1].lower().replace(" ", "_")


def render(svg_path, out_path):
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    if out_path.endswith(".jpg"):
        png = out_path[:-4] + ".tmp.png"
        subprocess.run(["rsvg-convert", "-o", png, svg_path], check=True)
        subprocess.run(["convert", png, "-quality", "86", out_path], check=True)
        os.remove(png)
    else:
        subprocess.run(["rsvg-convert", "-o", out_path, svg_path], check=True)


def write_art():
    os.makedirs(ART, exist_ok=True)
    for app in APPS:
        s = slug(app)
        pictures = {
            f"{s}_poster": (poster(app), ["ad2"], ".jpg"),
            f"{s}_icon": (icon(app, 100), ["ad2"], ".png"),
            f"{s}_top": (icon(app, 82), ["adtop"], ".png"),
            f"{s}_btn_en": (title_button(app, False), ["ad2"], ".png"),
            f"{s}_btn_cn": (title_button(app, True), ["ad2"], ".png"),
        }
        for name, (text, roots, ext) in pictures.items():
            path = os.path.join(ART, name + ".svg")
            with open(path, "w") as f:
                f.write(text)
            for root in roots:
                render(path, os.path.join(SITE, root, "Texture", name + ext))


OWN = 1001  # this game


def store(app_id):
    return {
        "AppleAdd": f"https://apps.apple.com/app/id{app_id}",
        "GoogleAdd": f"https://play.google.com/store/apps/details?id=com.bluecrane.app{app_id}",
        "AmazonAdd": f"https://www.amazon.com/gp/mas/dl/android?p=com.bluecrane.app{app_id}",
        "HuaWeiAdd": f"https://appgallery.huawei.com/app/C{app_id}",
        "OthersAdd": "",
    }


def write_catalogues():
    items = [{
        "AppID": OWN, "SortID": 0, "Version": 3, "RandomAd": False, "RandomAdPoster": False,
        "IconChineseName": "消防车救援", "IconEnglishName": "Fire Truck Rescue", **store(OWN),
        "TitleButtonTexNameEn": "", "TitleButtonTexNameCn": "", "BigAdTexName": "", "IconAdTexName": "",
        "BigAdTexHeightEn": 0, "BigAdTexHeightCn": 0, "IconAdTexHeightEn": 0, "IconAdTexHeightCn": 0,
    }]
    for i, app in enumerate(APPS):
        s = slug(app)
        items.append({
            "AppID": app[0], "SortID": i + 1, "Version": 3, "RandomAd": True, "RandomAdPoster": i < 6,
            "IconChineseName": app[2], "IconEnglishName": app[1], **store(app[0]),
            "TitleButtonTexNameEn": f"{s}_btn_en", "TitleButtonTexNameCn": f"{s}_btn_cn",
            "BigAdTexName": f"{s}_poster",
            # One picture carries a cache-busting query, as the maker's servers do after an update.
            "IconAdTexName": f"{s}_icon.png?t=20260101" if app[0] == 1005 else f"{s}_icon",
            "BigAdTexHeightEn": 268, "BigAdTexHeightCn": 268, "IconAdTexHeightEn": 100, "IconAdTexHeightCn": 100,
        })
    ids = [a[0] for a in APPS]
    ad = {
        "Type": 0, "BGColor": {"r": 255, "g": 244, "b": 214, "a": 255}, "PosterNum": 5,
        "AppMaxNum": 9, "GoogleMaxNum": 9, "AmazonMaxNum": 9, "HuaWeiMaxNum": 9, "OthersMaxNum": 0,
        "PosterList": [OWN, 1002, 1007, 1008, 1003, 1005],
        "GoogleList": ids, "AmazonList": ids, "HuaWeiList": ids, "AppleList": ids, "OthersList": [],
        "ADItemMessages": items,
    }
    units = []
    for app in [(OWN, "Fire Truck Rescue", "消防车救援")] + [(a[0], a[1], a[2]) for a in APPS]:
        u = {"AppID": app[0], "SortID": 0, "Version": 3, "ChineseName": app[2], "EnglishName": app[1],
             **{k: v for k, v in store(app[0]).items() if k != "OthersAdd"},
             "iconName": f"{app[1].lower().replace(' ', '_')}_top" if app[0] != OWN else ""}
        for fam in ("Google", "Amazon", "HuaWei", "Apple"):
            u[f"{fam}SmartAdList"] = [1002, 1004, 1006, 1008, 1010] if app[0] == OWN else []
            u[f"{fam}FixedAdList"] = [1007, 1003, 1009] if app[0] == OWN else []
        units.append(u)
    top = {
        "Type": 0, "BGColor": {"r": 255, "g": 255, "b": 255, "a": 200}, "MaxNum": 3,
        "_GeneralMode": False, "_GeneralAdType": 0,
        "_GeneralFixedAdList": [1002, 1003, 1004], "_GeneralSmartAdList": [OWN] + ids,
        "ADUnitMessages": units,
    }
    for root, name, doc in (("ad2", "AdConfig.json", ad), ("adtop", "AdTopConfig.json", top)):
        write_content(os.path.join(SITE, root, name), doc)


if __name__ == "__main__":
    write_art()
    write_catalogues()

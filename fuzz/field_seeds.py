#!/usr/bin/env python3
"""Seeds for the field target: every component field the project's content sets, one file
each, as "Type.field VALUE". Usage: field_seeds.py CONTENT_DIR OUT_DIR"""
import glob, json, os, sys

content, out = sys.argv[1], sys.argv[2]
seeds = {}


def walk(node):
    if isinstance(node, dict):
        if isinstance(node.get("type"), str):
            for key, value in node.items():
                if key not in ("type", "add"):
                    seeds.setdefault(node["type"] + "." + key, value)
        for value in node.values():
            walk(value)
    elif isinstance(node, list):
        for value in node:
            walk(value)


for path in sorted(glob.glob(os.path.join(content, "**", "*.json"), recursive=True)):
    try:
        with open(path, encoding="utf-8") as f:
            walk(json.load(f))
    except (OSError, ValueError):
        pass
os.makedirs(out, exist_ok=True)
for key, value in seeds.items():
    with open(os.path.join(out, "content_" + key), "w", encoding="utf-8") as f:
        f.write(key + " " + json.dumps(value, ensure_ascii=False))

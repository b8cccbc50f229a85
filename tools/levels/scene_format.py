#!/usr/bin/env python3
"""The one layout of a scene file: one object a line, children indented under their parent,
object keys in a fixed order, component "type" first, numbers rounded to 3 decimals.

    python3 tools/levels/scene_format.py FILE...           rewrite the files in place
    python3 tools/levels/scene_format.py --check FILE...   list files not in that layout (exit 1)
"""
import json
import sys

OBJECT_KEYS = ["name", "template", "tag", "layer", "active", "position", "rotation", "scale", "components"]


def _number(v):
    if isinstance(v, bool) or not isinstance(v, float):
        return v
    r = round(v, 3)
    return int(r) if r == int(r) else r


def _clean(v):
    if isinstance(v, dict):
        return {k: _clean(x) for k, x in v.items()}
    if isinstance(v, list):
        return [_clean(x) for x in v]
    return _number(v)


def _component(c):
    out = {"type": c["type"]}
    out.update({k: _clean(v) for k, v in c.items() if k != "type"})
    return out


def _object_head(o):
    keys = [k for k in OBJECT_KEYS if k in o] + sorted(k for k in o if k not in OBJECT_KEYS and k != "children")
    head = {}
    for k in keys:
        head[k] = [_component(c) for c in o[k]] if k == "components" else _clean(o[k])
    return head


def _dump(o, indent):
    text = json.dumps(_object_head(o), ensure_ascii=False)
    children = o.get("children") or []
    if not children:
        return " " * indent + text
    inner = ",\n".join(_dump(c, indent + 2) for c in children)
    return " " * indent + text[:-1] + ', "children": [\n' + inner + "]}"


def format_scene(scene):
    body = ",\n".join(_dump(o, 2) for o in scene["objects"])
    return '{"objects": [\n' + body + "\n]}\n"


def main(argv):
    check = "--check" in argv
    files = [a for a in argv if a != "--check"]
    bad = []
    for path in files:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        try:
            canonical = format_scene(json.loads(text))
        except (ValueError, KeyError) as e:
            print(f"{path}: not a scene file: {e}", file=sys.stderr)
            bad.append(path)
            continue
        if canonical == text:
            continue
        if check:
            bad.append(path)
            print(f"{path}: not in the canonical layout (run tools/levels/scene_format.py on it)")
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(canonical)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

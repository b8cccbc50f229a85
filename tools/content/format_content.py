#!/usr/bin/env python3
"""The one layout of every content file (content/**/*.json).

A value stays on one line when it fits in WIDTH columns at its place ([x, y, z], a short
component); otherwise each member gets a line of its own, indented by two spaces, except
that long lists of numbers or points fill their lines.
Scene (*.scene.json) and template (*.prefab.json) files start with their "format" version;
their objects list keys in OBJECT_KEYS order and each component starts with its "type".
Every other key keeps the order it was written in, so fields stay where a designer put them.

    python3 tools/content/format_content.py [PATH...]          rewrite files (default: content/)
    python3 tools/content/format_content.py --check [PATH...]  name the files out of layout (exit 1)

Generators write through write_content(path, doc) so their output needs no second pass.
"""
import json
import math
import os
import sys

WIDTH = 100
INDENT = 2
# The version of scene and template files this tool and the engine know.
FORMAT_VERSION = 1
OBJECT_KEYS = ["name", "template", "tag", "layer", "active", "position", "rotation", "scale", "overrides",
               "components", "children"]
CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))


class LayoutError(ValueError):
    pass


def content_kind(path):
    name = os.path.basename(path)
    if name.endswith(".scene.json"):
        return "scene"
    if name.endswith(".prefab.json"):
        return "template"
    return "data"


def _number(v, decimals):
    if isinstance(v, bool) or not isinstance(v, float):
        return v
    if not math.isfinite(v):
        raise LayoutError(f"{v} is not a JSON number")
    if decimals is None:
        return v
    r = round(v, decimals)
    return int(r) if r == int(r) else r


def round_numbers(value, decimals):
    """Floats rounded to `decimals` places, whole ones written as integers (generators' noise)."""
    if isinstance(value, dict):
        return {k: round_numbers(v, decimals) for k, v in value.items()}
    if isinstance(value, list):
        return [round_numbers(v, decimals) for v in value]
    return _number(value, decimals)


def _ordered_object(o):
    keys = [k for k in OBJECT_KEYS if k in o] + [k for k in o if k not in OBJECT_KEYS]
    # Children close the object so that the tree reads top-down.
    if "children" in keys:
        keys.remove("children")
        keys.append("children")
    out = {}
    for k in keys:
        v = o[k]
        if k == "components" and isinstance(v, list):
            v = [_ordered_component(c) for c in v]
        elif k == "children" and isinstance(v, list):
            v = [_ordered_object(c) if isinstance(c, dict) else c for c in v]
        out[k] = v
    return out


def _ordered_component(c):
    if not isinstance(c, dict) or "type" not in c:
        return c
    return {"type": c["type"], **{k: v for k, v in c.items() if k != "type"}}


def canonical_document(doc, kind):
    """The document with its keys in canonical order and, for scenes and templates, its version."""
    if kind not in ("scene", "template"):
        return doc
    if not isinstance(doc, dict):
        raise LayoutError(f"a {kind} file holds one JSON object")
    version = doc.get("format", FORMAT_VERSION)
    if version != FORMAT_VERSION:
        raise LayoutError(f"\"format\" is {json.dumps(version)}, this tool writes version {FORMAT_VERSION}")
    rest = {k: v for k, v in doc.items() if k != "format"}
    if kind == "scene":
        objects = rest.get("objects")
        if isinstance(objects, list):
            rest["objects"] = [_ordered_object(o) if isinstance(o, dict) else o for o in objects]
        body = rest
    else:
        body = _ordered_object(rest)
    return {"format": FORMAT_VERSION, **body}


def _inline(v):
    try:
        return json.dumps(v, ensure_ascii=False, allow_nan=False)
    except ValueError:
        raise LayoutError("a value is not a JSON number (NaN or infinity)") from None


def _layout(v, indent, prefix_len, top=False):
    """`v` written at `indent`, with `prefix_len` columns taken before it on its first line.
    A file's top object always opens onto lines of its own, so that added members diff alone."""
    one_line = _inline(v)
    fits = indent + prefix_len + len(one_line) + 1 <= WIDTH and not (top and isinstance(v, dict))
    if fits or not isinstance(v, (dict, list)) or not v:
        return one_line
    pad = " " * (indent + INDENT)
    if isinstance(v, dict):
        items = []
        for k, x in v.items():
            key = _inline(str(k)) + ": "
            items.append(pad + key + _layout(x, indent + INDENT, len(key)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    if all(_is_atom(x) for x in v):
        return "[\n" + _fill([_inline(x) for x in v], pad) + "\n" + " " * indent + "]"
    items = [pad + _layout(x, indent + INDENT, 0) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def _is_atom(v):
    """A number, or a list of numbers such as a point: lists of them are filled line by line."""
    if isinstance(v, bool):
        return False
    if isinstance(v, (int, float)):
        return True
    return isinstance(v, list) and 0 < len(v) <= 4 and all(_is_atom(x) and not isinstance(x, list) for x in v)


def _fill(texts, pad):
    lines, line = [], pad
    for i, t in enumerate(texts):
        piece = t + ("," if i + 1 < len(texts) else "")
        if line != pad and len(line) + 1 + len(piece) > WIDTH:
            lines.append(line)
            line = pad
        line += ("" if line == pad else " ") + piece
    lines.append(line)
    return "\n".join(lines)


def format_content(doc, kind="data", decimals=None):
    """The canonical text of a content document (ends with a newline)."""
    if decimals is not None:
        doc = round_numbers(doc, decimals)
    return _layout(canonical_document(doc, kind), 0, 0, top=True) + "\n"


def write_content(path, doc, decimals=None):
    """Writes `doc` to `path` in the canonical layout; the kind follows from the file name."""
    text = format_content(doc, content_kind(path), decimals)
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def content_files(paths):
    for p in paths:
        if os.path.isdir(p):
            for root, dirs, files in os.walk(p):
                dirs.sort()
                for name in sorted(files):
                    if name.endswith(".json"):
                        yield os.path.join(root, name)
        else:
            yield p


def _reject_constant(name):
    raise LayoutError(f"{name} is not a JSON number")


def main(argv):
    check = "--check" in argv
    paths = [a for a in argv if a != "--check"] or [CONTENT]
    bad = []
    for path in content_files(paths):
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
            canonical = format_content(json.loads(text, parse_constant=_reject_constant), content_kind(path))
        except (OSError, ValueError) as e:
            print(f"{path}: cannot be formatted: {e}", file=sys.stderr)
            bad.append(path)
            continue
        if canonical == text:
            continue
        if check:
            bad.append(path)
            print(f"{path}: not in the content layout (run tools/content/format_content.py on it)")
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(canonical)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

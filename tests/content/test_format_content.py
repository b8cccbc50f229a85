"""The content layout tool: what it writes, what it refuses, and its command line."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))
import format_content as fc  # noqa: E402

TOOL = os.path.join(ROOT, "tools", "content", "format_content.py")


class Layout(unittest.TestCase):
    def test_values_stay_on_one_line_only_while_they_fit(self):
        long_list = list(range(40))
        cases = [
            ({"position": [1.5, -2, 0]}, '{\n  "position": [1.5, -2, 0]\n}\n'),
            ({"a": {"b": [1, 2]}, "c": "x"}, '{\n  "a": {"b": [1, 2]},\n  "c": "x"\n}\n'),
            ({"empty": [], "none": {}}, '{\n  "empty": [],\n  "none": {}\n}\n'),
            ({}, '{}\n'),
            ([1, 2], '[1, 2]\n'),
            ({"points": long_list},
             '{\n  "points": [\n    ' + ", ".join(map(str, range(26))) + ",\n    " +
             ", ".join(map(str, range(26, 40))) + "\n  ]\n}\n"),
            ({"road": [[i, 0.5] for i in range(12)]},
             '{\n  "road": [\n    ' + ", ".join(f"[{i}, 0.5]" for i in range(9)) + ",\n    [9, 0.5], [10, 0.5], [11, 0.5]\n  ]\n}\n"),
            ({"words": ["w" * 30] * 4},
             '{\n  "words": [\n' + ",\n".join('    "' + "w" * 30 + '"' for _ in range(4)) + "\n  ]\n}\n"),
            ({"keys": [[0, 1.7], [0.5, 0]], "text": "y" * 90},
             '{\n  "keys": [[0, 1.7], [0.5, 0]],\n  "text": "' + "y" * 90 + '"\n}\n'),
            ({"name": "消防车"}, '{\n  "name": "消防车"\n}\n'),
        ]
        for doc, expected in cases:
            with self.subTest(doc=str(doc)[:40]):
                self.assertEqual(fc.format_content(doc), expected)

    def test_lines_keep_within_the_width_where_a_break_can_help(self):
        doc = {"objects": [{"name": "N%d" % i, "position": [i, i * 0.5, 0],
                            "components": [{"type": "SpriteRenderer", "sprite": "world/thing_%d" % i,
                                            "sortingOrder": i, "color": "#FFFFFFFF"}] * 3} for i in range(4)]}
        text = fc.format_content(doc, "scene")
        self.assertTrue(all(len(line) <= fc.WIDTH for line in text.splitlines()), text)
        self.assertEqual(json.loads(text), {"format": 1, **doc})

    def test_scene_and_template_keys_come_in_one_order_other_files_as_written(self):
        obj = {"children": [{"components": [{"sprite": "a", "type": "UISprite"}], "name": "Kid"}],
               "components": [{"MaxSpeed": 8, "enabled": False, "type": "CarMove"}],
               "position": [0, 1, 0], "name": "Truck", "overrides": {"B:C.d": 1, "A:C.d": 2}, "tag": "Car"}
        scene = json.loads(fc.format_content({"objects": [obj]}, "scene"))
        self.assertEqual(list(scene), ["format", "objects"])
        root = scene["objects"][0]
        self.assertEqual(list(root), ["name", "tag", "position", "overrides", "components", "children"])
        self.assertEqual(list(root["components"][0]), ["type", "MaxSpeed", "enabled"])
        self.assertEqual(list(root["overrides"]), ["B:C.d", "A:C.d"], "override order is the designer's")
        self.assertEqual(list(root["children"][0]), ["name", "components"])
        self.assertEqual(list(root["children"][0]["components"][0]), ["type", "sprite"])

        template = json.loads(fc.format_content(obj, "template"))
        self.assertEqual(list(template)[:2], ["format", "name"])
        self.assertEqual(list(template)[-1], "children")

        data = {"states": [], "entry": "Open", "parameters": {"z": "Bool", "a": "Trigger"}}
        self.assertEqual(list(json.loads(fc.format_content(data, "data"))), ["states", "entry", "parameters"])
        self.assertNotIn("format", json.loads(fc.format_content(data, "data")))

    def test_numbers_keep_their_value_and_kind_unless_a_generator_rounds(self):
        doc = {"a": 1.0, "b": 0.0005, "c": 1e-7, "d": 3, "e": True}
        self.assertEqual(fc.format_content([doc]), '[{"a": 1.0, "b": 0.0005, "c": 1e-07, "d": 3, "e": true}]\n')
        self.assertEqual(fc.format_content([{"x": 0.1 + 0.2, "y": 2.0, "z": True}], decimals=3),
                         '[{"x": 0.3, "y": 2, "z": true}]\n')

    def test_files_it_cannot_write_are_refused(self):
        cases = [
            ({"format": 2, "objects": []}, "scene", "\"format\" is 2, this tool writes version 1"),
            ({"format": "1", "name": "T"}, "template", "\"format\" is \"1\""),
            ([{"name": "A"}], "scene", "a scene file holds one JSON object"),
            ({"x": float("nan")}, "data", "not a JSON number"),
        ]
        for doc, kind, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(fc.LayoutError) as e:
                    fc.format_content(doc, kind)
                self.assertIn(message, str(e.exception))

    def test_the_kind_follows_from_the_file_name(self):
        for name, kind in (("title.scene.json", "scene"), ("Prefabs/App.prefab.json", "template"),
                           ("Animations/Door.json", "data"), ("physics.json", "data"), ("build.json", "data")):
            self.assertEqual(fc.content_kind(name), kind, name)


class CommandLine(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        os.makedirs(os.path.join(self.root, "scenes"))
        self.good = os.path.join(self.root, "scenes", "good.scene.json")
        fc.write_content(self.good, {"objects": [{"name": "A", "position": [1, 2, 0]}]})
        self.hand = os.path.join(self.root, "scenes", "hand.scene.json")
        self.hand_text = '{"objects": [{"position": [1,2,0], "name": "A"}]}'
        with open(self.hand, "w") as f:
            f.write(self.hand_text)
        self.broken = os.path.join(self.root, "broken.json")

    def tearDown(self):
        self.dir.cleanup()

    def run_tool(self, *args):
        return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)

    def test_check_names_the_files_out_of_layout_and_changes_nothing(self):
        r = self.run_tool("--check", self.root)
        self.assertEqual(r.returncode, 1)
        self.assertIn("hand.scene.json: not in the content layout", r.stdout)
        self.assertNotIn("good.scene.json", r.stdout)
        with open(self.hand) as f:
            self.assertEqual(f.read(), self.hand_text)

    def test_rewriting_puts_files_in_layout_with_their_version(self):
        self.assertEqual(self.run_tool(self.root).returncode, 0)
        self.assertEqual(self.run_tool("--check", self.root).returncode, 0)
        with open(self.hand) as f:
            self.assertEqual(f.read(), '{\n  "format": 1,\n  "objects": [{"name": "A", "position": [1, 2, 0]}]\n}\n')

    def test_a_file_that_is_no_json_is_named_and_left_alone(self):
        with open(self.broken, "w") as f:
            f.write('{"a": [1, 2')
        for args in (("--check", self.broken), (self.broken,)):
            r = self.run_tool(*args)
            self.assertEqual(r.returncode, 1)
            self.assertIn("broken.json: cannot be formatted", r.stderr)
        with open(self.broken) as f:
            self.assertEqual(f.read(), '{"a": [1, 2')

    def test_every_content_file_reads_back_as_the_same_document(self):
        for path in fc.content_files([fc.CONTENT]):
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
            kind = fc.content_kind(path)
            again = json.loads(fc.format_content(doc, kind))
            expected = {"format": 1, **doc} if kind != "data" else doc
            self.assertEqual(again, expected, path)


if __name__ == "__main__":
    unittest.main()

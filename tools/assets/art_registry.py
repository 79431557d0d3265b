"""Collects every picture the art scripts write, for data/UI/Art/manifest.json."""
import json
import os

from svgkit import PX_PER_UNIT, svg


class Registry:
    def __init__(self, root):
        self.root = root
        self.entries = []

    def _write(self, rel, view_box, body):
        full = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(svg(view_box, body))

    def world(self, rel, view_box, body, what, anchor=None, offset=None):
        """World art: size in world units; anchor is the pivot as a fraction of the picture
        (0,0 top-left), offset places a part inside its whole (world units, y down)."""
        self._write(rel, view_box, body)
        e = {"path": rel, "what": what, "kind": "world",
             "size_units": [round(view_box[2] / PX_PER_UNIT, 3), round(view_box[3] / PX_PER_UNIT, 3)]}
        if anchor:
            e["anchor"] = [round(anchor[0], 3), round(anchor[1], 3)]
        if offset:
            e["offset_units"] = [round(offset[0], 3), round(offset[1], 3)]
        self.entries.append(e)

    def ui(self, rel, view_box, body, what, slice_px=None):
        """UI art: size in reference pixels of the 1334 x 750 screen."""
        self._write(rel, view_box, body)
        e = {"path": rel, "what": what, "kind": "ui", "size_px": [view_box[2], view_box[3]]}
        if slice_px:
            e["nine_slice_px"] = slice_px
        self.entries.append(e)

    def save_manifest(self):
        doc = {"version": 1,
               "reference_screen_px": [1334, 750],
               "px_per_world_unit": PX_PER_UNIT,
               "pictures": self.entries}
        with open(os.path.join(self.root, "manifest.json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")

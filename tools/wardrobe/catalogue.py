"""Reads the wardrobe catalogue and refuses anything the game could not use, naming the entry."""
import json
import re

from . import items, slots

NAME = re.compile(r"^[A-Za-z][A-Za-z0-9_]*$")
COLOUR = re.compile(r"^#[0-9a-fA-F]{6}$")
ITEM_TYPES = ("Default", "Face", "Hand")
PATTERNS = ("dots", "stars", "hearts", "flowers", "stripes", "vstripes", "checks")
MOTIFS = ("heart", "star", "rainbow")
LOOK_PARTS = ("dresses", "tops", "bottoms", "shoes", "hair", "accessories", "backgrounds")
GROUP_ICONS = ("hair", "top", "dress", "skirt", "shoe", "hat", "glasses", "necklace", "bag", "picture")


class CatalogueError(Exception):
    pass


def load(path):
    try:
        with open(path, encoding="utf-8") as source:
            data = json.load(source)
    except OSError as error:
        raise CatalogueError(f"{path}: cannot be read: {error.strerror}") from None
    except json.JSONDecodeError as error:
        raise CatalogueError(f"{path}: not JSON: {error}") from None
    return Catalogue(path, data)


class Catalogue:
    def __init__(self, path, data):
        self.path = path
        self._check_keys(data, "the catalogue", {"dolls", "groups", "itemsEquippedByDefault", "slotsThatCantBeEmpty", "looks"},
                         {"dolls", "groups"})
        self.groups = [self._group(g, i) for i, g in enumerate(self._list(data, "groups", "the catalogue"))]
        if not self.groups:
            self._fail("the catalogue has no groups")
        self.items = {}
        for group in self.groups:
            for item in group["items"]:
                key = group["name"] + "/" + item["name"]
                if any(existing["name"] == item["name"] for existing in self.items.values()):
                    self._fail(f"item '{item['name']}' (group '{group['name']}'): the name is used twice")
                self.items[key] = item
                item["group"] = group["name"]
        self.dolls = [self._doll(d, i) for i, d in enumerate(self._list(data, "dolls", "the catalogue"))]
        if not self.dolls:
            self._fail("the catalogue has no dolls")
        if len({d["name"] for d in self.dolls}) != len(self.dolls):
            self._fail("two dolls have the same name")
        self.equipped_by_default = [self._item_ref(r, "itemsEquippedByDefault")
                                    for r in self._list(data, "itemsEquippedByDefault", "the catalogue", True)]
        self.slots_that_cant_be_empty = []
        for slot in self._list(data, "slotsThatCantBeEmpty", "the catalogue", True):
            if slot not in slots.SLOTS:
                self._fail(f"slotsThatCantBeEmpty: '{slot}' is not a slot of the doll")
            self.slots_that_cant_be_empty.append(slot)
        self.looks = [self._look(look, i) for i, look in enumerate(self._list(data, "looks", "the catalogue", True))]

    # -- entries

    def _group(self, group, index):
        where = f"group {index + 1}"
        if not isinstance(group, dict):
            self._fail(f"{where} must be an object")
        self._check_keys(group, where, {"name", "itemType", "icon", "items", "background"}, {"name", "itemType", "icon", "items"})
        name = self._name(group, where)
        where = f"group '{name}'"
        if group["itemType"] not in ITEM_TYPES:
            self._fail(f"{where}: itemType '{group['itemType']}' is not one of {', '.join(ITEM_TYPES)}")
        if group["icon"] not in GROUP_ICONS:
            self._fail(f"{where}: there is no group icon '{group['icon']}'")
        members = self._list(group, "items", where)
        if not members:
            self._fail(f"{where} has no items")
        return {"name": name, "itemType": group["itemType"], "icon": group["icon"],
                "background": group.get("background", False) is True,
                "items": [self._item(item, name, i) for i, item in enumerate(members)]}

    def _item(self, item, group, index):
        where = f"item {index + 1} of group '{group}'"
        if not isinstance(item, dict):
            self._fail(f"{where} must be an object")
        name = self._name(item, where)
        where = f"item '{name}' (group '{group}')"
        self._check_keys(item, where, {"name", "style", "colors", "slots", "locking", "pattern", "motif"},
                         {"name", "style"})
        if item["style"] not in items.STYLES:
            self._fail(f"{where}: there is no drawing style '{item['style']}'")
        needed = item.get("slots")
        if not isinstance(needed, list) or not needed:
            self._fail(f"{where} has no slots; every item must occupy at least one")
        for slot in needed:
            if not isinstance(slot, str) or slot not in slots.SLOTS:
                self._fail(f"{where}: slot '{slot}' is not a slot of the doll")
            if needed.count(slot) > 1:
                self._fail(f"{where}: slot '{slot}' is listed twice")
        colours = item.get("colors", [])
        if not isinstance(colours, list) or any(not isinstance(c, str) or not COLOUR.match(c) for c in colours):
            self._fail(f"{where}: colors must be a list of #rrggbb")
        if not isinstance(item.get("locking", False), bool):
            self._fail(f"{where}: locking must be true or false")
        if "pattern" in item:
            spec = item["pattern"]
            if not isinstance(spec, dict) or spec.get("kind") not in PATTERNS:
                self._fail(f"{where}: pattern needs a kind out of {', '.join(PATTERNS)}")
            if "color" in spec and not (isinstance(spec["color"], str) and COLOUR.match(spec["color"])):
                self._fail(f"{where}: the pattern colour must be #rrggbb")
        if "motif" in item and item["motif"] not in MOTIFS:
            self._fail(f"{where}: there is no motif '{item['motif']}'")
        entry = dict(item)
        entry["locking"] = item.get("locking", False)
        return entry

    def _doll(self, doll, index):
        where = f"doll {index + 1}"
        if not isinstance(doll, dict):
            self._fail(f"{where} must be an object")
        name = self._name(doll, where)
        where = f"doll '{name}'"
        colours = ("skin", "eyes", "brows", "lips", "suit")
        self._check_keys(doll, where, set(colours) | {"name", "items"}, set(colours) | {"name"})
        for key in colours:
            if not isinstance(doll[key], str) or not COLOUR.match(doll[key]):
                self._fail(f"{where}: {key} must be #rrggbb")
        entry = dict(doll)
        entry["items"] = [self._item_ref(r, where) for r in self._list(doll, "items", where, True)]
        return entry

    def _look(self, look, index):
        """An outfit the surprise button may dress the doll in: for each part, the items that suit it."""
        where = f"look {index + 1}"
        self._check_keys(look, where, {"name"} | set(LOOK_PARTS), {"name"})
        name = self._name(look, where)
        where = f"look '{name}'"
        entry = {"name": name}
        for part in LOOK_PARTS:
            entry[part] = [self._item_ref(r, f"{where}, {part}") for r in self._list(look, part, where, True)]
        if not entry["dresses"] and not (entry["tops"] and entry["bottoms"]):
            self._fail(f"{where}: needs a dress, or a top and a bottom")
        return entry

    def _item_ref(self, ref, where):
        if ref not in self.items:
            self._fail(f"{where}: '{ref}' names no item (write Group/Item)")
        return ref

    # -- helpers

    def _name(self, entry, where):
        name = entry.get("name")
        if not isinstance(name, str) or not NAME.match(name):
            self._fail(f"{where}: the name must be letters, digits and _, starting with a letter")
        return name

    def _list(self, entry, key, where, optional=False):
        value = entry.get(key, [] if optional else None)
        if not isinstance(value, list):
            self._fail(f"{where}: '{key}' must be a list")
        return value

    def _check_keys(self, entry, where, allowed, required):
        if not isinstance(entry, dict):
            self._fail(f"{where} must be an object")
        for key in entry:
            if key not in allowed:
                self._fail(f"{where}: unknown key '{key}'")
        for key in required:
            if key not in entry:
                self._fail(f"{where}: '{key}' is missing")

    def _fail(self, message):
        raise CatalogueError(f"{self.path}: {message}")


"""The doll's slots and the drawing order each one is worn at.

An item is drawn at the highest sorting order of the slots it occupies, so what is in front of
what depends only on the slots worn, never on the order things were put on.
"""

SLOTS = ["Hat", "Hair", "EarRings", "Glasses", "NoseRing", "Necklace", "TShirt", "Shirt", "Jacket", "Scarf", "Belt",
         "UpperLegs", "Stockings", "Shoes", "Bracers", "Gloves", "RingLeft", "RingRight", "ShoulderLeft",
         "ShoulderRight", "HandLeft", "HandRight", "FloorLeft", "FloorRight", "FloorBehind", "ExtraModalAccessory",
         "BackgroundPicture", "BgExtraTopLeft", "BgExtraTop", "BgExtraTopRight", "BgExtraLeft", "BgExtraCenter",
         "BgExtraRight", "BgExtraBottomLeft", "BgExtraBottom", "BgExtraBottomRight", "Skin", "Eyes", "Irises",
         "Eyebrows", "Cheeks", "Lips"]
SLOT_COUNT = 42

BODY_ORDER = 0
MOUTH_ORDER = 1
HAIR_BACK_ORDER = -20

SORTING_ORDER = {
    # the scene behind the doll
    "BackgroundPicture": -100,
    "BgExtraTopLeft": -90, "BgExtraTop": -90, "BgExtraTopRight": -90,
    "BgExtraLeft": -90, "BgExtraCenter": -90, "BgExtraRight": -90,
    "BgExtraBottomLeft": -90, "BgExtraBottom": -90, "BgExtraBottomRight": -90,
    "FloorBehind": -80,
    # behind the body (the back of a hair style is drawn at HAIR_BACK_ORDER)
    "ShoulderLeft": -30, "ShoulderRight": -30,
    # on the skin
    "Skin": 2, "Cheeks": 4, "Eyes": 5, "Irises": 6, "Eyebrows": 7, "Lips": 8,
    # lower clothes
    "Stockings": 10, "Shoes": 14, "UpperLegs": 20,
    # upper clothes
    "TShirt": 30, "Shirt": 32, "Necklace": 36, "Jacket": 40, "Scarf": 44, "Belt": 46,
    "Bracers": 48, "Gloves": 50, "RingLeft": 52, "RingRight": 52,
    # head
    "Hair": 60, "EarRings": 62, "Hat": 70, "NoseRing": 72, "Glasses": 74,
    # held and in front of everything
    "HandLeft": 80, "HandRight": 80, "ExtraModalAccessory": 85, "FloorLeft": 90, "FloorRight": 90,
}

assert len(SLOTS) == SLOT_COUNT and set(SORTING_ORDER) == set(SLOTS)


def sorting_order(slots):
    return max(SORTING_ORDER[slot] for slot in slots)

"""The schemas of the game-data file: one description that both the record classes
(generate_records.py) and the data file (content/generators/gde_data.py) are made from.

Each schema lists its fields in slot order. A type is one of "int", "float", "bool",
"string", "Color", the name of another schema (a reference to one of its records), or
"List<Schema>" (a list of references). List fields are plain public members of the
record class; every other field is a property with a per-field interface.
"""

# The valid range of stored integers that other values are summed or indexed with: a stored value
# outside it is read as the nearest end (with one log line).
COIN_CAP = 999999999
RANGES = {
    ("UserData", "money"): (0, COIN_CAP),
    ("UserData", "nowlevel"): (1, 40),
    ("LevelData", "nowStars"): (0, 3),
}
# Fields whose setter keeps to the range as well: coins that pile up past the cap stay at the cap.
CAPPED_ON_SET = {("UserData", "money")}

SCHEMAS = [
    ("UserData", [
        ("money", "int"),
        ("nowlevel", "int"),
        ("nowcar", "string"),
        ("nowScene", "string"),
        ("gamePP", "int"),
        ("maxPP", "int"),
        ("ppAddTime", "float"),
        ("unlockStarsNumber", "int"),
        ("gameOil", "float"),
        ("MaxOil", "float"),
        ("oilAddTime", "float"),
        ("oilUseEmptyTime", "float"),
    ]),
    ("LevelData", [
        ("isunlcok", "bool"),
        ("showName", "string"),
        ("belongscene", "string"),
        ("unlockMoney", "int"),
        ("Time", "float"),
        ("g3st", "float"),
        ("g2st", "float"),
        ("g1st", "float"),
        ("hp", "int"),
        ("nowStars", "int"),
        ("money", "int"),
        ("best", "float"),
        ("itemmoney", "float"),
        ("TargetMoney", "int"),
        ("mission1", "string"),
        ("weather", "int"),
        ("isCompleted", "bool"),
        ("mission1Completed", "bool"),
    ]),
    ("Car", [
        ("isunlcok", "bool"),
        ("Index", "int"),
        ("unlockType", "UnlockType"),
        ("money", "int"),
        ("speed", "float"),
        ("handl", "float"),
        ("oil", "float"),
        ("nowLanLevel", "int"),
        ("nowLevel", "int"),
        ("temppaint", "Item"),
        ("nowpaint", "Item"),
        ("tempwheel", "Item"),
        ("nowwheel", "Item"),
        ("toshow", "string"),
        ("speedAdd", "float"),
        ("handlAdd", "float"),
        ("upDateMoney", "int"),
        ("fullUpdatekey", "string"),
        ("playerName", "string"),
        ("sex", "string"),
        ("age", "int"),
        ("comefrom", "string"),
        ("headimage", "string"),
        ("scoreAd", "float"),
        ("paint_list", "List<Item>"),
        ("wheel_list", "List<Item>"),
        ("borad_list", "List<Item>"),
    ]),
    ("Item", [
        ("isunlcok", "bool"),
        ("money", "int"),
        ("resouce", "string"),
        ("icon", "string"),
        ("paintcolor", "Color"),
        ("isUsed", "bool"),
    ]),
    ("StuntData", [
        ("itemName", "string"),
        ("score", "int"),
        ("scoreb", "int"),
        ("needTrigger", "int"),
        ("stuntName", "string"),
    ]),
    ("SceneData", [
        ("isunlcok", "bool"),
        ("sceneName", "string"),
        ("money", "int"),
        ("viewImage", "string"),
        ("roadTexture", "string"),
        ("cliffTexture", "string"),
        ("groundTexture", "string"),
        ("twoTexture", "string"),
        ("bottomTexture", "string"),
        ("itemSkin", "int"),
        ("light", "float"),
        ("info", "string"),
        ("sceneShowName", "string"),
    ]),
    ("UnlockType", [
        ("TypeName", "string"),
        ("info", "string"),
    ]),
]

# Key enumerations: the value names are the keys of the schema's records.
KEY_ENUMS = {
    "UnlockType": [
        ("None", 0),
        ("Coin", 1),
        ("WatchAd", 3),
        ("CoinAndWatchAd", 4),
    ],
}


def class_name(schema):
    """The record class of a schema: "Car" -> "GDECarData"."""
    return "GDE" + schema + "Data"


def schema_names():
    return [name for name, _ in SCHEMAS]

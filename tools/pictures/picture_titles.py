"""The title a player reads for a picture: its name, capitalised, unless the
name is a word made of several that reads better apart (or needs a letter
the file name cannot carry). The manifest and the demo catalogue carry it."""

TITLES = {
    "icecream": "Ice cream",
    "firetruck": "Fire truck",
    "ferriswheel": "Ferris wheel",
    "tophat": "Top hat",
    "lightbulb": "Light bulb",
    "postbox": "Post box",
    "racecar": "Race car",
    "floppy": "Floppy disk",
    "alarm": "Alarm clock",
    "fir": "Fir tree",
    "palm": "Palm tree",
    "maple": "Maple leaf",
    "drop": "Water drop",
    "peak": "Snowy peak",
    "teddy": "Teddy bear",
    "ufo": "UFO",
    "party": "Party popper",
    "santa": "Santa Claus",
    "claus": "Mrs Claus",
    "earth": "Planet Earth",
    "statue": "Statue of Liberty",
    "worldmap": "World map",
    "pinata": "Pi\u00f1ata",
    "yoyo": "Yo-yo",
}


def title(name):
    return TITLES.get(name, name[:1].upper() + name[1:])

"""What the picture tool makes: the built-in pages and the demo store's pictures.

Every picture is one emoji of the Noto Color Emoji font, named by a short word.
A page lists its pictures in index order; its index ranges are those of the
game's built-in table, and every index of a range gets a picture.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Page:
    name: str
    ranges: tuple          # inclusive (first, last) index ranges, in order
    sizes: tuple           # picture sides, used in turn along the page
    challenge: bool        # every picture of the page is a challenge
    pictures: tuple        # (name, emoji) in index order

    def indices(self):
        return [i for first, last in self.ranges for i in range(first, last + 1)]


@dataclass(frozen=True)
class StoreEntry:
    name: str
    emoji: str
    category: str          # page code of the catalogue
    size: int
    challenge: bool = False
    time: int = 0          # challenge time limit in seconds, 0 = the game's default
    url: str = ""          # a link tile opens this address instead of a picture


BUILT_IN_PAGES = (
    Page("popular", ((0, 47), (213, 239)), (32, 40, 48, 56, 64, 40), False, (
        ("rabbit", "🐰"), ("fox", "🦊"), ("unicorn", "🦄"), ("owl", "🦉"), ("frog", "🐸"),
        ("penguin", "🐧"), ("turtle", "🐢"), ("octopus", "🐙"), ("dolphin", "🐬"), ("whale", "🐳"),
        ("butterfly", "🦋"), ("ladybug", "🐞"), ("bee", "🐝"), ("snail", "🐌"), ("parrot", "🦜"),
        ("flamingo", "🦩"), ("chick", "🐥"), ("dragon", "🐲"), ("crab", "🦀"), ("fish", "🐠"),
        ("hamster", "🐹"), ("cat", "🐱"), ("dog", "🐶"), ("lion", "🦁"), ("tiger", "🐯"),
        ("bear", "🐻"), ("koala", "🐨"), ("panda", "🐼"), ("monkey", "🐵"), ("pig", "🐷"),
        ("rocket", "🚀"), ("rainbow", "🌈"), ("crown", "👑"), ("guitar", "🎸"), ("balloon", "🎈"),
        ("icecream", "🍦"), ("cupcake", "🧁"), ("donut", "🍩"), ("watermelon", "🍉"), ("cherries", "🍒"),
        ("strawberry", "🍓"), ("avocado", "🥑"), ("car", "🚗"), ("bus", "🚌"), ("firetruck", "🚒"),
        ("house", "🏠"), ("sailboat", "⛵"), ("teapot", "🫖"),
        ("camera", "📷"), ("headphones", "🎧"), ("gamepad", "🎮"), ("palette", "🎨"), ("books", "📚"),
        ("pencil", "✏"), ("bicycle", "🚲"), ("kite", "🪁"), ("umbrella", "☔"), ("sunglasses", "🕶"),
        ("dress", "👗"), ("sneaker", "👟"), ("handbag", "👜"), ("lipstick", "💄"), ("ring", "💍"),
        ("cake", "🎂"), ("popcorn", "🍿"), ("coffee", "☕"), ("hedgehog", "🦔"), ("sloth", "🦥"),
        ("otter", "🦦"), ("peacock", "🦚"), ("bouquet", "💐"), ("plant", "🪴"), ("teddy", "🧸"),
        ("drum", "🥁"), ("trumpet", "🎺"),
    )),
    Page("new", ((48, 60), (188, 212)), (32, 40, 48, 64), False, (
        ("violin", "🎻"), ("piano", "🎹"), ("saxophone", "🎷"), ("microphone", "🎤"), ("joystick", "🕹"),
        ("dice", "🎲"), ("puzzle", "🧩"), ("yarn", "🧶"), ("thread", "🧵"), ("scissors", "✂"),
        ("paintbrush", "🖌"), ("crayon", "🖍"), ("magnet", "🧲"),
        ("telescope", "🔭"), ("microscope", "🔬"), ("lightbulb", "💡"), ("key", "🔑"), ("padlock", "🔒"),
        ("hammer", "🔨"), ("wrench", "🔧"), ("toolbox", "🧰"), ("basket", "🧺"), ("soap", "🧼"),
        ("sponge", "🧽"), ("bucket", "🪣"), ("watch", "⌚"), ("alarm", "⏰"), ("radio", "📻"),
        ("television", "📺"), ("phone", "📱"), ("laptop", "💻"), ("floppy", "💾"), ("disc", "💿"),
        ("postbox", "📮"), ("backpack", "🎒"), ("glasses", "👓"), ("tophat", "🎩"), ("cap", "🧢"),
    )),
    Page("nature", ((61, 77),), (32, 40, 48, 56, 64), False, (
        ("sunflower", "🌻"), ("tulip", "🌷"), ("rose", "🌹"), ("hibiscus", "🌺"), ("blossom", "🌸"),
        ("cactus", "🌵"), ("palm", "🌴"), ("fir", "🌲"), ("tree", "🌳"), ("maple", "🍁"),
        ("mushroom", "🍄"), ("mountain", "⛰"), ("wave", "🌊"), ("herb", "🌿"), ("seedling", "🌱"),
        ("lotus", "🪷"), ("hyacinth", "🪻"),
    )),
    Page("food", ((78, 83),), (32, 40, 48), False, (
        ("pizza", "🍕"), ("burger", "🍔"), ("fries", "🍟"), ("taco", "🌮"), ("sushi", "🍣"),
        ("ramen", "🍜"),
    )),
    Page("animals", ((84, 110),), (32, 40, 48, 56, 64), False, (
        ("elephant", "🐘"), ("giraffe", "🦒"), ("zebra", "🦓"), ("hippo", "🦛"), ("rhino", "🦏"),
        ("camel", "🐫"), ("kangaroo", "🦘"), ("raccoon", "🦝"), ("badger", "🦡"), ("beaver", "🦫"),
        ("bison", "🦬"), ("mammoth", "🦣"), ("squirrel", "🐿"), ("gorilla", "🦍"), ("orangutan", "🦧"),
        ("leopard", "🐆"), ("goat", "🐐"), ("sheep", "🐑"), ("rooster", "🐓"), ("duck", "🦆"),
        ("eagle", "🦅"), ("swan", "🦢"), ("seal", "🦭"), ("snake", "🐍"), ("lizard", "🦎"),
        ("crocodile", "🐊"), ("poodle", "🐩"),
    )),
    Page("world", ((111, 126),), (32, 40, 48, 56, 64), False, (
        ("earth", "🌍"), ("statue", "🗽"), ("tower", "🗼"), ("castle", "🏰"), ("moai", "🗿"),
        ("ferriswheel", "🎡"), ("carousel", "🎠"), ("ship", "🚢"), ("airplane", "✈"), ("volcano", "🌋"),
        ("island", "🏝"), ("desert", "🏜"), ("tent", "⛺"), ("fountain", "⛲"), ("compass", "🧭"),
        ("luggage", "🧳"),
    )),
    Page("halloween", ((127, 141),), (32, 40, 48, 56, 64), False, (
        ("pumpkin", "🎃"), ("ghost", "👻"), ("skull", "💀"), ("bat", "🦇"), ("spider", "🕷"),
        ("web", "🕸"), ("vampire", "🧛"), ("zombie", "🧟"), ("candy", "🍬"), ("broom", "🧹"),
        ("alien", "👽"), ("ogre", "👹"), ("coffin", "⚰"), ("crystal", "🔮"), ("candle", "🕯"),
    )),
    Page("easy", ((142, 156),), (16, 16, 20), False, (
        ("heart", "❤"), ("apple", "🍎"), ("sun", "☀"), ("moon", "🌙"), ("soccer", "⚽"),
        ("basketball", "🏀"), ("lemon", "🍋"), ("egg", "🥚"), ("drop", "💧"), ("fire", "🔥"),
        ("clover", "🍀"), ("tangerine", "🍊"), ("banana", "🍌"), ("cloud", "☁"), ("star", "⭐"),
    )),
    Page("newyear", ((157, 187),), (32, 40, 48, 56, 64), False, (
        ("christmas", "🎄"), ("santa", "🎅"), ("claus", "🤶"), ("snowman", "⛄"), ("snowflake", "❄"),
        ("gift", "🎁"), ("fireworks", "🎆"), ("sparkler", "🎇"), ("party", "🎉"), ("firecracker", "🧨"),
        ("bell", "🔔"), ("glow", "🌟"), ("champagne", "🍾"), ("toast", "🥂"), ("ribbon", "🎀"),
        ("sled", "🛷"), ("skis", "🎿"), ("gloves", "🧤"), ("scarf", "🧣"), ("coat", "🧥"),
        ("skate", "⛸"), ("socks", "🧦"), ("lantern", "🏮"), ("peak", "🏔"), ("hourglass", "⏳"),
        ("calendar", "📅"), ("kadomatsu", "🎍"), ("ice", "🧊"), ("cookie", "🍪"), ("loong", "🐉"),
        ("angel", "👼"),
    )),
    Page("bonus", ((240, 256),), (64, 80, 100, 64, 72), False, (
        ("mermaid", "🧜"), ("fairy", "🧚"), ("genie", "🧞"), ("trophy", "🏆"), ("medal", "🏅"),
        ("ufo", "🛸"), ("robot", "🤖"), ("jellyfish", "🪼"), ("wand", "🪄"), ("gem", "💎"),
        ("planet", "🪐"), ("pagoda", "🏯"), ("shell", "🐚"), ("coral", "🪸"), ("feather", "🪶"),
        ("windsock", "🎏"), ("cocktail", "🍹"),
    )),
    Page("challenge", ((257, 263),), (24, 28, 32, 32, 40, 40, 48), True, (
        ("tractor", "🚜"), ("helicopter", "🚁"), ("ambulance", "🚑"), ("police", "🚓"),
        ("racecar", "🏎"), ("motorcycle", "🏍"), ("scooter", "🛵"),
    )),
)

STORE_SIZES = (24, 32, 40, 48, 56, 64)
_LINK = "https://example.com/tessera/more"

# The demo catalogue, in the order its entries are added.
STORE_ENTRIES = (
    StoreEntry("llama", "🦙", "pop", 40), StoreEntry("lobster", "🦞", "pop", 48),
    StoreEntry("squid", "🦑", "pop", 40), StoreEntry("shrimp", "🦐", "pop", 32),
    StoreEntry("yoyo", "🪀", "pop", 32),
    StoreEntry("pear", "🍐", "ez", 16), StoreEntry("peach", "🍑", "ez", 16),
    StoreEntry("grapes", "🍇", "ez", 20), StoreEntry("kiwi", "🥝", "ez", 16),
    StoreEntry("melon", "🍈", "ez", 20),
    StoreEntry("temple", "🛕", "wol", 48), StoreEntry("mosque", "🕌", "wol", 48),
    StoreEntry("worldmap", "🗺", "wol", 40), StoreEntry("bridge", "🌉", "wol", 56),
    StoreEntry("stadium", "🏟", "wol", 48),
    StoreEntry("pineapple", "🍍", "f", 40), StoreEntry("coconut", "🥥", "f", 32),
    StoreEntry("broccoli", "🥦", "f", 32), StoreEntry("carrot", "🥕", "f", 32),
    StoreEntry("corn", "🌽", "f", 40), StoreEntry("croissant", "🥐", "f", 40),
    StoreEntry("pancakes", "🥞", "f", 48), StoreEntry("cheese", "🧀", "f", 32),
    StoreEntry("turkey", "🦃", "a", 48), StoreEntry("dodo", "🦤", "a", 40),
    StoreEntry("boar", "🐗", "a", 40), StoreEntry("ram", "🐏", "a", 48),
    StoreEntry("moose", "🫎", "a", 56), StoreEntry("donkey", "🫏", "a", 48),
    StoreEntry("shamrock", "☘", "nat", 32), StoreEntry("autumn", "🍂", "nat", 40),
    StoreEntry("tornado", "🌪", "nat", 40), StoreEntry("nest", "🪺", "nat", 48),
    StoreEntry("wizard", "🧙", "hw", 48), StoreEntry("goblin", "👺", "hw", 40),
    StoreEntry("grave", "🪦", "hw", 40), StoreEntry("chocolate", "🍫", "hw", 32),
    StoreEntry("tea", "🍵", "ny", 40), StoreEntry("envelope", "🧧", "ny", 32),
    StoreEntry("bamboo", "🎋", "ny", 48), StoreEntry("hockey", "🏒", "ny", 40),
    StoreEntry("mirror", "🪞", "new", 40), StoreEntry("pinata", "🪅", "new", 48),
    StoreEntry("boomerang", "🪃", "", 32), StoreEntry("dolls", "🪆", "", 48),
    StoreEntry("cart", "🛒", "new", 40, url=_LINK),
    StoreEntry("megaphone", "📣", "pop", 40, url=_LINK),
    StoreEntry("taxi", "🚕", "cha", 32, challenge=True, time=90),
    StoreEntry("truck", "🚚", "cha", 40, challenge=True),
    StoreEntry("tram", "🚋", "cha", 40, challenge=True, time=150),
    StoreEntry("canoe", "🛶", "cha", 32, challenge=True),
)

# The store's "not square" fault serves this picture at this width and height.
NOT_SQUARE = ("kiwi", 48, 32)

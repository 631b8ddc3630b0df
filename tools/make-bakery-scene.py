#!/usr/bin/env python3
"""Writes the game's scene, assets/scenes/bakery.json: the bakery on the
ground floor, the upper café up the stairs, every purchase chain with its
zones and prices, the helpers and their routes, and the tutorial's 29 steps.

Everything stands under "Bakery", turned by 130 degrees so that its local
axes are the screen's (local +x screen right, local +z screen up); the
positions below are local. Prices, timers and coins are in the tables near
the top, so that a balancing pass edits numbers, not layout. Edit and run it
again:

    python3 tools/make-bakery-scene.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import Scene, label, mesh  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
YAW = 130.0  # [degrees] the bakery's turn: its local axes are the screen's

# ---- Balance: prices [coins], timers [s], the tutorial's coins --------------------------------------------------
PRICES = {
    "tables": [10, 12, 18, 22, 215],
    "reception": [5],
    "workArea": [8, 18, 25, 30, 25],  # baguette, bun, croissant, eclair, cake lines
    "coffee": [10],
    # baker, cashier, waiter, porter, then the later staff (STAFF below), dearer as the income they bring grows.
    # The cashier shows with the baker, during the tutorial: dearer than any step's coins, it waits for the bonus.
    "hire": [20, 35, 10, 10, 15, 20, 20, 30, 50, 60, 100, 120, 150, 190, 200, 190, 195, 190, 215, 230, 260, 250],
    "stairs": [20],
    "interior": [15, 20],  # walls, floor
    # a second flour pallet, a second sugar pallet, then the upper café's second butter, eggs and milk pallets (late)
    "productLines": [210, 220, 230, 250, 245],
}
STYLE_PRICES = [0, 15, 30]  # the style variants of each interior stage
MACHINES = {  # production timer [s], products per input
    "mixer": (2.0, 2), "coffeeMachine": (2.0, 5), "bunMachine": (2.5, 2),
    "croissantMachine": (2.5, 3), "eclairMachine": (3.0, 3), "cakeMachine": (3.5, 2),
}
SPAWN = {  # seconds between two customers of a line
    "baguette": 4.0, "coffee": 5.0, "bun": 5.0, "croissant": 6.0, "eclair": 6.5, "cake": 7.0,
}
CASHIER_SECONDS = 1.2  # to serve one customer
# The staff hired after the porter, in hiring order: id, caption, helper type, route, where it starts and where its
# zone lies (local x, z). Each keeps one line going that the player would otherwise keep going alone, so that income
# grows with every hire: a supplier brings a line's raw goods to its machine, a server its products to the counter.
# One line each: a helper's back holds one item, and one picked up on the way to another line's stop blocks it.
# A helper waits at a stop only once it stands within reach of its middle, so two that share a stop can push each
# other off it for good: a line's second and third servers have stops of their own beside the first's ("…StopR",
# "…StopL": STOPS below, inside the place's trigger).
# The upper café's lines come first, then their second servers (late in the game their shelves stand full and their
# counters empty: a server's trip is what limits a line), the ground floor's helpers, and the third servers last:
# their goods sell dearest, so the income grows fastest that way.
# A step is used once the work area's level is above its first number: the bun line is the work area's second
# purchase, the croissant line its third, the eclair line its fourth, the cake line its fifth.
UP = 23.0  # [units] local z where the upper café begins
STAFF = [
    ("croissantSupplier", "Hire a supplier", "Porter", [(0, "croissantRaw", "croissantHub")], (-6.0, UP + 10.8), (-6.0, UP + 9.6)),
    ("croissantServer", "Hire a server", "Porter", [(0, "croissantShelf", "croissantCounter")], (0.0, UP + 10.8), (0.0, UP + 9.6)),
    ("eclairSupplier", "Hire a supplier", "Porter", [(0, "eclairRaw", "eclairHub")], (2.8, UP + 10.8), (2.8, UP + 9.6)),
    ("eclairServer", "Hire a server", "Porter", [(0, "eclairShelf", "eclairCounter")], (8.8, UP + 10.8), (8.8, UP + 9.6)),
    ("cakeSupplier", "Hire a supplier", "Porter", [(0, "cakeRaw", "cakeHub")], (11.6, UP + 10.8), (11.6, UP + 9.6)),
    ("cakeServer", "Hire a server", "Porter", [(0, "cakeShelf", "cakeCounter")], (17.6, UP + 10.8), (17.6, UP + 9.6)),
    ("croissantServer2", "Hire a server", "Porter", [(0, "croissantShelfStopR", "croissantCounterStopR")], (-0.8, UP + 6.4), (-0.8, UP + 5.2)),
    ("eclairServer2", "Hire a server", "Porter", [(0, "eclairShelfStopR", "eclairCounterStopR")], (8.8, UP + 6.4), (8.8, UP + 5.2)),
    ("cakeServer2", "Hire a server", "Porter", [(0, "cakeShelfStopR", "cakeCounterStopR")], (17.6, UP + 6.4), (17.6, UP + 5.2)),
    ("coffeeSupplier", "Hire a supplier", "Porter", [(0, "coffeeSacks", "coffeeHub")], (1.5, 5.8), (1.5, 4.5)),
    ("bunSupplier", "Hire a supplier", "Porter", [(0, "sugar", "bunHub")], (11.0, 9.6), (12.8, 1.2)),
    ("bunBaker", "Hire a bun baker", "Cooker", [(0, "bunTrays", "bunOven", "bunCounter"), (0, "bunRack", "bunCounter", "bunCounter")],
     (-13.0, -1.5), (-13.0, -3.0)),
    ("coffeeServer", "Hire a server", "Porter", [(0, "coffeeShelfStopR", "coffeeCounterStopR")], (3.5, 3.0), (3.5, 1.8)),
    ("croissantServer3", "Hire a server", "Porter", [(0, "croissantShelfStopL", "croissantCounterStopL")],
     (-7.0, UP + 8.0), (-7.0, UP + 6.8)),
    ("eclairServer3", "Hire a server", "Porter", [(0, "eclairShelfStopL", "eclairCounterStopL")], (4.3, UP + 7.0), (4.3, UP + 5.8)),
    ("cakeServer3", "Hire a server", "Porter", [(0, "cakeShelfStopL", "cakeCounterStopL")], (11.6, UP + 6.4), (11.6, UP + 5.2)),
    ("bunServer", "Hire a server", "Porter", [(0, "bunRackStopL", "bunCounterStopL")], (5.5, 1.2), (5.5, 0.0)),
    ("coffeeServer2", "Hire a server", "Porter", [(0, "coffeeShelfStopL", "coffeeCounterStopL")], (-5.0, 2.0), (-5.0, 0.8)),
]
STOPS = {"Counter": {"R": [0.9, 0, 0.8], "L": [-0.9, 0, 0.8]},  # behind the counter, inside its trigger
         "": {"R": [0.85, 0, 0], "L": [-0.85, 0, 0]}}  # beside a shelf's middle, inside its trigger
TUTORIAL_COINS = [(1, 4, (-1.5, -4.2)), (2, 3, (1.5, -4.2)), (3, 3, (3.5, -5.2))]  # id, coins, where

s = Scene()
obj = s.obj
TRIGGERS = []  # (id, local x, local z, radius, floor) of every station's trigger, for the spacing check


def trigger(id, pos, radius, offset=0.0, kind="station"):
    TRIGGERS.append((id, pos[0], pos[2] + offset, radius, kind))


def turn(p):
    """A local point of the bakery in world coordinates."""
    a = math.radians(YAW)
    x, y, z = p
    return [round(x * math.cos(a) + z * math.sin(a), 4), y, round(-x * math.sin(a) + z * math.cos(a), 4)]


def at(x, z, y=0.0):
    return [x, y, z]


# ---- Services -----------------------------------------------------------------------------------------------------
KINDS = [("FlourSack", "flour-sack", "Flour"), ("CoffeeSack", "coffee-sack", "Coffee beans"), ("Dough", "dough", "Dough"),
         ("SugarSack", "sugar-sack", "Sugar"), ("Eggs", "eggs", "Eggs"), ("Butter", "butter", "Butter"),
         ("Milk", "milk", "Milk"), ("TrayBaguette", "tray-baguette", "Baguette tray"),
         ("TrayBun", "tray-bun", "Bun tray"), ("Baguette", "baguette", "Baguette"), ("Bun", "bun", "Bun"),
         ("Croissant", "croissant", "Croissant"), ("Eclair", "eclair", "Eclair"), ("Cake", "cake", "Cake"),
         ("Coffee", "coffee", "Coffee"), ("Trash", "trash", "Trash")]

s.comment("Services: the scene container and the single managers under it")
obj("services", "SceneServices", [{"type": "SceneComponentContainer"}])
obj("wallet", "Wallet", [{"type": "Wallet", "_moneyDisplayText": "moneyLabel"}], parent="services")
obj("playerData", "PlayerData", [{"type": "PlayerData"}], parent="services")
obj("playerMediator", "PlayerMediator", [{"type": "PlayerMediator", "playerTransform": "player"}], parent="services")
# The back key (Escape, a gamepad's B): closes the newest popup or panel, and quits only when none is open.
obj("gameManager", "GameManager", [{"type": "GameManager", "mainCamera": "camera"}], parent="services")
obj("catalogue", "ResourceDatabase", [{"type": "ResourceDatabase", "productItems": [
    {"resourceType": k, "ObjectPrefab": "../templates/%s.json" % f, "productTypeName": n, "productTypeSprite": f}
    for k, f, n in KINDS]}], parent="services")
s.feedback_services("services")
# How carefully customers and helpers steer round each other. "medium" (two refinements of the library's five) halves the
# late-game crowd's cost; the queues still form and no more agents stick than with "high": bench/bench_bakery (its stuck and
# trips_per_min) and the e2e tests say so.
obj("navigation", "Navigation", [{"type": "NavigationSettings", "avoidanceQuality": "medium"}])
obj("customerManager", "CustomerManager", [{"type": "CustomerManager", "customerPrefabs": [
    "../templates/customer-a.json", "../templates/customer-b.json", "../templates/customer-c.json"]}], parent="services")
obj("cashierQueue", "CashierQueue", [{"type": "ReceptionCustomerLine", "tableNotReadyLabel": "noTableSign",
    "queuePoints": ["cq%d" % i for i in range(9)]}], parent="services")
obj("cashier", "Cashier", [{"type": "ReceptionManager", "canvasProgress": "cashierProgress", "progressImage": "cashierProgress",
    "timeServeClient": CASHIER_SECONDS, "coinReward": "coinPile"}], parent="services")
obj("worldCanvasManager", "CanvasWorldManager", [{"type": "CanvasWorldManager", "canvasWorldTransform": "worldCanvas",
    "customerProgressViewPrefab": "../templates/customer-progress.json"}], parent="services")
obj("worldCanvas", "WorldCanvas")
obj("floors", "FloorSwitcherManager", [{"type": "FloorSwitcherManager", "loadingScreen": "loadingScreen", "floorContainers": [
    {"spawnPoint": "groundSpawn", "disableObjects": ["upstairsSign"], "showObjects": ["groundSign"], "ground": "floor"},
    {"spawnPoint": "upstairsSpawn", "disableObjects": ["groundSign"], "showObjects": ["upstairsSign"], "ground": "upstairsFloor"}]}],
    parent="services")


def defn(zone, price, show, hide=(), camera=None):
    d = {"buyPlace": zone, "price": price, "showObjects": list(show), "objectToDestroy": [zone] + list(hide)}
    if camera:
        d["cameraTarget"] = camera
    return d


# What each purchase shows. A zone the tutorial asks for is switched on by its
# step (TUTORIAL below), never by an earlier purchase: bought out of order, it
# would leave the tutorial waiting for a purchase that is already made.
P = PRICES
s.comment("The purchase chains, in buying order")
obj("tablesChain", "TablesManager", [{"type": "TablesManager", "tables": ["table%d" % n for n in range(1, 6)], "stationDefinition": [
    defn("tableZone1", P["tables"][0], ["table1"]),
    defn("tableZone2", P["tables"][1], ["table2", "bunZone"]),
    defn("tableZone3", P["tables"][2], ["table3"]),
    defn("tableZone4", P["tables"][3], ["table4", "tableZone5"]),
    defn("tableZone5", P["tables"][4], ["table5"])]}], parent="services")
obj("receptionChain", "ReceptionBuyable", [{"type": "ReceptionBuyable", "stationDefinition": [
    defn("receptionZone", P["reception"][0], ["cashDesk"])]}], parent="services")
obj("workArea", "WorkAreaManager", [{"type": "WorkAreaManager", "stationDefinition": [
    defn("baguetteZone", P["workArea"][0], ["breadLine"], camera="mixer"),
    defn("bunZone", P["workArea"][1], ["bunLine", "productLineZone1"], camera="bunMachine"),
    defn("croissantZone", P["workArea"][2], ["croissantLine"], camera="croissantMachine"),
    defn("eclairZone", P["workArea"][3], ["eclairLine"], camera="eclairMachine"),
    defn("cakeZone", P["workArea"][4], ["cakeLine"], camera="cakeMachine")]}], parent="services")
obj("coffeeChain", "CoffeeManager", [{"type": "CoffeeManager", "stationDefinition": [
    defn("coffeeZone", P["coffee"][0], ["coffeeCorner"])]}], parent="services")
obj("hiring", "HRManager", [{"type": "HRManager", "stationDefinition": [
    defn("hireZone1", P["hire"][0], ["baker", "hireZone2"]),
    defn("hireZone2", P["hire"][1], ["cashierClerk", "hireZone3"]),
    defn("hireZone3", P["hire"][2], ["waiter", "hireZone4"]),
    defn("hireZone4", P["hire"][3], ["porter", "hireZone5"])] + [
    defn("hireZone%d" % n, P["hire"][n - 1], [staff_id] + (["hireZone%d" % (n + 1)] if n - 4 < len(STAFF) else []))
    for n, (staff_id, *_) in enumerate(STAFF, start=5)]}], parent="services")
obj("stairsChain", "StairsManager", [{"type": "StairsManager", "stationDefinition": [
    defn("stairsZone", P["stairs"][0], ["stairs"], hide=["rope"])]}], parent="services")
obj("productLines", "ProductLinesManager", [{"type": "ProductLinesManager", "stationDefinition": [
    defn("productLineZone1", P["productLines"][0], ["flour2", "productLineZone2"]),
    defn("productLineZone2", P["productLines"][1], ["sugar2", "productLineZone3"]),
    defn("productLineZone3", P["productLines"][2], ["croissantRaw2", "productLineZone4"]),
    defn("productLineZone4", P["productLines"][3], ["eclairRaw2", "productLineZone5"]),
    defn("productLineZone5", P["productLines"][4], ["cakeRaw2"])]}], parent="services")
walls = [("wall-cream", "wallCream"), ("wall-mint", "wallMint"), ("wall-rose", "wallRose")]
floorsv = [("floor-oak", "floorOak"), ("floor-slate", "floorSlate"), ("floor-cherry", "floorCherry")]
obj("interior", "InteriorManager", [{"type": "InteriorManager", "popupAnimator": "stylePopup",
    "interiorPopupUIItems": [{"variantIcon": "styleIcon%d" % i, "priceText": "stylePrice%d" % i} for i in range(3)],
    "interiorItems": [
        {"showAfterBuy": ["interiorZone2"], "showObjects": [
            {"spriteIcon": sp, "price": STYLE_PRICES[i], "variantObjects": [o]} for i, (sp, o) in enumerate(walls)]},
        {"showAfterBuy": [], "showObjects": [
            {"spriteIcon": sp, "price": STYLE_PRICES[i], "variantObjects": [o]} for i, (sp, o) in enumerate(floorsv)]}],
    "stationDefinition": [
        defn("interiorZone1", P["interior"][0], ["upstairsFurniture"]),
        defn("interiorZone2", P["interior"][1], ["upstairsPlants"])]}], parent="services")

# ---- The tutorial -------------------------------------------------------------------------------------------------
# step name, text, target, coins, objects switched on. A step that needs a
# tap names the button's caption; a step that needs a second place names
# that place's sign. A step's coins pay its purchase: a player who only
# follows the lines (or comes back to a saved step with nothing learnt)
# never has to earn them first.
TUTORIAL = [
    ("BuyTable", "Welcome! Pick up the coins, then stand on the price to buy a table", "tableZone1", 0, ["tableZone1"]),
    ("BuyReception", "Now buy the cash desk", "receptionZone", 5, ["receptionZone"]),
    ("BuyRMBaguette", "Buy the baguette line", "baguetteZone", 8, ["baguetteZone"]),
    ("TakeFlour", "Take flour from the pallet", "flour", 0, []),
    ("BackToMixer", "Bring the flour to the mixer", "mixerHub", 0, []),
    ("StartWorkTable", "Take the dough and knead it at the work table", "doughShelf", 0, []),
    ("TakeTray", "Take the baguette tray", "trayShelf", 0, []),
    ("GoToOven", "Put the tray into the oven", "oven", 0, []),
    ("TakeBakedTray", "Take the baguettes out of the oven", "ovenRackA", 0, []),
    ("GoToStand", "Bring the baguettes to the baguette stand", "baguetteCounterSpot", 0, []),
    ("ToCash", "Guests pay at the cash desk: stand behind it", "receptionPlace", 0, []),
    ("BuyCoffeeMachine", "Pick up your coins and buy the coffee machine", "coffeeZone", 10, ["coffeeZone"]),
    ("TakeCoffee", "Take coffee beans from the sacks", "coffeeSacks", 0, []),
    ("BackToCoffeeMachine", "Bring the beans to the coffee machine", "coffeeHub", 0, []),
    ("ToCash_1", "Take the hot coffee to the coffee counter, then serve at the cash desk", "coffeeShelf", 0, []),
    ("ClearTable", "A guest left trash: clear the table", "table1Spot", 0, []),
    ("ToTrash", "Throw the trash into the bin", "trashBin", 0, []),
    ("BuyTable_1", "Buy a second table", "tableZone2", 12, ["tableZone2"]),
    ("BuyRMBun", "Buy the bun line", "bunZone", 18, []),
    ("HireFather", "Hire a baker to help you", "hireZone1", 20, ["hireZone1"]),
    ("BuyStairs", "Buy the stairs to the upper café", "stairsZone", 20, ["stairsZone"]),
    ("ChooseWalls", "Go upstairs, buy the walls and tap Buy on a style", "interiorZone1", 15, ["interiorZone1"]),
    ("ChooseFloor", "Now buy the floor and tap Buy on a style you like", "interiorZone2", 20, []),
    ("BuyRMCroissant", "Buy the croissant line", "croissantZone", 25, ["croissantZone"]),
    ("BuyTable_2", "Buy a table for the upper café", "tableZone3", 18, ["tableZone3"]),
    ("BuyRMEcler", "Buy the eclair line", "eclairZone", 30, ["eclairZone"]),
    ("BuyTable_3", "Buy another table upstairs", "tableZone4", 22, ["tableZone4"]),
    ("BuyRMCake", "Well done, the bakery is yours! Hire a cashier and a waiter with your bonus", None, 120, ["cakeZone"]),
    ("BuyTable_4", "Buy another table", "tableZone5", 0, []),
]
steps = []
for name, text, target, coins, enable in TUTORIAL:
    step = {"stepID": name, "text": text}
    if target:
        step["target"] = target
    else:
        step["dontMoveCamera"] = True
    if coins:  # coins laid out beside the target, remembered once picked (see lay_step_coins)
        enable = enable + ["stepCoins%d" % len(steps)]
    if enable:
        step["enableObjects"] = enable
    steps.append(step)
# The show-me button works from the first step; the last one puts the marker,
# the compass and the button away. The bin is never switched off: it is the
# way out for goods nobody takes, in every step.
steps[0]["enableButtons"] = ["showTarget"]
steps[27]["disableObjects"] = ["marker", "compassPointer", "showTarget"]
steps[27]["disableButtons"] = ["showTarget"]
# What a step needs in hand, and what it waits for: after a restart the stack
# and the tables' trash are gone while the step stays, so the line asks for
# them first (the steps themselves do not change).
STEP_NUMBER = {name: i for i, (name, *_rest) in enumerate(TUTORIAL)}
NEEDS = [
    ("BackToMixer", "FlourSack", "Take flour from the pallet first", "flour"),
    ("GoToOven", "TrayBaguette", "Take a baguette tray from the shelf first", "trayShelf"),
    ("GoToStand", "Baguette", "Take the baguettes out of the oven first", "ovenRackA"),
    ("BackToCoffeeMachine", "CoffeeSack", "Take coffee beans from the sacks first", "coffeeSacks"),
    ("ToTrash", "Trash", "Clear a table's trash first", "table1Spot"),
]
TABLES = ["table%d" % n for n in range(1, 6)]
# What a waiting step says: a guest pays only with goods from a counter, and only a guest with coffee sits down, so
# while nobody is there the line sends the player for them: the first of the line's ways whose goods are on the way
# (carried, or on the place they start from), nearest the guest first; the last one starts the line (after a restart
# the counters and the hands are empty, and the shelves hold what they held). A guest with coffee pays at the cash
# desk before it sits down, and nobody serves the desk until a cashier is hired: while one queues there, the line
# sends the player behind the desk. A way: text, where it points, the place it starts from, the goods it carries on.
BREAD_LINE = [
    ("Bring the baguettes to the baguette stand for the guests", "baguetteCounterSpot", None, ["Baguette"])] + [
    ("Take the baguettes out of the oven to the baguette stand for the guests", rack, rack, [])
    for rack in ("ovenRackA", "ovenRackB")] + [
    ("Put the tray into the oven, then the baguettes to the baguette stand for the guests", "oven", None, ["TrayBaguette"]),
    ("Take a tray to the oven, then the baguettes to the baguette stand for the guests", "trayShelf", "trayShelf", []),
    ("Knead the dough at the work table: it makes the baguette trays", "workTable", "workTable", ["Dough"]),
    ("Take the dough and knead it at the work table: it makes the baguette trays", "doughShelf", "doughShelf", []),
    ("Bring the flour to the mixer: it makes the dough", "mixerHub", None, ["FlourSack"]),
    ("Take flour from the pallet to the mixer: it makes the dough", "flour", None, [])]
def coffee_line(then):
    return [("Take the hot coffee to the coffee counter" + then, "coffeeCounterSpot", None, ["Coffee"]),
            ("Take hot coffee to the coffee counter" + then, "coffeeShelf", "coffeeShelf", []),
            ("Bring the beans to the coffee machine: it makes hot coffee", "coffeeHub", None, ["CoffeeSack"]),
            ("Take coffee beans from the sacks to the coffee machine: it makes hot coffee", "coffeeSacks", None, [])]


PAY = ("A guest waits to pay: stand behind the cash desk", "receptionPlace")
WAITS = [("ToCash", "", BREAD_LINE, [], ["baguetteCounter"], None),
         ("ToCash_1", "", coffee_line(", then serve at the cash desk"), [], ["coffeeCounter"], PAY)] + [
    (step, "Wait for a guest to finish eating", coffee_line(": a guest with coffee sits at the table"), TABLES,
     ["coffeeCounter"], PAY) for step in ("ClearTable", "ToTrash")]
obj("tutorial", "TutorialManager", [{"type": "TutorialManager", "canvasTarget": "marker", "tutorialText": "tutorialText",
    "tutorialSteps": steps},
    {"type": "TutorialGuide", "playerBag": "player",
     "needs": [{"step": n, "item": item, "text": text, "source": src} for n, item, text, src in NEEDS],
     "waits": [dict({"step": n, "text": text, "tables": tables, "counters": counters, "cashierLine": "cashierQueue",
                     "serve": [dict({"text": t, "target": at, "carried": carried}, **({"from": src} if src else {}))
                               for t, at, src, carried in serve]},
                    **({"payText": pay[0], "payTarget": pay[1]} if pay else {}))
               for n, text, serve, tables, counters, pay in WAITS]}], parent="services")
assert all(n in STEP_NUMBER for n, *_ in NEEDS + WAITS)

s.comment("Sound and effects")
obj("audioMixer", "AudioMixer", [{"type": "AudioMixer", "exposedMasterVolume": "MasterVolume"}])
for i in range(4):
    obj("sound%d" % i, "SoundSource%d" % i, [{"type": "AudioSource"}])
obj("music", "MusicSource", [{"type": "AudioSource", "clip": "../audio/theme.json", "loop": True, "playOnAwake": True, "volume": 0.5}])
obj("buyFx", "BuyEffect", [{"type": "ParticleEffect", "duration": 0.8}])
obj("moneyFx", "MoneyEffect", [{"type": "ParticleEffect", "duration": 0.6}])

# ---- The player and the camera --------------------------------------------------------------------------------------
START = at(0, -3.2)
player_world = turn(START)
OFFSET = [-9.5, 12.4, 8]
s.comment("Camera, light, joystick")
obj("camera", "Camera", [{"type": "Camera", "fieldOfView": 50, "near": 0.3, "far": 150, "backgroundColor": "#5d7d8f"},
    {"type": "CameraScript", "targetObject": "player", "offset": OFFSET, "damping": 4}],
    pos=[player_world[0] + OFFSET[0], OFFSET[1], player_world[2] + OFFSET[2]], rot=[45, 130.16, 0])
obj("sun", "Sun", [{"type": "DirectionalLight", "color": [1, 0.97, 0.92], "intensity": 0.6, "ambient": [0.42, 0.42, 0.44]}], rot=[50, 150, 0])
obj("joystick", "Joystick", [{"type": "Joystick"}])

s.comment("Screen: money, the tutorial's line, the floor's name, buttons, warnings")
obj("moneyIcon", "MoneyIcon", [{"type": "Image", "sprite": "coin-circle", "color": "#ffd23f", "anchor": [0.455, 0.07], "size": [44, 44]}])
obj("moneyLabel", "MoneyLabel", [{"type": "TextLabel", "text": "0", "fontSize": 48, "anchor": [0.52, 0.07], "color": "#ffe27a"}])
obj("coinBurst", "CoinBurst", [{"type": "Image", "anchor": [0.45, 0.5], "size": [1, 1], "color": [1, 1, 1, 0]}])
obj("tutorialBanner", "TutorialBanner", [{"type": "Image", "sprite": "panel", "anchor": [0.5, 0.17], "size": [900, 64], "color": [0, 0, 0, 0.5]}])
obj("tutorialText", "TutorialText", [{"type": "TextLabel", "text": "", "fontSize": 30, "anchor": [0.5, 0.17]}])
obj("showTarget", "ShowTarget", [{"type": "Button", "anchor": [0.5, 0.245], "size": [150, 40], "color": "#3a6ea5",
    "onClick": [{"target": "tutorial", "method": "ButtonCameraTarget"}]},
    {"type": "TextLabel", "text": "Show me", "fontSize": 22}])
obj("groundSign", "GroundFloorSign", [{"type": "TextLabel", "text": "Ground floor", "fontSize": 24, "anchor": [0.1, 0.07]}])
obj("upstairsSign", "FirstFloorSign", [{"type": "TextLabel", "text": "Upper café", "fontSize": 24, "anchor": [0.1, 0.07]}], active=False)
obj("settingsButton", "SettingsButton", [{"type": "Button", "anchor": [0.92, 0.07], "size": [160, 50], "color": "#55606e",
    "onClick": [{"target": "settingsPanel", "method": "ShowPopup"}]}, {"type": "TextLabel", "text": "Settings", "fontSize": 26}])
obj("noMoney", "NoMoneyLabel", [{"type": "Animator"}, {"type": "TriggerShowAnimation", "content": "noMoneyText", "trigger": "in",
    "hideTrigger": "out", "duration": 1.5}])
obj("noMoneyText", "NoMoneyText", [{"type": "TextLabel", "text": "Not enough coins", "fontSize": 34, "anchor": [0.5, 0.3], "color": "#ff5a4f"}],
    parent="noMoney")
obj("hintText", "HintText", [{"type": "TextLabel", "text": "", "fontSize": 26, "anchor": [0.5, 0.36], "color": "#ffd166"}],
    active=False)
obj("controlsHint", "ControlsHint", [{"type": "TextLabel",
    "text": "WASD, arrows, a drag or a gamepad to walk   Stand on a price to buy   M +50 coins   F11 full screen",
    "fontSize": 16, "anchor": [0.5, 0.965], "color": [1, 1, 1, 0.75]}])

s.comment("The settings panel: hidden until its animator's \"show\" is on")
obj("settingsPanel", "SettingsPanel", [{"type": "Animator"}, {"type": "ShowHideAnimation", "content": "settingsContent", "closeOnBack": True},
    {"type": "SettingsUI", "audioMixer": "audioMixer", "musicSource": "music", "animator": "settingsPanel",
     "toggles": ["vibrationToggle", "musicToggle", "allSoundToggle", "smoothEdgesToggle"]},
    {"type": "NewGameButton", "caption": "newGame", "notice": "newGameNotice", "noticeText": "newGameNoticeText"}])
obj("settingsContent", "SettingsContent", parent="settingsPanel")
obj("settingsBackground", "SettingsBackground", [{"type": "Image", "sprite": "panel", "anchor": [0.5, 0.62], "size": [580, 450],
    "color": [0.1, 0.12, 0.16, 0.94]}], parent="settingsContent")
obj("settingsTitle", "SettingsTitle", [{"type": "TextLabel", "text": "Settings", "fontSize": 40, "anchor": [0.5, 0.355]}], parent="settingsContent")
for id, name, caption, y, method in (("vibrationToggle", "VibrationToggle", "Vibration", 0.45, "ToggleVibrations"),
                                     ("musicToggle", "MusicToggle", "Music", 0.54, "ToggleMusic"),
                                     ("allSoundToggle", "AllSoundToggle", "All sound", 0.63, "ToggleAllAudio"),
                                     ("smoothEdgesToggle", "SmoothEdgesToggle", "Smooth edges", 0.72, "ToggleSmoothEdges")):
    obj(id, name, [{"type": "Toggle", "anchor": [0.5, y], "size": [96, 48], "onValueChanged": [{"target": "settingsPanel", "method": method}]},
                   {"type": "TextLabel", "text": caption, "fontSize": 30}], parent="settingsContent")
obj("closeSettings", "CloseSettings", [{"type": "Button", "anchor": [0.5, 0.885], "size": [180, 52], "color": "#3a6ea5",
    "onClick": [{"target": "settingsPanel", "method": "ClosePopup"}]}, {"type": "TextLabel", "text": "Close", "fontSize": 28}],
    parent="settingsContent")
# Starting over asks twice: the first tap turns the caption into the question.
obj("newGame", "NewGame", [{"type": "Button", "anchor": [0.5, 0.805], "size": [400, 48], "color": "#8c3b3b",
    "onClick": [{"target": "settingsPanel", "method": "Press"}]}, {"type": "TextLabel", "text": "New game", "fontSize": 26}],
    parent="settingsContent")
s.comment("Where the old save went, shown for a while as a new game begins")
obj("newGameNotice", "NewGameNotice", [{"type": "Animator"},
    {"type": "TriggerShowAnimation", "content": "newGameNoticeContent", "trigger": "in", "duration": 10}])
obj("newGameNoticeContent", "NewGameNoticeContent", parent="newGameNotice")
obj("newGameNoticeBackground", "NewGameNoticeBackground", [{"type": "Image", "sprite": "panel", "anchor": [0.5, 0.34],
    "size": [1000, 76], "color": [0, 0, 0, 0.6]}], parent="newGameNoticeContent")
obj("newGameNoticeText", "NewGameNoticeText", [{"type": "TextLabel", "text": "", "fontSize": 22, "anchor": [0.5, 0.34],
    "color": "#ffe27a"}], parent="newGameNoticeContent")

s.comment("The style popup of the interior: hidden until its animator's \"show\" is on")
obj("stylePopup", "StylePopup", [{"type": "Animator"}, {"type": "ShowHideAnimation", "content": "stylePopupContent"}])
obj("stylePopupContent", "StylePopupContent", parent="stylePopup")
obj("styleBackground", "StyleBackground", [{"type": "Image", "sprite": "panel", "anchor": [0.5, 0.72], "size": [760, 300],
    "color": [0.1, 0.12, 0.16, 0.94]}], parent="stylePopupContent")
obj("styleTitle", "StyleTitle", [{"type": "TextLabel", "text": "Choose a style", "fontSize": 32, "anchor": [0.5, 0.555]}], parent="stylePopupContent")
for i, x in enumerate([0.3, 0.5, 0.7]):
    obj("styleIcon%d" % i, "StyleIcon%d" % i, [{"type": "Image", "sprite": "style", "anchor": [x, 0.635], "size": [110, 48],
        "color": ["#f3e5c8", "#a8d8c0", "#e8a5b0"][i]}], parent="stylePopupContent")
    obj("stylePrice%d" % i, "StylePrice%d" % i, [{"type": "TextLabel", "text": "Free", "fontSize": 26, "anchor": [x, 0.705], "color": "#ffe27a"}],
        parent="stylePopupContent")
    obj("previewStyle%d" % i, "PreviewStyle%d" % i, [{"type": "Button", "anchor": [x, 0.78], "size": [120, 40], "color": "#55606e",
        "onClick": [{"target": "interior", "method": "ChooseVariant", "argument": i}]},
        {"type": "TextLabel", "text": "Try", "fontSize": 22}], parent="stylePopupContent")
    obj("buyStyle%d" % i, "BuyStyle%d" % i, [{"type": "Button", "anchor": [x, 0.855], "size": [120, 40], "color": "#2e8b57",
        "onClick": [{"target": "interior", "method": "BuyButton", "argument": i}]},
        {"type": "TextLabel", "text": "Buy", "fontSize": 22}], parent="stylePopupContent")
obj("closeStylePopup", "CloseStylePopup", [{"type": "Button", "anchor": [0.75, 0.555], "size": [100, 34], "color": "#3a6ea5",
    "onClick": [{"target": "interior", "method": "ClosePopup"}]}, {"type": "TextLabel", "text": "Close", "fontSize": 20}],
    parent="stylePopupContent")

obj("bakery", "Bakery", rot=[0, YAW, 0])
B = "bakery"


def box(id, name, pos, scale, color, solid=True, walkable=False, parent=B, shadow=False, active=True):
    comps = []
    if walkable:
        comps.append({"type": "BoxCollider", "walkable": True})
    elif solid:
        comps.append({"type": "BoxCollider"})
    comps.append(mesh("Box", color, shadow))
    return obj(id, name, comps, pos=pos, scale=scale, parent=parent, active=active)


def sign(id, text, height=1.7, size=26, parent=None, color=None):
    obj(id + "Sign", "Sign", [label(text, size, color)], pos=[0, height, 0], parent=parent or id)


def pad(id, color):
    """The floor disc of id's trigger: TriggerPad sizes it to the trigger, so what shows is where standing counts."""
    obj(id + "Pad", "Pad", [mesh("Cylinder", color), {"type": "TriggerPad"}], parent=id)


def zone(id, name, pos, caption, active=False, color="#7fc97f", parent=B):
    """A purchase zone: its trigger, the price on it and what it buys."""
    obj(id, name, [{"type": "SphereCollider", "isTrigger": True, "radius": 1}, {"type": "Animator"},
                   {"type": "BuyPlace", "priceText": id + "Price"}], pos=pos, active=active, parent=parent)
    trigger(id, pos, 1.0, kind="zone")
    pad(id, color)
    obj(id + "Price", "Price", [label("", 40, "#ffe27a", role="Price")], pos=[0, 0.9, 0], parent=id)
    obj(id + "Caption", "Caption", [label(caption, 24, role="Caption")], pos=[0, 1.7, 0], parent=id)


save_ids = iter(range(1, 200))


def group(id, name, parent=B):
    """What one purchase shows, hidden until then (see fill_services_on_show)."""
    obj(id, name, parent=parent, active=False)


def place(id, name, pos, kind, text, parent, only_receive=False, radius=1.1, width=2, length=2, cell=None, color="#e9c46a",
          refill=None):
    """A storage place on the floor: a pallet that refills, a shelf a machine fills, or one that only takes."""
    wp = {"type": "WarehousePlace", "resourceType": kind, "saveId": next(save_ids), "onlyReceive": only_receive,
          "maxWidth": width, "maxLength": length, "resourceWarehousePoints": id + "Grid"}
    if cell:
        wp["warehouseProperties"] = cell
    if refill:
        wp["minItemCountToReplenish"] = refill
    obj(id, name, [{"type": "SphereCollider", "isTrigger": True, "radius": radius}, wp], pos=pos, parent=parent)
    trigger(id, pos, radius)
    obj(id + "Grid", "Grid", pos=[-0.25, 0.1, -0.35], parent=id)
    pad(id, color)
    obj(id + "Pallet", "Pallet", [mesh("Box", "#a57a52")], pos=[0, 0.04, 0], scale=[1.3, 0.08, 1.6], parent=id)
    if text:
        sign(id, text)


def machine(id, name, hub_pos, in_kind, out_kind, out_place, text, color, parent):
    """A machine behind its input hub: the hub takes the inputs, the machine fills out_place."""
    timer, per = MACHINES[id]
    x, y, z = hub_pos
    obj(id, name, [{"type": "Animator"},
        {"type": "ResourceMachineProperties", "isResourceRequired": True, "resourceRequired": [in_kind], "warehousePlaces": [id + "Input"]},
        {"type": "ResourceMachine", "resourceProduction": out_kind, "saveID": next(save_ids), "productionTimer": timer,
         "productPerResource": per, "_warehousePlace": out_place, "receptionPoint": id + "Reception", "workingProcessAnimator": id}],
        pos=[x, 0, z + 2.2], parent=parent)
    box(id + "Base", "Base", [0, 0.5, 0], [1.5, 1.0, 1.3], color, parent=id, shadow=True)
    obj(id + "Bowl", "Bowl", [mesh("Cylinder", "#d7dde5")], pos=[0, 1.25, 0], scale=[1.2, 0.5, 1.2], parent=id)
    obj(id + "Reception", "Reception", pos=[0, 1.4, 0], parent=id)
    hub = id.replace("Machine", "") + "Hub" if id.endswith("Machine") else id + "Hub"
    obj(hub, name + "Hub", [{"type": "SphereCollider", "isTrigger": True, "radius": 1.0}, {"type": "Animator"},
        {"type": "ShowHideAnimation", "content": hub + "Panel"},
        {"type": "WarehouseWrapper", "warehousePlaces": [id + "Input"], "warehouseViewAnimator": hub, "resourceMachine": id,
         "warehouseViewItems": [{"iconAnimator": hub + "Icon", "valueText": hub + "Count", "checkItem": hub + "Check"}]}],
        pos=hub_pos, parent=parent)
    trigger(hub, hub_pos, 1.0)
    pad(hub, "#8fb8de")
    # What was delivered waits on the hub's pad, in sight, until the machine pulls it in.
    obj(id + "Input", "Input", [{"type": "WarehousePlace", "resourceType": in_kind, "saveId": next(save_ids), "onlyReceive": True,
        "maxWidth": 3, "maxLength": 2, "warehouseProperties": {"widthValue": 0.4, "heightValue": 0.3, "lengthValue": 0.35},
        "resourceWarehousePoints": id + "InputGrid"}], pos=[0, 0, 0.45], parent=hub)
    obj(id + "InputGrid", "Grid", pos=[-0.4, 0.05, 0], parent=id + "Input")
    sign(hub, text, 1.5)
    obj(hub + "Panel", "Panel", pos=[0, 2.9, 0.6], parent=hub)
    obj(hub + "Board", "Board", [mesh("Box", "#f7f4ee")], scale=[1.3, 0.45, 0.05], parent=hub + "Panel")
    obj(hub + "Icon", "Icon", [{"type": "Animator"}, mesh("Capsule", "#f1e4c8")], pos=[-0.35, 0, -0.1], scale=[0.28, 0.3, 0.1],
        parent=hub + "Panel")
    obj(hub + "Count", "Count", [label("0/1", 26, [0.0784, 0.0784, 0.0784, 1], role="Price")], pos=[0.15, 0, -0.1], parent=hub + "Panel")
    obj(hub + "Check", "Check", [mesh("Sphere", "#00c63c")], pos=[0.55, 0, -0.1], scale=[0.2, 0.2, 0.2], parent=hub + "Panel",
        active=False)
    return hub


def counter(id, name, pos, kind, text, line, parent, color="#d9a066"):
    """A serving counter: the player fills it from behind, its guests queue in front (towards the screen's bottom)."""
    x, y, z = pos
    # The trigger's middle is the spot behind the counter where one stands.
    obj(id, name, [{"type": "SphereCollider", "isTrigger": True, "radius": 1.2, "center": [0, 0, 0.95]},
        {"type": "WarehousePlace", "resourceType": kind, "saveId": next(save_ids), "onlyReceive": True, "maxWidth": 4, "maxLength": 2,
         "warehouseProperties": {"widthValue": 0.34, "heightValue": 0.16, "lengthValue": 0.3}, "resourceWarehousePoints": id + "Grid"},
        {"type": "ServiceObject", "warehousePlace": id, "timerPerFood": 0.5, "customerLineManager": id + "Line"}], pos=pos, parent=parent)
    trigger(id, pos, 1.2, 0.95)
    box(id + "Body", "Body", [0, 0.45, -0.1], [2.0, 0.9, 0.7], color, parent=id, shadow=True)
    obj(id + "Grid", "Grid", [], pos=[-0.5, 0.92, -0.25], parent=id)
    obj(id + "Spot", "Spot", pos=[0, 0, 0.95], parent=id)
    pad(id, "#9fc27a")
    sign(id, text, 2.0)
    points = []
    for i in range(3):
        q = "%sQ%d" % (id, i)
        obj(q, "QueuePoint", pos=[x, 0, z - 1.4 - 1.2 * i], parent=parent)
        obj(q + "Mark", "QueueMark", [mesh("Quad", "#f0d9a8")], pos=[0, 0.01, 0], scale=[0.7, 1, 0.7], parent=q)
        points.append(q)
    obj(id + "Line", name + "Line", [{"type": "ProductCustomerLine", "queuePoints": points, "spawnPoint": "entrance",
        "endPoint": "outside", "timerSpawn": SPAWN[line], "isActive": True}], parent=id)


def oven(id, pos, tray, cells, parent):
    """An oven with one cell per (rack id, rack position, product)."""
    ovenCells = []
    for i, (rack, rpos, product) in enumerate(cells):
        ovenCells.append({"doorAnimator": "%sDoor%d" % (id, i), "point": "%sPoint%d" % (id, i), "smokeParticle": "%sDoor%d" % (id, i),
                          "warehouse": rack, "progressImage": "%sTimer%d" % (id, i)})
    obj(id, "Oven", [{"type": "SphereCollider", "isTrigger": True, "radius": 1.0}, {"type": "OvenMachine", "resourceType": tray,
        "ovenCells": ovenCells}], pos=pos, parent=parent)
    trigger(id, pos, 1.0)
    pad(id, "#f4a261")
    box(id + "Body", "Body", [0, 0.85, 1.6], [2.2 if len(cells) > 1 else 1.5, 1.7, 1.2], "#a4472f", parent=id, shadow=True)
    sign(id, "Oven", 2.6)
    n = len(cells)
    for i, (rack, rpos, product) in enumerate(cells):
        dx = (i - (n - 1) / 2) * 1.1
        obj("%sDoor%d" % (id, i), "Door", [{"type": "Animator"}, {"type": "ParticleEffect", "loop": True, "color": [0.6, 0.6, 0.6, 0.7]},
            mesh("Box", "#2b2b33")], pos=[dx, 0.9, 0.98], scale=[0.9, 0.8, 0.06], parent=id)
        obj("%sPoint%d" % (id, i), "Point", pos=[dx, 0.7, 1.4], parent=id)
        obj("%sTimer%d" % (id, i), "Timer", [{"type": "Image", "sprite": "radial", "space": "World", "size": [44, 44], "fillAmount": 0,
            "color": "#ffb347"}], pos=[dx, 2.05, 1.0], parent=id)
        place(rack, "OvenRack", rpos, product, product + "s", parent, radius=0.9, cell={"widthValue": 0.3, "heightValue": 0.14, "lengthValue": 0.5})


def work_table(id, pos, out_shelf, parent):
    # The trigger's middle is the spot in front of the table where one works.
    obj(id, "WorkTable", [{"type": "SphereCollider", "isTrigger": True, "radius": 1.3, "center": [0, 0, -0.6]},
        {"type": "WarehousePlace", "resourceType": "Dough", "saveId": next(save_ids), "onlyReceive": True, "maxWidth": 3, "maxLength": 1,
         "resourceWarehousePoints": id + "Grid"},
        {"type": "ParticleEffect", "loop": True, "color": [1, 1, 1, 0.8]},
        {"type": "WorkTable", "finishWarehousePlace": out_shelf, "dustParticle": id, "progressImage": id + "Progress"}], pos=pos, parent=parent)
    trigger(id, pos, 1.3, -0.6)
    obj(id + "Grid", "Grid", pos=[-0.5, 0.92, 0.35], parent=id)
    box(id + "Top", "Top", [0, 0.45, 0.35], [1.7, 0.9, 0.8], "#b98a55", parent=id, shadow=True)
    pad(id, "#e9c46a")
    obj(id + "Progress", "Progress", [{"type": "Image", "sprite": "bar", "space": "World", "size": [150, 18], "fillAmount": 0,
        "color": "#7ee07e"}], pos=[0, 2.1, 0.3], parent=id)
    sign(id, "Work table", 2.55)


def table(n, pos, parent):
    id = "table%d" % n
    obj(id, "Table%d" % n, [{"type": "SphereCollider", "isTrigger": True, "radius": 1.9},
        {"type": "Table", "tablePoint": id + "Top", "tableDirtyPrefab": "../templates/trash.json", "chairsTransform": [id + "ChairW", id + "ChairE"]}],
        pos=pos, active=False, parent=parent)
    trigger(id, pos, 1.9, kind="table")
    obj(id + "Body", "Body", [{"type": "BoxCollider"}, mesh("Cylinder", "#f4efe6", True)], pos=[0, 0.38, 0], scale=[1.2, 0.75, 1.2], parent=id)
    obj(id + "Top", "TrashPoint", pos=[0, 0.76, 0], parent=id)
    obj(id + "Spot", "Spot", pos=[0, 0, -1.3], parent=id)
    obj(id + "Sign", "Sign", [label("Table", 20)], pos=[0, 1.5, 0], parent=id)
    for side, x, r in (("W", -1.25, 90), ("E", 1.25, -90)):
        obj(id + "Chair" + side, "Chair", [{"type": "SphereCollider", "isTrigger": True, "radius": 0.45}], pos=[x, 0, 0], rot=[0, r, 0], parent=id)
        obj(id + "Seat" + side, "Seat", [mesh("Box", "#8a6244")], pos=[0, 0.25, -0.15], scale=[0.55, 0.5, 0.55], parent=id + "Chair" + side)


def helper(id, name, pos, ai_type, route, color, text):
    obj(id, name, [{"type": "Rigidbody"},
        {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "NavMeshAgent", "speed": 3.2, "acceleration": 8, "angularSpeed": 360, "radius": 0.4, "height": 2},
        {"type": "Animator"}, {"type": "CharacterAnimator", "animator": id},
        {"type": "PlayerBag", "playerBagTransformPoint": id + "Back", "maxCapacityUI": id + "Full", "animateStack": True, "aIHelper": id},
        {"type": "AIHelper", "aiType": ai_type, "aiStep": route}], pos=turn(pos), active=False)
    obj(id + "Body", "Body", [mesh("Capsule", color, True)], pos=[0, 0.9, 0], scale=[0.75, 0.9, 0.75], parent=id)
    obj(id + "Face", "Face", [mesh("Box", "#f1cfae")], pos=[0, 1.35, 0.3], scale=[0.44, 0.26, 0.2], parent=id)
    obj(id + "Back", "BagPoint", pos=[0, 0.7, -0.7], parent=id)
    obj(id + "Full", "FullBagMarker", pos=[0, 2.5, 0], parent=id, active=False)
    obj(id + "Sign", "HelperSign", [label(text, 22, role="Caption")], pos=[0, 2.3, 0], parent=id)


# ---- The ground floor ----------------------------------------------------------------------------------------------
s.comment("The ground floor: 36 x 22 (top at y = 0), walls behind and on the sides, the way to the stairs at the back right")
box("floor", "Floor", [0, -0.5, 0], [36, 1, 22], "#dcc8a0", walkable=True)
box("wallBack", "Wall", [-1.35, 0.6, 11.2], [33.7, 1.2, 0.4], "#b5654a")
box("wallBackRight", "Wall", [18.0, 0.6, 11.2], [0.4, 1.2, 0.4], "#b5654a")
box("wallLeft", "Wall", [-18.2, 0.6, 0], [0.4, 1.2, 22.4], "#b5654a")
box("wallRight", "Wall", [18.2, 0.6, 0], [0.4, 1.2, 22.4], "#b5654a")
# The front edge, towards the screen's bottom: a low wall that keeps the floor closed and the view open.
box("wallFront", "FrontWall", [0, 0.3, -11.2], [36.8, 0.6, 0.4], "#b5654a")
obj("groundSpawn", "GroundSpawn", pos=at(16.3, 12.5), parent=B)
obj("entrance", "Entrance", pos=at(17, -5.5), parent=B)
obj("entranceMat", "EntranceMat", [mesh("Quad", "#7fb3d5")], pos=at(17, -5.5, 0.01), scale=[1.8, 1, 2], parent=B)
obj("entranceSign", "EntranceSign", [label("Entrance", 30)], pos=at(17, -5.5, 2.2), parent=B)
obj("exit", "Exit", [{"type": "BoxCollider", "isTrigger": True, "size": [2, 2, 2.4]}, {"type": "CustomerExit"}],
    pos=at(-17, -9.6, 1), parent=B, tag="deleteClient")
obj("exitMat", "ExitMat", [mesh("Quad", "#e59866")], pos=at(-17, -9.6, 0.01), scale=[2, 1, 2.4], parent=B)
obj("exitSign", "ExitSign", [label("Exit", 30)], pos=at(-17, -9.6, 2.2), parent=B)
obj("outside", "Outside", pos=at(-17.5, -10.2), parent=B)

def tutorial_coin(cid, coins, pos, parent):
    obj("tutorialCoin%d" % cid, "TutorialCoin%d" % cid, [{"type": "SphereCollider", "isTrigger": True, "radius": 0.6},
        {"type": "TutorialMoney", "id": cid, "rewardValue": coins}], pos=pos, parent=parent)
    obj("tutorialCoin%dBody" % cid, "Coin", [mesh("Cylinder", "#ffd23f", True)], pos=[0, 0.45, 0], rot=[90, 0, 0], scale=[0.6, 0.08, 0.6],
        parent="tutorialCoin%d" % cid)


s.comment("Tutorial coins near the start, and the purchase zones the tutorial opens first")
for cid, coins, (x, z) in TUTORIAL_COINS:
    tutorial_coin(cid, coins, at(x, z), B)

s.comment("The cash desk: bought second; the player stands in front of it, guests queue behind it")
zone("receptionZone", "ReceptionZone", at(-3.5, -9.0), "Cash desk")
group("cashDesk", "CashDesk")
obj("desk", "CashierDesk", pos=at(0, -7.4), parent="cashDesk")
box("deskBody", "Body", [0, 0.45, 0], [2.0, 0.9, 1.0], "#8e6b9e", parent="desk", shadow=True)
obj("cashierProgress", "CashierProgress", [{"type": "Image", "sprite": "circle", "space": "World", "size": [52, 52], "color": "#ffe27a",
    "fillAmount": 0}], pos=[0, 1.9, 0], parent="desk")
obj("noTableSign", "NoTableSign", [label("No free table!", 36, "#ff5a4f", role="Wish")], pos=[0, 4.4, 0], parent="desk", active=False)
obj("receptionPlace", "CashierZone", [{"type": "SphereCollider", "isTrigger": True, "radius": 0.9}, {"type": "ReceptionPlace"}],
    pos=at(0, -9.0), parent="cashDesk")

pad("receptionPlace", "#9fc27a")
sign("receptionPlace", "Cash desk", 2.2, 30)
obj("coinPile", "CoinPile", [{"type": "SphereCollider", "isTrigger": True, "radius": 1.0},
    {"type": "CoinReward", "id": 1, "coinPrefab": "../templates/coin.json", "moneyTextAnimator": "coinPileLabel",
     "setCoinParticle": "coinPileSparkle", "maxWidth": 4, "maxLength": 3},
    {"type": "PickCoinCornerScriptedAnimation"}], pos=at(2.5, -9.0), parent="cashDesk", tag="coins")

obj("coinPileLabel", "AmountLabel", [{"type": "Animator"}, {"type": "TriggerShowAnimation", "content": "coinPileText", "trigger": "show",
    "duration": 1.2}], pos=[-0.4, 1.8, 0.5], parent="coinPile")
obj("coinPileText", "Text", [label("", 44, "#ffe27a", role="Price")], parent="coinPileLabel")
obj("coinPileSparkle", "Sparkle", [{"type": "ParticleEffect", "duration": 0.4, "color": [1, 0.85, 0.2, 1]}], pos=[-0.4, 0.3, 0.5],
    parent="coinPile")
for i in range(9):
    obj("cq%d" % i, "CashierQueuePoint", pos=at(-1.2 * i, -6.0), parent=B)
    # The marks show with the desk; the points themselves are always there.
    obj("cq%dMark" % i, "QueueMark", [mesh("Quad", "#d7c4e0")], pos=[-1.2 * i, 0.01, 1.4], scale=[0.7, 1, 0.7], parent="desk")
obj("cashierClerk", "CashierClerk", pos=[0, 0, 1.0], parent="desk", active=False)
obj("clerkBody", "Body", [mesh("Capsule", "#c0392b", True)], pos=[0, 0.9, 0], scale=[0.75, 0.9, 0.75], parent="cashierClerk")
obj("clerkFace", "Face", [mesh("Box", "#f1cfae")], pos=[0, 1.35, -0.3], scale=[0.44, 0.26, 0.2], parent="cashierClerk")
obj("clerkSign", "HelperSign", [label("Cashier", 22, role="Caption")], pos=[0, 2.3, 0], parent="cashierClerk")

s.comment("Tables: three on the ground floor, two upstairs, bought one after the other")
obj("trashBin", "TrashBin", [{"type": "SphereCollider", "isTrigger": True, "radius": 1.0}, {"type": "TrashBag"}], pos=at(-6.5, -9.2), parent=B)

obj("trashBinBody", "Bin", [{"type": "BoxCollider"}, mesh("Cylinder", "#3cb371", True)], pos=[0, 0.45, 0], scale=[0.8, 0.9, 0.8],
    parent="trashBin")
sign("trashBin", "Trash bin", 1.6)
for id, (x, z), r in (("trashBin", (-6.5, -9.2), 1.0), ("desk", (0, -7.4), 1.2), ("receptionPlace", (0, -9.0), 0.9), ("coinPile", (2.5, -9.0), 1.0)):
    trigger(id, at(x, z), r, kind="other")
obj("trashBinStop", "HelperStop", pos=[0.9, 0, 0], parent="trashBin")  # beside the bin, inside its trigger
for n, (x, z) in ((1, (5.5, -7.5)), (2, (10.0, -7.5)), (5, (14.5, -7.5))):
    table(n, at(x, z), B)
    zone("tableZone%d" % n, "TableZone%d" % n, at(x, z - 2.4), "Table", active=(n == 1))

s.comment("The bread line: flour, mixer, dough, work table, trays, oven, baguettes, the stand")
zone("baguetteZone", "BaguetteZone", at(-9.0, -0.8), "Baguette line")
group("breadLine", "BreadLine")
place("flour", "FlourPallet", at(-16.3, 8), "FlourSack", "Flour", "breadLine", radius=1.2)
machine("mixer", "Mixer", at(-13.1, 7.8), "FlourSack", "Dough", "doughShelf", "Mixer", "#5f7fa8", "breadLine")
place("doughShelf", "DoughShelf", at(-10.1, 8), "Dough", "Dough", "breadLine", radius=1.0)
work_table("workTable", at(-6.8, 8.4), "trayShelf", "breadLine")
place("trayShelf", "TrayShelf", at(-3.6, 8), "TrayBaguette", "Trays", "breadLine", radius=0.9, width=1, length=1, cell={"heightValue": 0.12})
oven("oven", at(-9.0, 3.6), "TrayBaguette", [("ovenRackA", at(-12.3, 3.8), "Baguette"), ("ovenRackB", at(-5.7, 3.8), "Baguette")], "breadLine")
counter("baguetteCounter", "BaguetteCounter", at(-9.0, -0.8), "Baguette", "Baguette stand", "baguette", "breadLine")
group("flour2", "FlourPallet2", "breadLine")
place("flour2Place", "FlourPallet2", at(-16.3, 4.4), "FlourSack", "Flour", "flour2", radius=1.2)

s.comment("The coffee corner: coffee sacks, the coffee machine, hot coffee, the counter")
group("coffeeCorner", "CoffeeCorner")
place("coffeeSacks", "CoffeeSacks", at(0.0, 8), "CoffeeSack", "Coffee beans", "coffeeCorner", radius=1.2, color="#b08968")
machine("coffeeMachine", "CoffeeMachine", at(3.2, 7.8), "CoffeeSack", "Coffee", "coffeeShelf", "Coffee machine", "#6b4f3a", "coffeeCorner")
place("coffeeShelf", "CoffeeShelf", at(6.2, 8), "Coffee", "Hot coffee", "coffeeCorner", radius=1.0, color="#b08968")
counter("coffeeCounter", "CoffeeCounter", at(-1.0, -0.8), "Coffee", "Coffee counter", "coffee", "coffeeCorner", color="#8d6e63")
zone("coffeeZone", "CoffeeZone", at(-1.0, -0.8), "Coffee machine")

s.comment("The bun line: sugar, the bun machine that fills trays, an oven, the bun counter")
group("bunLine", "BunLine")
place("sugar", "SugarPallet", at(9.4, 8), "SugarSack", "Sugar", "bunLine", radius=1.2, color="#f2e8cf")
machine("bunMachine", "BunMachine", at(12.6, 7.8), "SugarSack", "TrayBun", "bunTrays", "Bun machine", "#c08552", "bunLine")
place("bunTrays", "BunTrays", at(12.6, 4.2), "TrayBun", "Bun trays", "bunLine", radius=0.9, width=1, length=1, cell={"heightValue": 0.12})
oven("bunOven", at(9.2, 4.0), "TrayBun", [("bunRack", at(5.9, 4.0), "Bun")], "bunLine")
counter("bunCounter", "BunCounter", at(8.0, -0.8), "Bun", "Bun counter", "bun", "bunLine", color="#c9a227")
group("sugar2", "SugarPallet2", "bunLine")
place("sugar2Place", "SugarPallet2", at(16.3, 4.8), "SugarSack", "Sugar", "sugar2", radius=1.1, color="#f2e8cf")
zone("bunZone", "BunZone", at(8.0, -0.8), "Bun line")
zone("productLineZone1", "ProductLineZone1", at(-16.3, 1.0), "Flour pallet")
zone("productLineZone2", "ProductLineZone2", at(16.2, 1.4), "Sugar pallet")

# Helpers' routes keep clear of the work table: a helper who walks through it
# takes it over, and a helper never stays long enough to finish a tray.
s.comment("Staff: a baker first (trays to the oven, baguettes to the stand), then a cashier, a waiter, a porter")
zone("hireZone1", "HireZone1", at(-15.8, -3.0), "Hire a baker", color="#8fb3e0")
zone("hireZone2", "HireZone2", at(-15.8, -6.4), "Hire a cashier", color="#8fb3e0")
zone("hireZone3", "HireZone3", at(-10.0, -9.5), "Hire a waiter", color="#8fb3e0")
zone("hireZone4", "HireZone4", at(16.0, -1.8), "Hire a porter", color="#8fb3e0")
helper("baker", "Baker", at(-7.5, 2.0), "Cooker", [
    {"requiredLevel": 0, "warehouse": "trayShelf", "trayWarehouse": "oven", "target": "ovenRackA"},
    {"requiredLevel": 0, "warehouse": "baguetteCounter", "trayWarehouse": "ovenRackB", "target": "baguetteCounter"}], "#f7f4ee", "Baker")
helper("waiter", "Waiter", at(-4, -3.5), "Waiter", [{"requiredLevel": 0, "warehouse": "trashBinStop"}], "#2c3e50", "Waiter")
helper("porter", "Porter", at(3, 5.0), "Porter", [
    {"requiredLevel": 0, "warehouse": "coffeeShelf", "target": "coffeeCounter"},
    {"requiredLevel": 1, "warehouse": "bunRack", "target": "bunCounter"}], "#3cb371", "Porter")

s.comment("The later staff: servers and suppliers that keep the lines going, both floors")
for n, (id, caption, kind, route, start, where) in enumerate(STAFF, start=5):
    zone("hireZone%d" % n, "HireZone%d" % n, at(*where), caption, color="#8fb3e0")
    steps = [{"requiredLevel": level, "warehouse": stops[0], "trayWarehouse": stops[1], "target": stops[2]} if len(stops) == 3 else
             {"requiredLevel": level, "warehouse": stops[0], "target": stops[1]} for level, *stops in route]
    helper(id, id[0].upper() + id[1:], at(*start), kind, steps, "#3cb371" if kind == "Porter" else "#f7f4ee", caption[len("Hire a "):].capitalize())

s.comment("The stairs: bought at the back right; the rope keeps the player off them until then")
zone("stairsZone", "StairsZone", at(16.3, 9.2), "Stairs")
obj("rope", "Rope", [{"type": "Rigidbody"}, {"type": "BoxCollider"}, mesh("Box", "#c0392b")], pos=at(16.3, 11.2, 0.5), scale=[2.6, 1.0, 0.15],
    parent=B)
box("corridor", "Staircase", [16.3, -0.5, 17.2], [2.8, 1, 12.6], "#bcb8b1", walkable=True)
box("corridorWallW", "Wall", [14.7, 0.6, 17.2], [0.4, 1.2, 12.4], "#9c7a5a")
box("corridorWallE", "Wall", [17.9, 0.6, 17.2], [0.4, 1.2, 12.4], "#9c7a5a")
group("stairs", "Stairs")
for i in range(8):
    obj("stairsStep%d" % i, "Step", [mesh("Box", "#9c8f80")], pos=at(16.3, 12.2 + 1.0 * i, 0.02), scale=[2.6, 0.04, 0.45], parent="stairs")
obj("upTrigger", "StairsUp", [{"type": "SphereCollider", "isTrigger": True, "radius": 1.2}, {"type": "FloorTrigger", "floorID": 1}],
    pos=at(16.3, 19), parent="stairs")
obj("upTriggerSign", "Sign", [label("Upstairs", 26)], pos=[0, 1.8, 0], parent="upTrigger")

# ---- The upper café ----------------------------------------------------------------------------------------------
s.comment("The upper café at the top of the stairs: walls and floor in three styles each, three lines, two tables")
U0 = UP
box("upstairsFloor", "UpstairsFloor", [5.75, -0.5, U0 + 8.2], [27.5, 1, 16.4], "#cdbb9a", walkable=True)
box("upWallFront", "Wall", [3.25, 0.6, U0], [22.9, 1.2, 0.4], "#9c7a5a")
box("upWallFrontRight", "Wall", [18.8, 0.6, U0], [1.8, 1.2, 0.4], "#9c7a5a")
box("upWallBack", "Wall", [5.75, 0.6, U0 + 16.6], [27.9, 1.2, 0.4], "#9c7a5a")
box("upWallLeft", "Wall", [-8.2, 0.6, U0 + 8.2], [0.4, 1.2, 16.8], "#9c7a5a")
obj("upstairsSpawn", "UpstairsSpawn", pos=at(16.3, U0 + 0.9), parent=B)
for id, name, color, active in (("wallCream", "WallCream", "#f3e5c8", True), ("wallMint", "WallMint", "#a8d8c0", False),
                                ("wallRose", "WallRose", "#e8a5b0", False)):
    obj(id, name, parent=B, active=active)
    box(id + "Right", "WallRight", [19.7, 1.4, U0 + 8.2], [0.45, 2.8, 16.8], color, parent=id)
    box(id + "Back", "WallBack", [5.75, 1.4, U0 + 16.9], [27.9, 2.8, 0.3], color, solid=False, parent=id)
for id, name, color, active in (("floorOak", "FloorOak", "#c8a165", True), ("floorSlate", "FloorSlate", "#8a9199", False),
                                ("floorCherry", "FloorCherry", "#9e4a3a", False)):
    obj(id, name, [mesh("Quad", color)], pos=at(5.75, U0 + 8.2, 0.005), scale=[27, 1, 16], parent=B, active=active)
obj("upstairsFurniture", "UpstairsFurniture", pos=at(10.5, U0 + 13.4), parent=B, active=False)
box("sofa", "Sofa", [0, 0.4, 0], [3, 0.8, 1], "#6b4f9e", parent="upstairsFurniture", shadow=True)
obj("lamp", "Lamp", [mesh("Cylinder", "#f7dc6f", True)], pos=[2.4, 0.9, 0], scale=[0.3, 1.8, 0.3], parent="upstairsFurniture")
obj("upstairsPlants", "UpstairsPlants", pos=at(-6.8, U0 + 1.5), parent=B, active=False)
obj("plant", "Plant", [mesh("Sphere", "#3f8f3f", True)], pos=[0, 0.6, 0], scale=[1, 1.2, 1], parent="upstairsPlants")
zone("interiorZone1", "InteriorZone1", at(12.8, U0 + 2.2), "Walls", color="#d4a5a5")
zone("interiorZone2", "InteriorZone2", at(9.8, U0 + 2.2), "Floor", color="#d4a5a5")
obj("downTriggerSign", "DownstairsSign", [label("Downstairs", 24)], pos=at(16.3, U0 - 2.5, 2.0), parent=B)

for key, (raw, rawText, product, counterText, color, x) in {
        "croissant": ("Butter", "Butter", "Croissant", "Croissant counter", "#e9c46a", -3.0),
        "eclair": ("Eggs", "Eggs", "Eclair", "Eclair counter", "#8d5b4c", 5.8),
        "cake": ("Milk", "Milk", "Cake", "Cake counter", "#f4acb7", 14.6)}.items():
    line = key + "Line"
    group(line, key.capitalize() + "Line")
    place(key + "Raw", rawText + "Pallet", at(x - 3.0, U0 + 12.5), raw, rawText, line, radius=1.0, color="#f2e8cf")
    machine(key + "Machine", key.capitalize() + "Machine", at(x, U0 + 12.3), raw, product, key + "Shelf", key.capitalize() + " machine", color, line)
    place(key + "Shelf", key.capitalize() + "Shelf", at(x + 2.9, U0 + 12.5), product, "Fresh " + key + "s", line, radius=0.9)
    counter(key + "Counter", key.capitalize() + "Counter", at(x, U0 + 7.5), product, counterText, key, line, color=color)
    zone(key + "Zone", key.capitalize() + "Zone", at(x, U0 + 7.5), key.capitalize() + " line")
for n, (x, z) in ((3, (-5.5, U0 + 3.6)), (4, (1.5, U0 + 3.6))):
    table(n, at(x, z), B)
    zone("tableZone%d" % n, "TableZone%d" % n, at(x, z - 2.3), "Table")
# Second raw pallets behind the first, bought late (ProductLinesManager): placed last so that the save ids of every
# place before them stay what saved games hold.
for n, (key, raw, x) in enumerate((("croissant", "Butter", -3.0), ("eclair", "Eggs", 5.8), ("cake", "Milk", 14.6)), start=3):
    group(key + "Raw2", raw + "Pallet2", key + "Line")
    place(key + "Raw2Place", raw + "Pallet2", at(x - 3.0, U0 + 15.4), raw, raw, key + "Raw2", radius=0.8, color="#f2e8cf")
    zone("productLineZone%d" % n, "ProductLineZone%d" % n, at(x - 3.0, U0 + 15.4), raw + " pallet")

# ---- The player --------------------------------------------------------------------------------------------------
s.comment("The player: a baker in blue, carrying the compass at its feet")
obj("player", "Player", [{"type": "CharacterController", "radius": 0.5, "height": 2}, {"type": "Animator"},
    {"type": "CharacterMechanics", "mContr": "joystick", "animator": "player", "maxMoveSpeed": 4, "maxRotateSpeed": 10, "damping": 0.05},
    {"type": "CharacterAnimator", "animator": "player"},
    {"type": "PlayerBag", "playerBagTransformPoint": "bagPoint", "maxCapacityUI": "fullMarker", "animateStack": True},
    {"type": "PlayerInteractive", "noMoneyLabel": "noMoney", "mainCamera": "camera", "moneyParticle": "payFx"},
    {"type": "HandsFullHint", "hintText": "hintText"}, {"type": "FloorGuard"},
    {"type": "ArcadeCompass", "compassObject": "compassPointer", "visibleObject": "compassArrow", "showOnDistance": 2.5}],
    pos=player_world, rot=[0, YAW, 0], tag="Player")
obj("playerBody", "Body", [mesh("Capsule", "#2f6fff", True)], pos=[0, 0.9, 0], scale=[0.8, 0.9, 0.8], parent="player")
obj("playerFace", "Face", [mesh("Box", "#f1cfae")], pos=[0, 1.35, 0.3], scale=[0.46, 0.26, 0.2], parent="player")
obj("playerHat", "Hat", [mesh("Cylinder", "#f7f4ee")], pos=[0, 1.88, 0], scale=[0.55, 0.32, 0.55], parent="player")
obj("bagPoint", "BagPoint", [{"type": "SeeThrough"}], pos=[0, 0.7, -0.72], parent="player")
obj("fullMarker", "FullBagMarker", [label("MAX", 30, "#ff5a4f")], pos=[0, 2.5, 0], parent="player", active=False)
obj("payFx", "PayEffect", [{"type": "ParticleEffect", "loop": True, "color": [1, 0.85, 0.2, 1]}], pos=[0, 1, 0], parent="player")
obj("compassPointer", "CompassPointer", pos=[0, 0.05, 0], parent="player")
obj("compassArrow", "CompassArrow", pos=[0, 0, 1.2], parent="compassPointer")
obj("compassShaft", "Shaft", [mesh("Box", "#ff8c1a")], pos=[0, 0, -0.25], scale=[0.14, 0.05, 0.5], parent="compassArrow")
obj("compassHead", "Head", [mesh("Cone", "#ff8c1a")], pos=[0, 0, 0.2], rot=[90, 0, 0], scale=[0.5, 0.4, 0.08], parent="compassArrow")

s.comment("The tutorial's marker over each step's target")
obj("marker", "TutorialMarker")
obj("markerCone", "Cone", [mesh("Cone", "#ffd23f", True)], pos=[0, 2.6, 0], rot=[180, 0, 0], scale=[0.5, 0.6, 0.5], parent="marker")

s.comment("The loading screen, last so that it covers everything while the floors switch")
obj("loadingScreen", "LoadingScreen", [{"type": "Animator"}, {"type": "TriggerShowAnimation", "content": "loadingPanel", "trigger": "show",
    "duration": 2.0}])
obj("loadingPanel", "LoadingPanel", [{"type": "Image", "sprite": "panel", "anchor": [0.5, 0.5], "size": [4000, 2000],
    "color": [0.08, 0.09, 0.12, 1]}], parent="loadingScreen")
obj("loadingText", "LoadingText", [{"type": "TextLabel", "text": "Loading...", "fontSize": 48, "anchor": [0.5, 0.5]}], parent="loadingPanel")

HEADER = """// The bakery: the game's scene. Written by tools/make-bakery-scene.py; edit that and run it again.
//
// The ground floor holds the cash desk, tables, the trash bin, the bread line
// (flour -> mixer -> dough -> work table -> trays -> oven -> baguette stand),
// the coffee corner (beans -> coffee machine -> coffee counter) and the bun
// line (sugar -> bun machine -> trays -> oven -> bun counter). The stairs at
// the back right lead to the upper café: its walls and floor are bought in
// stages, each with a style to choose, and it holds the croissant, eclair and
// cake lines, two more tables and, bought late, a second pallet for each of
// its lines. Helpers are hired at the zones: a baker, a cashier who serves on
// their own, a waiter, a porter, then a supplier and a server for each line
// (STAFF in the generator).
//
// The tutorial's 29 steps lead from the first table to the cake line:
//   loafline                      (this scene is the default)
//   loafline --headless --autoplay --data-dir DIR --report run.csv
// Everything stands under "Bakery", turned by 130 degrees so that its local
// axes are the screen's; the joystick is turned by -130 degrees before it maps
// to world x/z, so up on the joystick is up on the screen."""
PLAIN = {"MeshRenderer", "TextLabel", "Image", "Animator", "ParticleEffect", "SphereCollider", "BoxCollider", "CapsuleCollider",
         "Rigidbody", "ShowHideAnimation", "PrefabComponentContainer", "Button"}


def fill_services_on_show():
    """An object hidden at load gets its services when it first shows, from a container of its own: a
    container fills in the objects that are active as it wakes, and a child wakes after its parent."""
    parents = {o["id"]: o.get("parent") for o in s.items if isinstance(o, dict)}
    hidden = {o["id"] for o in s.items if isinstance(o, dict) and o.get("active") is False}

    def shown_later(id):
        while id:
            if id in hidden:
                return True
            id = parents[id]
        return False

    for o in s.items:
        if not isinstance(o, dict) or not shown_later(o["id"]):
            continue
        types = {c["type"] for c in o.get("components", [])}
        if types - PLAIN:
            o["components"].insert(0, {"type": "PrefabComponentContainer"})


def check_spacing():
    """Two stations whose triggers the player (0.5 in radius) could touch at once hand over to the wrong
    one: leaving any storage place ends a give-away to another."""
    close = []
    for i, (a, ax, az, ar, ak) in enumerate(TRIGGERS):
        for b, bx, bz, br, bk in TRIGGERS[i + 1:]:
            gap = math.hypot(ax - bx, az - bz) - ar - br
            if ak == bk and ak != "other" and gap < (1.0 if ak == "station" else 0.2):
                close.append("%s and %s: %.2f apart" % (a, b, gap))
    if close:
        sys.exit("stations too close for the player to stand in one only:\n  " + "\n  ".join(close))


FLOORS = [(-17.4, 17.4, -10.4, 10.4), (-7.4, 19.0, 23.6, 38.8)]  # [local x, z] where coins may lie


def lay_step_coins():
    """A step's coins lie beside its target (the last step's beside the one before), shown by the step and, like
    every tutorial coin, given once: a restart shows the step again but not coins already picked."""
    where = {o["id"]: o["transform"]["position"] for o in s.items
             if isinstance(o, dict) and o.get("parent") == B and "transform" in o and "position" in o["transform"]}
    cid = 100
    last = None
    s.comment("The tutorial's coins, each step's beside its target")
    for n, (name, text, target, coins, enable) in enumerate(TUTORIAL):
        spot = where.get(target, last) if target else last
        last = spot if spot else last
        if not coins:
            continue
        group("stepCoins%d" % n, "StepCoins%d" % n)
        size = max(20, -(-coins // 3))  # three coins at most
        pieces = [size] * (coins // size) + ([coins % size] if coins % size else [])
        x, _, z = spot
        free = [(x + dx, z + dz) for dx, dz in ((-1.9, 0), (1.9, 0), (0, -1.9), (0, 1.9), (-1.9, -1.9), (1.9, -1.9), (-1.9, 1.9), (1.9, 1.9),
                                                           (-3.2, 0), (3.2, 0))
                if any(x0 <= x + dx <= x1 and z0 <= z + dz <= z1 for x0, x1, z0, z1 in FLOORS)
                and all(math.hypot(x + dx - tx, z + dz - tz) >= tr + 0.8 for _, tx, tz, tr, _ in TRIGGERS)]
        if len(free) < len(pieces):
            sys.exit("no room for the coins of step %s beside %s" % (name, target))
        for value, (cx, cz) in zip(pieces, free):
            tutorial_coin(cid, value, at(cx, cz), "stepCoins%d" % n)
            cid += 1


def add_helper_stops():
    """The stops of their own that STAFF's routes name ("croissantShelfStopR"), each on its place."""
    s.comment("Helpers' own stops beside a shared place's middle")
    for stop in sorted({stop for *_, route, _, _ in STAFF for _, *stops in route for stop in stops if "Stop" in stop}):
        place_id, side = stop[:-len("StopR")], stop[-1]
        obj(stop, "HelperStop", pos=STOPS["Counter" if place_id.endswith("Counter") else ""][side], parent=place_id)


check_spacing()
add_helper_stops()
lay_step_coins()
fill_services_on_show()
s.write(ROOT + "/assets/scenes/bakery.json", HEADER)

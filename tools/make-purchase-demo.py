#!/usr/bin/env python3
"""Writes the purchase demo: assets/scenes/purchase-demo.json, its shopping
round assets/scenes/purchase-demo-input.json, and the two walks its window
and restart tests use (tests/e2e/purchase-resume-input.json,
tests/e2e/interior-popup-input.json).

The scene's chains, prices and places are the tables below; the walks are
planned from the positions of the zones they visit (the player walks 4 units
a second; the joystick is turned by -130 degrees before it maps to world
x/z). Edit and run it again:

    python3 tools/make-purchase-demo.py
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import Scene, label, mesh  # noqa: E402

scene = Scene()
obj = scene.obj
comment = scene.comment

# ---------------------------------------------------------------------------
comment("Services: the scene container and the single managers under it")
obj("services", "SceneServices", [{"type": "SceneComponentContainer"}])
obj("wallet", "Wallet", [{"type": "Wallet", "_moneyDisplayText": "moneyLabel"}], parent="services")
obj("playerData", "PlayerData", [{"type": "PlayerData"}], parent="services")
obj("playerMediator", "PlayerMediator", [{"type": "PlayerMediator", "playerTransform": "player"}], parent="services")
obj("catalogue", "ResourceDatabase", [{"type": "ResourceDatabase", "productItems": [
    {"resourceType": "FlourSack", "ObjectPrefab": "../templates/flour-sack.json", "productTypeName": "Flour", "productTypeSprite": "flour-sack"},
    {"resourceType": "Trash", "ObjectPrefab": "../templates/trash.json", "productTypeName": "Trash", "productTypeSprite": "trash"}]}], parent="services")
groups = [("MoneyAdd", "coin", 0.8), ("Click1", "click", 1), ("Buy", "tick", 0.8), ("AddItem", "pop", 1), ("Bought", "fanfare", 1),
          ("Garbage", "crunch", 1), ("MoneyAddEnd", "chime", 1), ("TakeGarbage", "rustle", 1), ("GiveItem", "thud", 1),
          ("FoodDone", "ding-ding", 1), ("ToOven", "whoosh", 1)]
obj("audio", "AudioManager", [{"type": "AudioManager",
    "audioGroups": [{"clipType": g, "clips": ["../audio/%s.json" % f], "volume": v} for g, f, v in groups],
    "musicGroups": [{"clipType": "Main", "clips": ["../audio/theme.json"], "volume": 0.5}],
    "generalSources": ["sound0", "sound1", "sound2", "sound3"], "musicSource": "music"}], parent="services")
obj("effects", "FXManager", [{"type": "FXManager", "buyObjectFX": "buyFx", "moneyParticle": "moneyFx"}], parent="services")
obj("moneyView", "MoneyViewManager", [{"type": "MoneyViewManager", "parentWrapper": "coinBurst", "moneyTarget": "moneyIcon",
    "moneyItemPrefab": "../templates/money-icon.json"}], parent="services")
obj("floors", "FloorSwitcherManager", [{"type": "FloorSwitcherManager", "loadingScreen": "loadingScreen", "floorContainers": [
    {"spawnPoint": "groundSpawn", "disableObjects": ["upstairsSign"], "showObjects": ["groundSign"]},
    {"spawnPoint": "upstairsSpawn", "disableObjects": ["groundSign"], "showObjects": ["upstairsSign"]}]}], parent="services")
obj("cashier", "Cashier", [{"type": "ReceptionManager", "canvasProgress": "cashierProgress", "progressImage": "cashierProgress",
    "timeServeClient": 1.5, "coinReward": "coinPile"}], parent="services")

def defn(zone, price, show, hide=(), camera=None):
    d = {"buyPlace": zone, "price": price, "showObjects": list(show), "objectToDestroy": [zone] + list(hide)}
    if camera: d["cameraTarget"] = camera
    return d

comment("The purchase chains, in buying order (prices in coins)")
obj("tables", "TablesManager", [{"type": "TablesManager", "tables": ["table1", "table2", "table3"], "stationDefinition": [
    defn("tableZone1", 30, ["table1", "tableZone2"]),
    defn("tableZone2", 60, ["table2", "tableZone3"]),
    defn("tableZone3", 90, ["table3"])]}], parent="services")
obj("workArea", "WorkAreaManager", [{"type": "WorkAreaManager", "stationDefinition": [
    defn("workZone1", 120, ["supply2"], camera="supply2")]}], parent="services")
obj("hiring", "HRManager", [{"type": "HRManager", "stationDefinition": [
    defn("hireZone1", 200, ["porter", "hireZone2"]),
    defn("hireZone2", 300, ["cashierClerk"])]}], parent="services")
obj("stairsChain", "StairsManager", [{"type": "StairsManager", "stationDefinition": [
    defn("stairsZone", 100, ["stairs"])]}], parent="services")
walls = [("wall-cream", 0, "wallCream"), ("wall-mint", 150, "wallMint"), ("wall-rose", 300, "wallRose")]
floorsv = [("floor-oak", 0, "floorOak"), ("floor-slate", 120, "floorSlate"), ("floor-cherry", 240, "floorCherry")]
obj("interior", "InteriorManager", [{"type": "InteriorManager", "popupAnimator": "stylePopup",
    "interiorPopupUIItems": [{"variantIcon": "styleIcon%d" % i, "priceText": "stylePrice%d" % i} for i in range(3)],
    "interiorItems": [
        {"showAfterBuy": ["interiorZone2"], "showObjects": [{"spriteIcon": s, "price": p, "variantObjects": [o]} for s, p, o in walls]},
        {"showAfterBuy": [], "showObjects": [{"spriteIcon": s, "price": p, "variantObjects": [o]} for s, p, o in floorsv]}],
    "stationDefinition": [
        defn("interiorZone1", 150, ["upstairsFurniture"]),
        defn("interiorZone2", 200, ["upstairsPlants"])]}], parent="services")

comment("Sound and effects")
for i in range(4): obj("sound%d" % i, "SoundSource%d" % i, [{"type": "AudioSource"}])
obj("music", "MusicSource", [{"type": "AudioSource", "clip": "../audio/theme.json", "loop": True, "playOnAwake": True, "volume": 0.5}])
obj("buyFx", "BuyEffect", [{"type": "ParticleEffect", "duration": 0.8}])
obj("moneyFx", "MoneyEffect", [{"type": "ParticleEffect", "duration": 0.6}])

comment("Camera, light, joystick")
obj("camera", "Camera", [{"type": "Camera", "fieldOfView": 50, "near": 0.3, "far": 120, "backgroundColor": "#5d7d8f"},
    {"type": "CameraScript", "targetObject": "player", "offset": [-9.5, 12.4, 8], "damping": 4}],
    pos=[-9.5, 12.4, 8], rot=[45, 130.16, 0])
obj("sun", "Sun", [{"type": "DirectionalLight", "color": [1, 0.97, 0.92], "intensity": 0.6, "ambient": [0.42, 0.42, 0.44]}], rot=[50, 150, 0])
obj("joystick", "Joystick", [{"type": "Joystick"}])

comment("Screen: money, the floor's name, the no-money warning, the loading screen")
obj("moneyIcon", "MoneyIcon", [{"type": "Image", "sprite": "coin-circle", "color": "#ffd23f", "anchor": [0.455, 0.07], "size": [44, 44]}])
obj("moneyLabel", "MoneyLabel", [{"type": "TextLabel", "text": "0", "fontSize": 48, "anchor": [0.52, 0.07], "color": "#ffe27a"}])
obj("coinBurst", "CoinBurst", [{"type": "Image", "anchor": [0.45, 0.5], "size": [1, 1], "color": [1, 1, 1, 0]}])
obj("groundSign", "GroundFloorSign", [{"type": "TextLabel", "text": "Ground floor", "fontSize": 24, "anchor": [0.1, 0.07]}])
obj("upstairsSign", "FirstFloorSign", [{"type": "TextLabel", "text": "First floor", "fontSize": 24, "anchor": [0.1, 0.07]}], active=False)
obj("noMoney", "NoMoneyLabel", [{"type": "Animator"}, {"type": "TriggerShowAnimation", "content": "noMoneyText", "trigger": "in", "duration": 1.5}])
obj("noMoneyText", "NoMoneyText", [{"type": "TextLabel", "text": "Not enough coins", "fontSize": 34, "anchor": [0.5, 0.2], "color": "#ff5a4f"}], parent="noMoney")
obj("controlsHint", "ControlsHint", [{"type": "TextLabel", "text": "WASD, arrows, a drag or a gamepad to walk   M +50 coins   Stand on a price to buy",
    "fontSize": 16, "anchor": [0.5, 0.965], "color": [1, 1, 1, 0.75]}])

comment("The style popup of the interior: hidden until its animator's \"show\" is on")
obj("stylePopup", "StylePopup", [{"type": "Animator"}, {"type": "ShowHideAnimation", "content": "stylePopupContent"}])
obj("stylePopupContent", "StylePopupContent", parent="stylePopup")
obj("styleBackground", "StyleBackground", [{"type": "Image", "sprite": "panel", "anchor": [0.5, 0.72], "size": [760, 300], "color": [0.1, 0.12, 0.16, 0.94]}], parent="stylePopupContent")
obj("styleTitle", "StyleTitle", [{"type": "TextLabel", "text": "Choose a style", "fontSize": 32, "anchor": [0.5, 0.555]}], parent="stylePopupContent")
for i, x in enumerate([0.3, 0.5, 0.7]):
    obj("styleIcon%d" % i, "StyleIcon%d" % i, [{"type": "Image", "sprite": "style", "anchor": [x, 0.635], "size": [110, 48],
        "color": ["#f3e5c8", "#a8d8c0", "#e8a5b0"][i]}], parent="stylePopupContent")
    obj("stylePrice%d" % i, "StylePrice%d" % i, [{"type": "TextLabel", "text": "Free", "fontSize": 26, "anchor": [x, 0.705], "color": "#ffe27a"}], parent="stylePopupContent")
    obj("previewStyle%d" % i, "PreviewStyle%d" % i, [{"type": "Button", "anchor": [x, 0.78], "size": [120, 40], "color": "#55606e",
        "onClick": [{"target": "interior", "method": "ChooseVariant", "argument": i}]},
        {"type": "TextLabel", "text": "Try", "fontSize": 22}], parent="stylePopupContent")
    obj("buyStyle%d" % i, "BuyStyle%d" % i, [{"type": "Button", "anchor": [x, 0.855], "size": [120, 40], "color": "#2e8b57",
        "onClick": [{"target": "interior", "method": "BuyButton", "argument": i}]},
        {"type": "TextLabel", "text": "Buy", "fontSize": 22}], parent="stylePopupContent")
obj("closeStylePopup", "CloseStylePopup", [{"type": "Button", "anchor": [0.75, 0.555], "size": [100, 34], "color": "#3a6ea5",
    "onClick": [{"target": "interior", "method": "ClosePopup"}]}, {"type": "TextLabel", "text": "Close", "fontSize": 20}], parent="stylePopupContent")

comment("The ground floor: 20 x 16 (top at y = 0), walls on three sides")
obj("floor", "Floor", [{"type": "BoxCollider", "walkable": True}, mesh("Box", "#dcc8a0")], pos=[0, -0.5, 0], scale=[20, 1, 16])
obj("wallNorth", "Wall", [{"type": "BoxCollider"}, mesh("Box", "#b5654a")], pos=[0, 0.5, 8.2], scale=[20.8, 1, 0.4])
obj("wallEast", "Wall", [{"type": "BoxCollider"}, mesh("Box", "#b5654a")], pos=[10.2, 0.5, 0], scale=[0.4, 1, 16])
obj("wallWest", "Wall", [{"type": "BoxCollider"}, mesh("Box", "#b5654a")], pos=[-10.2, 0.5, 0], scale=[0.4, 1, 16])
obj("groundSpawn", "GroundSpawn", pos=[1, 0, 5])

def zone(id, name, pos, caption, active=True, color="#7fc97f"):
    obj(id, name, [{"type": "SphereCollider", "isTrigger": True, "radius": 1}, {"type": "Animator"},
                   {"type": "BuyPlace", "priceText": id + "Price"}], pos=pos, active=active)
    obj(id + "Pad", "Pad", [mesh("Quad", color)], pos=[0, 0.01, 0], scale=[1.9, 1, 1.9], parent=id)
    obj(id + "Price", "Price", [label("", 40, "#ffe27a")], pos=[0, 0.9, 0], parent=id)
    obj(id + "Caption", "Caption", [label(caption, 26)], pos=[0, 1.7, 0], parent=id)

def table(n, pos):
    id = "table%d" % n
    obj(id, "Table%d" % n, [{"type": "PrefabComponentContainer"}, {"type": "SphereCollider", "isTrigger": True, "radius": 1.9},
        {"type": "Table", "tablePoint": id + "Top", "tableDirtyPrefab": "../templates/trash.json", "chairsTransform": [id + "ChairW", id + "ChairE"]}],
        pos=pos, active=False)
    obj(id + "Body", "Body", [{"type": "BoxCollider"}, mesh("Cylinder", "#f4efe6", True)], pos=[0, 0.38, 0], scale=[1.2, 0.75, 1.2], parent=id)
    obj(id + "Top", "TrashPoint", pos=[0, 0.76, 0], parent=id)
    for side, x, r in (("W", -1.25, 90), ("E", 1.25, -90)):
        obj(id + "Chair" + side, "Chair", [{"type": "SphereCollider", "isTrigger": True, "radius": 0.45}], pos=[x, 0, 0], rot=[0, r, 0], parent=id)
        obj(id + "Seat" + side, "Seat", [mesh("Box", "#8a6244")], pos=[0, 0.25, -0.15], scale=[0.55, 0.5, 0.55], parent=id + "Chair" + side)

comment("Tables: three bought one after the other; each purchase opens the next zone")
for n, z in ((1, 4.5), (2, 1), (3, -2.5)):
    table(n, [-7, 0, z])
    zone("tableZone%d" % n, "TableZone%d" % n, [-4, 0, z], "Table", active=(n == 1))

def place(id, name, pos, onlyReceive, saveId, sign, color, active=True):
    # A place shown later by a purchase fills its references itself when it is switched on.
    own = [{"type": "PrefabComponentContainer"}] if not active else []
    obj(id, name, own + [{"type": "SphereCollider", "isTrigger": True, "radius": 1.2},
        {"type": "WarehousePlace", "resourceType": "FlourSack", "saveId": saveId, "onlyReceive": onlyReceive, "maxWidth": 2, "maxLength": 2,
         "resourceWarehousePoints": id + "Grid"}], pos=pos, active=active)
    obj(id + "Grid", "Grid", pos=[-0.25, 0.08, -0.35], parent=id)
    obj(id + "Pad", "Pad", [mesh("Quad", color)], pos=[0, 0.01, 0], scale=[2.4, 1, 2.4], parent=id)
    obj(id + "Pallet", "Pallet", [mesh("Box", "#a57a52")], pos=[0, 0.04, 0], scale=[1.3, 0.08, 1.7], parent=id)
    obj(id + "Sign", "Sign", [label(sign, 26)], pos=[0, 1.6, 0], parent=id)

comment("The work area: a flour supply, a second one to buy, the shelf the porter fills")
place("supply1", "FlourSupply", [7.5, 0, 5], False, 1, "Flour", "#e9c46a")
place("supply2", "FlourSupply2", [7.5, 0, 1.5], False, 3, "Flour", "#e9c46a", active=False)
place("shelf", "FlourShelf", [7.5, 0, -4.5], True, 2, "Shelf", "#9fc27a")
zone("workZone1", "WorkZone1", [3, 0, 3], "Flour supply")

comment("Staff: the porter first, then a cashier who serves by the desk on their own")
zone("hireZone1", "HireZone1", [3, 0, -1], "Hire a porter", color="#8fb3e0")
zone("hireZone2", "HireZone2", [3, 0, -4], "Hire a cashier", active=False, color="#8fb3e0")
obj("porter", "Porter", [{"type": "PrefabComponentContainer"}, {"type": "Rigidbody"},
    {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
    {"type": "NavMeshAgent", "speed": 3, "acceleration": 8, "angularSpeed": 360, "radius": 0.4, "height": 2},
    {"type": "Animator"}, {"type": "CharacterAnimator", "animator": "porter"},
    {"type": "PlayerBag", "playerBagTransformPoint": "porterBack", "maxCapacityUI": "porterFull", "animateStack": True, "aIHelper": "porter"},
    {"type": "AIHelper", "aiType": "Porter", "aiStep": [
        {"requiredLevel": 0, "warehouse": "supply1", "target": "shelf"},
        {"requiredLevel": 0, "warehouse": "supply2", "target": "shelf"}]}], pos=[6, 0, -1.5], active=False)
obj("porterBody", "Body", [mesh("Capsule", "#3cb371", True)], pos=[0, 0.9, 0], scale=[0.75, 0.9, 0.75], parent="porter")
obj("porterFace", "Face", [mesh("Box", "#f1cfae")], pos=[0, 1.35, 0.3], scale=[0.44, 0.26, 0.2], parent="porter")
obj("porterCap", "Cap", [mesh("Cylinder", "#2e6b4a")], pos=[0, 1.85, 0], scale=[0.5, 0.2, 0.5], parent="porter")
obj("porterBack", "BagPoint", pos=[0, 0.7, -0.7], parent="porter")
obj("porterFull", "FullBagMarker", pos=[0, 2.5, 0], parent="porter", active=False)
obj("porterSign", "PorterSign", [label("Porter", 24)], pos=[0, 2.3, 0], parent="porter")

comment("The cash desk, its hired clerk and the coin pile")
obj("desk", "CashierDesk", pos=[0, 0, -6])
obj("deskBody", "Body", [{"type": "BoxCollider"}, mesh("Box", "#8e6b9e", True)], pos=[0, 0.45, 0], scale=[1.8, 0.9, 1], parent="desk")
obj("cashierProgress", "CashierProgress", [{"type": "Image", "sprite": "circle", "space": "World", "size": [52, 52], "color": "#ffe27a", "fillAmount": 0}],
    pos=[0, 1.9, 0], parent="desk")
obj("deskSign", "Sign", [label("Cash desk", 30)], pos=[0, 2.8, 0], parent="desk")
obj("cashierClerk", "CashierClerk", pos=[0, 0, -7.2], active=False)
obj("clerkBody", "Body", [mesh("Capsule", "#c0392b", True)], pos=[0, 0.9, 0], scale=[0.75, 0.9, 0.75], parent="cashierClerk")
obj("clerkFace", "Face", [mesh("Box", "#f1cfae")], pos=[0, 1.35, 0.3], scale=[0.44, 0.26, 0.2], parent="cashierClerk")
obj("coinPile", "CoinPile", [{"type": "SphereCollider", "isTrigger": True, "radius": 1.0},
    {"type": "CoinReward", "id": 1, "coinPrefab": "../templates/coin.json", "moneyTextAnimator": "coinPileLabel", "maxWidth": 4, "maxLength": 3},
    {"type": "PickCoinCornerScriptedAnimation"}], pos=[2.4, 0, -6], tag="coins")
obj("coinPileLabel", "AmountLabel", [{"type": "Animator"}], pos=[-0.4, 1.8, 0.5], parent="coinPile")
obj("coinPileText", "Text", [label("", 44, "#ffe27a")], parent="coinPileLabel")

comment("The stairs: bought here, then walking through them leads upstairs")
zone("stairsZone", "StairsZone", [-1, 0, 6.5], "Stairs", color="#bcb8b1")
obj("stairs", "Stairs", [{"type": "SphereCollider", "isTrigger": True, "radius": 0.8}, {"type": "FloorTrigger", "floorID": 1}], pos=[3, 0, 6.5], active=False)
for i in range(3):
    obj("stairsStep%d" % i, "Step", [mesh("Box", "#9c8f80", True)], pos=[0, 0.15 + 0.3 * i, 0.4 + 0.3 * i], scale=[1.6, 0.3, 0.3], parent="stairs")
obj("stairsSign", "Sign", [label("Upstairs", 26)], pos=[0, 2, 0.6], parent="stairs")

comment("The first floor, far from the ground floor (beyond the camera's reach): the café upstairs")
U = 300  # [units] z of the first floor's centre
obj("upstairsFloor", "UpstairsFloor", [{"type": "BoxCollider", "walkable": True}, mesh("Box", "#cdbb9a")], pos=[0, -0.5, U], scale=[16, 1, 14])
for id, pos, scale in (("upstairsWallEast", [8.2, 0.5, U], [0.4, 1, 14]), ("upstairsWallWest", [-8.2, 0.5, U], [0.4, 1, 14]),
                       ("upstairsWallNorth", [0, 0.5, U + 7.2], [16.8, 1, 0.4]), ("upstairsWallSouth", [0, 0.5, U - 7.2], [16.8, 1, 0.4])):
    obj(id, "Wall", [{"type": "BoxCollider"}, mesh("Box", "#9c7a5a")], pos=pos, scale=scale)
comment("The interior's styles: walls on the far sides (east and south), and floors")
for id, name, color, active in (("wallCream", "WallCream", "#f3e5c8", True), ("wallMint", "WallMint", "#a8d8c0", False),
                                ("wallRose", "WallRose", "#e8a5b0", False)):
    obj(id, name, active=active)
    obj(id + "East", "WallEast", [mesh("Box", color)], pos=[8.2, 1.6, U], scale=[0.45, 2.2, 14.4], parent=id)
    obj(id + "South", "WallSouth", [mesh("Box", color)], pos=[0, 1.6, U - 7.2], scale=[16.8, 2.2, 0.45], parent=id)
for id, name, color, active in (("floorOak", "FloorOak", "#c8a165", True), ("floorSlate", "FloorSlate", "#8a9199", False),
                                ("floorCherry", "FloorCherry", "#9e4a3a", False)):
    obj(id, name, [mesh("Quad", color)], pos=[0, 0.005, U], scale=[15.6, 1, 13.6], active=active)
obj("upstairsSpawn", "UpstairsSpawn", pos=[0, 0, U - 4.5])
obj("upstairsFurniture", "UpstairsFurniture", pos=[4.5, 0, U - 5], active=False)
obj("sofa", "Sofa", [{"type": "BoxCollider"}, mesh("Box", "#6b4f9e", True)], pos=[0, 0.4, 0], scale=[3, 0.8, 1], parent="upstairsFurniture")
obj("lamp", "Lamp", [mesh("Cylinder", "#f7dc6f", True)], pos=[2.4, 0.9, 0], scale=[0.3, 1.8, 0.3], parent="upstairsFurniture")
obj("upstairsPlants", "UpstairsPlants", pos=[6.5, 0, U + 2], active=False)
obj("plant", "Plant", [mesh("Sphere", "#3f8f3f", True)], pos=[0, 0.6, 0], scale=[1, 1.2, 1], parent="upstairsPlants")
zone("interiorZone1", "InteriorZone1", [0, 0, U], "Walls", color="#d4a5a5")
zone("interiorZone2", "InteriorZone2", [4, 0, U], "Floor", active=False, color="#d4a5a5")
obj("downstairs", "Downstairs", [{"type": "SphereCollider", "isTrigger": True, "radius": 0.8}, {"type": "FloorTrigger", "floorID": 0}], pos=[-6, 0, U - 5])
obj("downstairsPad", "Pad", [mesh("Quad", "#bcb8b1")], pos=[0, 0.01, 0], scale=[1.6, 1, 1.6], parent="downstairs")
obj("downstairsSign", "Sign", [label("Downstairs", 26)], pos=[0, 1.6, 0], parent="downstairs")

comment("The player: a baker in blue, starting in the middle of the ground floor")
obj("player", "Player", [{"type": "CharacterController", "radius": 0.5, "height": 2}, {"type": "Animator"},
    {"type": "CharacterMechanics", "mContr": "joystick", "animator": "player", "maxMoveSpeed": 4, "maxRotateSpeed": 10, "damping": 0.05},
    {"type": "CharacterAnimator", "animator": "player"},
    {"type": "PlayerBag", "playerBagTransformPoint": "bagPoint", "maxCapacityUI": "fullMarker", "animateStack": True},
    {"type": "PlayerInteractive", "noMoneyLabel": "noMoney", "mainCamera": "camera", "moneyParticle": "payFx"}], pos=[0, 0, 0], tag="Player")
obj("playerBody", "Body", [mesh("Capsule", "#2f6fff", True)], pos=[0, 0.9, 0], scale=[0.8, 0.9, 0.8], parent="player")
obj("playerFace", "Face", [mesh("Box", "#f1cfae")], pos=[0, 1.35, 0.3], scale=[0.46, 0.26, 0.2], parent="player")
obj("playerHat", "Hat", [mesh("Cylinder", "#f7f4ee")], pos=[0, 1.88, 0], scale=[0.55, 0.32, 0.55], parent="player")
obj("bagPoint", "BagPoint", pos=[0, 0.7, -0.72], parent="player")
obj("fullMarker", "FullBagMarker", [label("MAX", 30, "#ff5a4f")], pos=[0, 2.5, 0], parent="player", active=False)
obj("payFx", "PayEffect", [{"type": "ParticleEffect", "loop": True, "color": [1, 0.85, 0.2, 1]}], pos=[0, 1, 0], parent="player")

comment("The loading screen, last so that it covers everything while the floors switch")
obj("loadingScreen", "LoadingScreen", [{"type": "Animator"}, {"type": "TriggerShowAnimation", "content": "loadingPanel", "trigger": "show", "duration": 2.0}])
obj("loadingPanel", "LoadingPanel", [{"type": "Image", "sprite": "panel", "anchor": [0.5, 0.5], "size": [4000, 2000], "color": [0.08, 0.09, 0.12, 1]}], parent="loadingScreen")
obj("loadingText", "LoadingText", [{"type": "TextLabel", "text": "Loading...", "fontSize": 48, "anchor": [0.5, 0.5]}], parent="loadingPanel")

header = """// Purchases, staff and floors. Stand on a price to pay into it, a few coins
// every 0.07 s; a finished purchase shows what it bought and opens the next
// zone. Chains: three tables (30, 60, 90 coins), a second flour supply (120;
// the camera shows it), the staff (a porter for 200, then a cashier for 300
// who serves by the desk on their own), the stairs (100) and upstairs the
// interior in two stages (150, 200), each with a popup to choose a style.
// The hired porter carries flour from the supplies to the shelf. Leaving the
// stairs or the way down switches floors behind a loading screen.
//
// Headless, with 600 coins, the input script buys the tables, the supply and
// the porter and pays 100 of the cashier's 300:
//   loafline --headless --scene assets/scenes/purchase-demo.json --prefs assets/scenes/purchase-demo-prefs.json
//            --input assets/scenes/purchase-demo-input.json --seconds 40 --data-dir DIR
// Run it again on the same --data-dir without --prefs and --input: what was
// bought is there, the cashier still costs 200, and the porter works.
// The joystick is turned by -130 degrees before it maps to world x/z."""


# ---- Walks ---------------------------------------------------------------------------
SPEED = 4.0  # [units/s] the player's walking speed


def stick(d):
    """The joystick deflection that walks along the world direction d (x, z)."""
    a = math.radians(130.0)
    return [round(d[0]*math.cos(a) - d[1]*math.sin(a), 4), round(d[0]*math.sin(a) + d[1]*math.cos(a), 4)]
def plan(start, legs, t0=0.5):
    """Events that walk from start through legs [((x, z), seconds to stand there)], from t0 on;
    returns them with the time the last stand ends."""
    events = []
    t = t0
    pos = start
    for target, stand in legs:
        dx, dz = target[0] - pos[0], target[1] - pos[1]
        dist = math.hypot(dx, dz)
        events.append({"time": round(t, 2), "joystick": stick((dx / dist, dz / dist))})
        t += dist / SPEED
        events.append({"time": round(t, 2), "joystick": [0, 0]})
        t += stand
        pos = target
    return events, t


def emit(path, header, events):
    lines = [header, '{ "events": [']
    lines += ["    " + json.dumps(e, separators=(", ", ": ")) + ("," if i < len(events)-1 else "") for i, e in enumerate(events)]
    lines.append("] }")
    open(path, "w").write("\n".join(lines) + "\n")

scene.write(ROOT + "/assets/scenes/purchase-demo.json", header)

events, _ = plan((0, 0), [((-4, 4.5), 2.0), ((-4, 1), 2.2), ((-4, -2.5), 2.4), ((3, 3), 2.5), ((3, -1), 2.6), ((3, -4), 1.5)])
emit(ROOT + "/assets/scenes/purchase-demo-input.json", """// The purchase demo's shopping round with the 600 coins of purchase-demo-prefs.json:
// the three tables (30, 60, 90), the second flour supply (120), the porter
// (200), then the cashier until the coins run out (100 of 300). Each stop
// waits for the zone's 25 payment steps; the joystick is turned by -130
// degrees before it maps to world x/z.""", events)
# Resume: 4 x M (+200 coins), then the cashier's zone.
events = [{"time": 0.2 + 0.1 * i, "key": "M"} for i in range(4)]
walk, _ = plan((0, 0), [((3, -4), 3.0)], t0=0.8)
emit(ROOT + "/tests/e2e/purchase-resume-input.json", """// The purchase demo after its shopping round: M four times (200 coins), then
// the cashier's zone, where 200 of the 300 are still to pay.""", events + walk)
# Interior popup: through the stairs, up to the first interior stage, buy it, try the mint walls.
ev1, t = plan((0, 0), [((0.5, 6.5), 0.0), ((4.6, 6.5), 2.3)], t0=0.3)
ev2, t = plan((0, 295.5), [((0, 300), 2.6)], t0=t)
ev3 = [{"time": round(t, 2), "button": "PreviewStyle1"}]
emit(ROOT + "/tests/e2e/interior-popup-input.json", """// The purchase demo with the stairs bought (interior-popup-prefs.json): walk
// through the stairs (the floor switches behind the loading screen), buy the
// first interior stage upstairs, and try the mint walls in the style popup.""", ev1 + ev2 + ev3)

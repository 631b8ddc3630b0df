#!/usr/bin/env python3
"""Writes assets/scenes/library-demo.json, the studio library's demo scene.

The stations are laid out on the screen's axes: u to the right of the screen,
v up it (away from the camera, which looks along compass heading 130 degrees,
as the joystick mapping of CharacterMechanics expects). Run from anywhere:
    python3 tools/make-library-demo-scene.py
"""
import json, math, os, pathlib, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import check  # noqa: E402

F = (math.sin(math.radians(130)), math.cos(math.radians(130)))   # screen up: (0.766, -0.643)
R = (math.cos(math.radians(130)), -math.sin(math.radians(130)))  # screen right: (-0.643, -0.766)
def W(u, v, y=0.0):
    x = u * R[0] + v * F[0]
    z = u * R[1] + v * F[1]
    return [round(x, 2), round(y, 2), round(z, 2)]
YAW = 130.0  # an object turned by this faces away from the camera

sections = []
def section(title, objs):
    sections.append((title, objs))

def obj(id, name, components=None, parent=None, pos=None, rot=None, scale=None, active=True, tag=None):
    o = {"id": id, "name": name}
    if tag: o["tag"] = tag
    if not active: o["active"] = False
    if parent: o["parent"] = parent
    t = {}
    if pos is not None: t["position"] = pos
    if rot is not None: t["rotation"] = rot
    if scale is not None: t["scale"] = scale
    if t: o["transform"] = t
    if components: o["components"] = components
    return o

def mesh(kind, color, shadow=False):
    c = {"type": "MeshRenderer", "mesh": kind, "color": color}
    if shadow: c["castShadow"] = True
    return c

def world_label(text, size=20, color="#ffffff"):
    return {"type": "TextLabel", "text": text, "space": "World", "fontSize": size, "color": color}

def sign(id, text, u, v, color="#2b2d42", height=3.0):
    w = 0.2 * len(text) + 0.5
    return [obj(id, text.title().replace(" ", "") + "Sign", [{"type": "OrientateToCamera", "constantlyUpdateRotation": True},
                                     world_label(text, 32)], pos=W(u, v, height)),
            obj(id + "Board", "Board", [mesh("Box", color)], parent=id, scale=[w, 0.55, 0.05])]

def pad(id, name, u, v, color, label, actions=None, zone_type="TimedCallButton", extra=None, active=True, radius=1.0):
    comps = [{"type": "SphereCollider", "isTrigger": True, "radius": radius}]
    z = {"type": zone_type, "progressUI": id + "Fill"}
    if actions is not None: z["onAction"] = actions
    if extra: z.update(extra)
    comps.append(z)
    return [obj(id, name, comps, pos=W(u, v), active=active),
            obj(id + "Disc", "Disc", [mesh("Cylinder", color)], parent=id, pos=[0, 0.03, 0], scale=[2 * radius, 0.06, 2 * radius]),
            obj(id + "Fill", "Progress", [{"type": "Image", "space": "World", "sprite": "radial", "fillAmount": 0,
                                          "size": [70, 70], "color": "#ffffffd0"}, {"type": "ImageProgressUI"}],
                parent=id, pos=[0, 0.1, 0]),
            obj(id + "Label", "Label", [world_label(label, 28, "#fff6d5")], parent=id, pos=[0, 0.9, 0])]

def call(target, method, argument=None):
    c = {"target": target, "method": method}
    if argument is not None: c["argument"] = argument
    return c

# ---- Services, camera, light, floor, player -----------------------------------
objs = [
    obj("services", "SceneServices", [{"type": "SceneComponentContainer"}]),
    obj("gameManager", "GameManager", [{"type": "GameManager", "mainCamera": "camera", "targetFrameRate": 60}], parent="services"),
    obj("playerMediator", "PlayerMediator", [{"type": "PlayerMediator", "playerTransform": "player"}], parent="services"),
    obj("catalogue", "ResourceDatabase", [{"type": "ResourceDatabase", "productItems": [
        {"resourceType": "FlourSack", "ObjectPrefab": "../templates/flour-sack.json", "productTypeName": "Flour", "productTypeSprite": "flour-sack"},
        {"resourceType": "SugarSack", "ObjectPrefab": "../templates/sugar-sack.json", "productTypeName": "Sugar", "productTypeSprite": "sugar-sack"}]}],
        parent="services"),
    obj("camera", "Camera", [{"type": "Camera", "fieldOfView": 42, "near": 0.3, "far": 200, "backgroundColor": "#5d7d8f",
                              "target": "cameraFocus", "offset": [-9.35, 12.24, 7.89]}], pos=[-9.35, 13.24, 7.89]),
    obj("sun", "Sun", [{"type": "DirectionalLight", "color": [1, 0.97, 0.92], "intensity": 0.6, "ambient": [0.42, 0.42, 0.44]}], rot=[50, 150, 0]),
    obj("floor", "Floor", [{"type": "BoxCollider"}, mesh("Box", "#c9d6a3")], pos=[0, -0.5, 0], scale=[34, 1, 34]),
    obj("plaza", "Plaza", [mesh("Quad", "#d8cfb4")], pos=[0, 0.005, 0], scale=[26, 1, 26], rot=[0, 40, 0]),
    obj("joystick", "Joystick", [{"type": "Joystick"}]),
    obj("player", "Player", [{"type": "CharacterController", "radius": 0.5, "height": 2}, {"type": "Animator"},
        {"type": "CharacterMechanics", "mContr": "joystick", "animator": "player", "maxMoveSpeed": 5, "maxRotateSpeed": 10, "damping": 0.05},
        {"type": "CharacterAnimator", "animator": "player"}], pos=[0, 0, 0], tag="Player"),
    obj("playerBody", "Body", [mesh("Capsule", "#2f6fff", True)], parent="player", pos=[0, 0.9, 0], scale=[0.8, 0.9, 0.8]),
    obj("playerFace", "Face", [mesh("Box", "#f1cfae")], parent="player", pos=[0, 1.35, 0.3], scale=[0.46, 0.26, 0.2]),
    obj("playerHat", "Hat", [mesh("Cylinder", "#f7f4ee")], parent="player", pos=[0, 1.88, 0], scale=[0.55, 0.32, 0.55]),
    obj("cameraFocus", "CameraFocus", parent="player", pos=[0, 1, 0]),
]
section("Services, camera, floor and the player (GameManager: Escape closes the newest popup or quits)", objs)

# ---- HUD -------------------------------------------------------------------------
hud = [
    obj("coinsLabel", "CoinsLabel", [{"type": "TextLabel", "text": "0", "fontSize": 34, "anchor": [0.07, 0.04], "color": "#ffe27a"},
                                     {"type": "Image", "sprite": "coin", "color": "#f4c430"}]),
    obj("coinBar", "CoinBar", [{"type": "HealthBarUI", "innerBar": "coinBarInner", "middleBar": "coinBarMiddle", "mask": "coinBarMask",
                                "maskSprites": ["segments-1", "segments-2", "segments-3", "segments-4", "segments-5", "segments-6"]}]),
    obj("coinBarBack", "Back", [{"type": "Image", "anchor": [0.1, 0.1], "size": [240, 20], "color": "#1b1b1bb0"}], parent="coinBar"),
    obj("coinBarMiddle", "Trailing", [{"type": "Image", "anchor": [0.1, 0.1], "size": [240, 20], "color": "#fff4d0", "fillAmount": 0}], parent="coinBar"),
    obj("coinBarInner", "Fill", [{"type": "Image", "anchor": [0.1, 0.1], "size": [240, 20], "color": "#f4b400", "fillAmount": 0}], parent="coinBar"),
    obj("coinBarMask", "Divisions", [{"type": "Image", "anchor": [0.1, 0.1], "size": [240, 20], "color": "#2b2118"}], parent="coinBar"),
    obj("gemsLabel", "GemsLabel", [{"type": "TextLabel", "text": "0", "fontSize": 30, "anchor": [0.05, 0.165], "color": "#9be7ff"},
                                   {"type": "Image", "sprite": "circle", "color": "#4cc9f0"}]),
]
gem_groups = []
for g in range(3):
    segs = []
    for k in range(3):
        i = g * 3 + k
        sid = "gem%d" % i
        hud.append(obj(sid + "Slot", "GemSlot%d" % (i + 1), [{"type": "Image", "sprite": "circle", "anchor": [0.1 + 0.026 * i + 0.012 * g, 0.165],
                                                  "size": [20, 20], "color": "#ffffff30"}]))
        hud.append(obj(sid, "Gem%d" % (i + 1), [{"type": "Image", "sprite": "circle", "anchor": [0.1 + 0.026 * i + 0.012 * g, 0.165],
                                                  "size": [20, 20], "color": "#4cc9f0"}]))
        segs.append(sid)
    hud.append(obj("gemGroup%d" % g, "GemGroup%d" % (g + 1), [{"type": "SimpleSegmentIndicator", "segments": segs}]))
    gem_groups.append("gemGroup%d" % g)
hud += [
    obj("gemMeter", "GemMeter", [{"type": "SerialIndicator", "indicators": gem_groups}]),
    obj("wallet", "Wallet", [{"type": "CoinGemWallet", "coinsText": "coinsLabel", "gemsText": "gemsLabel", "coinsBar": "coinBar",
                              "coinsBarMaximum": 150, "coinsPerSegment": 25, "gemsIndicator": "gemMeter", "gemsIndicatorMaximum": 9,
                              "coinsPerGem": 30}]),
    obj("tourLabel", "TourLabel", [{"type": "TextLabel", "text": "", "fontSize": 26, "anchor": [0.5, 0.035], "color": "#ffffff"}]),
    obj("tourBar", "TourBar", [{"type": "Slider", "anchor": [0.5, 0.095], "size": [380, 14], "color": "#5ac05a"}]),
    obj("infoButton", "InfoButton", [{"type": "Button", "anchor": [0.82, 0.045], "size": [150, 48], "color": "#3d5a80",
                                      "onClick": [call("infoPopUp", "Show")]},
                                     {"type": "TextLabel", "text": "Info", "fontSize": 22}]),
    obj("tradeButton", "TradeButton", [{"type": "Button", "anchor": [0.95, 0.045], "size": [150, 48], "color": "#2a9d8f",
                                        "onClick": [call("tradePopUp", "Show")]},
                                       {"type": "TextLabel", "text": "Trade", "fontSize": 22}]),
    obj("hint", "ControlsHint", [{"type": "TextLabel", "text": "WASD or a drag to walk   stand on a pad for a second   Esc closes the newest popup, or quits",
                                  "fontSize": 16, "anchor": [0.5, 0.965], "color": [1, 1, 1, 0.75]}]),
]
section("Screen: the typed wallet (coins with a segmented bar, gems on segment indicators), the checklist, popup buttons", hud)

# ---- Popups ----------------------------------------------------------------------
pop = [
    obj("infoPopUp", "InfoPopUp", [{"type": "Animator"}, {"type": "ShowHideAnimation", "content": "infoContent", "parameter": "Show"},
                                   {"type": "ScenePopUp"}]),
    obj("infoContent", "Content", parent="infoPopUp"),
    obj("infoPanel", "Panel", [{"type": "Image", "anchor": [0.27, 0.52], "size": [560, 430], "color": [0.08, 0.09, 0.12, 0.9]}], parent="infoContent"),
    obj("infoTitle", "Title", [{"type": "TextLabel", "text": "The studio library", "anchor": [0.27, 0.27], "fontSize": 30, "color": "#ffe27a"}], parent="infoContent"),
    obj("infoText", "Text", [{"type": "TextLabel", "anchor": [0.27, 0.43], "fontSize": 18, "color": "#e8e8e8", "text":
        "Pads act after a second: coins, a house\nfrom the sky, a garden. Crates fly between\npiles, the pantry keeps its stacks.\nThe back key closes the newest popup."}], parent="infoContent"),
    obj("infoLock", "LockToggle", [{"type": "Toggle", "isOn": False, "anchor": [0.33, 0.6], "size": [80, 40],
                                    "onValueChanged": [call("infoPopUp", "BlockBackButton")]},
                                   {"type": "TextLabel", "text": "Lock against the back key", "fontSize": 18}], parent="infoContent"),
    obj("infoTrade", "InfoTradeButton", [{"type": "Button", "anchor": [0.19, 0.71], "size": [170, 46], "color": "#2a9d8f",
                                          "onClick": [call("tradePopUp", "Show")]},
                                         {"type": "TextLabel", "text": "Trade...", "fontSize": 20}], parent="infoContent"),
    obj("infoClose", "InfoClose", [{"type": "Button", "anchor": [0.35, 0.71], "size": [170, 46], "color": "#6c757d",
                                    "onClick": [call("infoPopUp", "Hide")]},
                                   {"type": "TextLabel", "text": "Close", "fontSize": 20}], parent="infoContent"),

    obj("tradePopUp", "TradePopUp", [{"type": "Animator"}, {"type": "ShowHideAnimation", "content": "tradeContent", "parameter": "Show"},
                                     {"type": "ScenePopUp", "confirmationSlider": "tradeSlider",
                                      "onConfirmed": [call("wallet", "BuyGems", 1), call("tour", "CompleteStep", 3)]}]),
    obj("tradeContent", "Content", parent="tradePopUp"),
    obj("tradePanel", "Panel", [{"type": "Image", "anchor": [0.74, 0.5], "size": [500, 300], "color": [0.08, 0.09, 0.12, 0.9]}], parent="tradeContent"),
    obj("tradeTitle", "Title", [{"type": "TextLabel", "text": "A gem for 30 coins", "anchor": [0.74, 0.35], "fontSize": 28, "color": "#9be7ff"}], parent="tradeContent"),
    obj("tradeSlider", "TradeSlider", [{"type": "Slider", "interactable": True, "anchor": [0.77, 0.5], "size": [300, 26], "color": "#4cc9f0"},
                                       {"type": "TextLabel", "text": "Slide", "fontSize": 18},
                                       {"type": "ConfirmationSliderUI", "handle": "tradeSlider", "threshold": 0.85}], parent="tradeContent"),
    obj("tradeClose", "TradeClose", [{"type": "Button", "anchor": [0.74, 0.64], "size": [160, 44], "color": "#6c757d",
                                      "onClick": [call("tradePopUp", "Hide")]},
                                     {"type": "TextLabel", "text": "Close", "fontSize": 20}], parent="tradeContent"),
]
section("Library popups: info (with a lock against the back key) and trade (slide to confirm)", pop)

# ---- Checklist -----------------------------------------------------------------
house_parts = ["houseBase", "houseBack", "houseLeft", "houseRight", "houseFrontLeft", "houseFrontRight", "houseRoof", "houseChimney", "houseZone"]
garden_parts = ["fence", "flower0", "flower1", "flower2", "flower3", "flower4", "bush0", "bush1"]
tour = [obj("tour", "Tour", [{"type": "ChecklistProgressHandler", "saveKey": "LibraryDemo_Step", "stepText": "tourLabel", "progressBar": "tourBar",
    "finishedText": "Tour complete: the library at work",
    "stepsData": [
        {"text": "Stand on the coin pad"},
        {"text": "Build the house on its pad", "objectsToShow": ["buildPad"], "objectsWhenDone": house_parts},
        {"text": "Plant the garden", "objectsToShow": ["gardenPad"], "objectsWhenDone": garden_parts},
        {"text": "Trade 30 coins for a gem (Trade)", "requiredActive": ["gem0"]}]}])]
section("The checklist: steps in order, kept under LibraryDemo_Step", tour)

# ---- Coin pad ------------------------------------------------------------------
coin = pad("coinPad", "CoinPad", -2.5, -2.0, "#e9c46a", "+10 coins",
           [call("wallet", "AddCoins", 10), call("tour", "CompleteStep", 0)])
coin += [obj("coinSpin", "SpinningCoin", [{"type": "SimpleRotation", "speed": 120, "axis": [0, 1, 0]}], parent="coinPad", pos=[0, 1.6, 0]),
         obj("coinSpinFace", "Face", [mesh("Cylinder", "#f4c430")], parent="coinSpin", rot=[90, 0, 0], scale=[0.7, 0.08, 0.7])]
coin += sign("coinSign", "Timer button", -2.5, -3.4, height=0.6)
section("A timed button (TimedCallButton): a second on the pad pays 10 coins", coin)

# ---- Crates -------------------------------------------------------------------------
crates = [
    obj("cratePile", "CratePile", [{"type": "FlyingItemPlace", "maxWidth": 2, "maxLength": 2, "step": [0.7, 0.25, 0.5],
        "itemPrefab": "../templates/crate.json", "startItems": 8, "countIndicator": "crateTower", "capacity": 8}], pos=W(-8.5, 2.2)),
    obj("crateTower", "CrateTower", [{"type": "IntScaleIndicator", "towerObject": "crateTowerScale", "scaleVector": [0, 0.9, 0]}], pos=W(-9.8, 3.4)),
    obj("crateTowerScale", "Scale", parent="crateTower"),
    obj("crateTowerMesh", "Tower", [mesh("Cylinder", "#e76f51")], parent="crateTowerScale", pos=[0, 1, 0], scale=[0.35, 2, 0.35]),
    obj("crateShelf", "CrateShelf", [{"type": "FlyingItemPlace", "maxWidth": 2, "maxLength": 2, "step": [0.7, 0.25, 0.5],
        "countIndicator": "shelfSegments", "capacity": 8}], pos=W(-8.5, -2.6)),
    obj("pileMat", "PileMat", [mesh("Box", "#8d6e63")], parent="cratePile", pos=[0.35, 0.01, 0.25], scale=[1.7, 0.02, 1.4]),
    obj("shelfMat", "ShelfMat", [mesh("Box", "#5e8d87")], parent="crateShelf", pos=[0.35, 0.01, 0.25], scale=[1.7, 0.02, 1.4]),
    obj("shelfSegments", "ShelfSegments", [{"type": "PopSegmentIndicator", "animationLength": 0.3, "popHeight": 0.6,
        "segments": ["shelfSeg%d" % i for i in range(8)]}]),
]
for i in range(8):
    crates.append(obj("shelfSlot%d" % i, "Slot%d" % i, pos=W(-10.0 + 0.45 * i, -4.0, 0.15)))
    crates.append(obj("shelfSeg%d" % i, "Segment%d" % i, [{"type": "ScriptedAnimationPlayer"}, mesh("Box", "#2a9d8f")],
                      parent="shelfSlot%d" % i, scale=[0.3, 0.3, 0.3]))
crates += pad("toShelf", "CratesToShelf", -5.8, 0.9, "#8ecae6", "Crates down", zone_type="ItemTransferButton",
              extra={"from": "cratePile", "to": "crateShelf"}, actions=None, radius=0.8)
crates += pad("toPile", "CratesToPile", -5.8, -1.2, "#ffb703", "Crates up", zone_type="ItemTransferButton",
              extra={"from": "crateShelf", "to": "cratePile"}, actions=None, radius=0.8)
crates += sign("crateSign", "Process button", -8.6, -0.3, height=1.2)
section("Generic storage (FlyingItemPlace) with process buttons (ItemTransferButton); a scale tower and popping segments count the crates", crates)

# ---- Pantry ----------------------------------------------------------------------
pantry = [obj("pantry", "Pantry", [{"type": "AdvancedWarehouse", "resourceTypes": ["FlourSack", "SugarSack"], "positionPlace": "pantryStacks"}],
              pos=W(-0.8, 5.0)),
          obj("pantryStacks", "Stacks", parent="pantry", rot=[0, 184.5, 0]),
          obj("pantryFloor", "Floor", [mesh("Box", "#9c8466")], parent="pantryStacks", pos=[0.75, 0.01, 1.05], rot=[0, 35.5, 0], scale=[1.2, 0.02, 3.0])]
pantry += pad("deliverFlour", "DeliverFlour", -3.0, 2.4, "#f1e3c4", "Deliver flour", zone_type="AdvancedWarehouseZone",
              extra={"warehouse": "pantry", "resourceType": "FlourSack", "deliver": True, "maxItems": 10}, actions=None, radius=0.8)
pantry += pad("deliverSugar", "DeliverSugar", -0.8, 2.2, "#f7f7f7", "Deliver sugar", zone_type="AdvancedWarehouseZone",
              extra={"warehouse": "pantry", "resourceType": "SugarSack", "deliver": True, "maxItems": 10}, actions=None, radius=0.8)
pantry += pad("takeFlour", "TakeFlour", 1.4, 2.4, "#e76f51", "Take flour", zone_type="AdvancedWarehouseZone",
              extra={"warehouse": "pantry", "resourceType": "FlourSack", "deliver": False}, actions=None, radius=0.8)
pantry += sign("pantrySign", "Advanced warehouse", -0.8, 6.8, height=1.4)
section("The advanced warehouse: four balanced stacks of flour and sugar, kept in the preferences; taking flour lets sugar above slide down", pantry)

# ---- House -------------------------------------------------------------------------
hu, hv = 6.5, 3.2
def hp(dx, dz, y):  # house-local offsets along screen axes
    return W(hu + dx, hv + dz, y)
house = [
    obj("houseDrop", "HouseDrop", [{"type": "DropFromSkyEnvironmentActivator", "objectsToShow": house_parts,
        "height": 9, "animationTime": 0.45, "animationInterval": 0.16}]),
    obj("houseBase", "HouseBase", [mesh("Box", "#b08968")], pos=hp(0, 0, 0.05), rot=[0, YAW, 0], scale=[3.2, 0.1, 3.2], active=False),
    obj("houseBack", "BackWall", [mesh("Box", "#f2e8cf", True)], pos=hp(0, 1.5, 0.9), rot=[0, YAW, 0], scale=[3.2, 1.8, 0.16], active=False),
    obj("houseLeft", "LeftWall", [mesh("Box", "#ede0c8", True)], pos=hp(-1.5, 0, 0.9), rot=[0, YAW, 0], scale=[0.16, 1.8, 3.2], active=False),
    obj("houseRight", "RightWall", [mesh("Box", "#ede0c8", True)], pos=hp(1.5, 0, 0.9), rot=[0, YAW, 0], scale=[0.16, 1.8, 3.2], active=False),
    obj("houseFrontLeft", "FrontWallLeft", [mesh("Box", "#f2e8cf")], pos=hp(-1.0, -1.5, 0.9), rot=[0, YAW, 0], scale=[1.2, 1.8, 0.16], active=False),
    obj("houseFrontRight", "FrontWallRight", [mesh("Box", "#f2e8cf")], pos=hp(1.0, -1.5, 0.9), rot=[0, YAW, 0], scale=[1.2, 1.8, 0.16], active=False),
    obj("houseRoof", "Roof", [mesh("Cone", "#bc4749", True)], pos=hp(0, 0, 2.35), rot=[0, YAW + 45, 0], scale=[4.6, 1.1, 4.6], active=False),
    obj("houseChimney", "Chimney", [mesh("Box", "#6d4c41")], pos=hp(0.8, 0.7, 2.6), rot=[0, YAW, 0], scale=[0.4, 0.9, 0.4], active=False),
    obj("houseZone", "HouseInside", [{"type": "BoxCollider", "isTrigger": True, "size": [2.8, 2.0, 2.8]},
        {"type": "CharacterRoofSwitcher", "roofObjects": ["houseRoof", "houseChimney"], "objectsToDisable": ["insideLabel"]}],
        pos=hp(0, 0, 1.0), rot=[0, YAW, 0], active=False),
    obj("insideLabel", "InsideLabel", [world_label("Inside: the roof is off", 28, "#ffd6a5")], parent="houseZone", pos=[0, 1.6, 0], active=False),
]
house += pad("buildPad", "BuildPad", 3.3, 0.9, "#90be6d", "Build the house", [call("houseDrop", "Show", False), call("tour", "CompleteStep", 1)], active=False)
house += sign("houseSign", "Drop from the sky", 4.0, 4.6, height=1.2)
section("Drop from the sky (DropFromSkyEnvironmentActivator) builds the house; its roof switcher lifts the roof while a character is inside", house)

# ---- Garden -------------------------------------------------------------------------
gu, gv = 6.8, -2.6
garden = [obj("garden", "Garden", [{"type": "EnvironmentActivator", "objectsToShow": garden_parts}]),
          obj("fence", "Fence", [mesh("Box", "#8d6e63")], pos=W(gu, gv - 1.3, 0.35), rot=[0, YAW, 0], scale=[3.6, 0.7, 0.12], active=False)]
colors = ["#ff006e", "#ffbe0b", "#fb5607", "#8338ec", "#ff99c8"]
for i in range(5):
    garden.append(obj("flower%d" % i, "Flower%d" % i, [mesh("Sphere", colors[i])], pos=W(gu - 1.4 + 0.7 * i, gv + (0.3 if i % 2 else -0.3), 0.35),
                      scale=[0.4, 0.4, 0.4], active=False))
garden += [obj("bush0", "Bush0", [mesh("Sphere", "#52b788")], pos=W(gu - 1.6, gv + 1.0, 0.4), scale=[0.9, 0.8, 0.9], active=False),
           obj("bush1", "Bush1", [mesh("Sphere", "#40916c")], pos=W(gu + 1.5, gv + 1.0, 0.45), scale=[1.0, 0.9, 1.0], active=False)]
garden += pad("gardenPad", "GardenPad", 3.3, -2.0, "#b7e4c7", "Plant the garden", [call("garden", "Show", False), call("tour", "CompleteStep", 2)], active=False)
garden += sign("gardenSign", "Environment activator", 6.8, -4.4, height=1.6)
section("A plain environment activator plants the garden at once", garden)

# ---- Cart ---------------------------------------------------------------------------
cart = [obj("cart", "DeliveryCart", [{"type": "SimpleRotation", "speed": 60, "axis": [0, 1, 0]},
                                     {"type": "SimpleShift", "speed": 1.5, "axis": [0, 0, 1]}], pos=W(-5.0, 5.6)),
        obj("cartBody", "Body", [mesh("Box", "#457b9d", True)], parent="cart", pos=[0, 0.45, 0], scale=[0.8, 0.5, 1.3]),
        obj("cartCab", "Cab", [mesh("Box", "#a8dadc")], parent="cart", pos=[0, 0.85, 0.35], scale=[0.7, 0.4, 0.5])]
cart += sign("cartSign", "Rotation and shift", -5.0, 7.8, height=2.2)
section("SimpleRotation and SimpleShift on one object: a cart driving in circles", cart)

out = []
out.append("// The studio library at work, one station per module. Walk with WASD (or a drag);")
out.append("// every pad acts after a second of standing on it. The checklist at the top leads")
out.append("// through the stations in order: the coin pad (timer button, typed wallet), the")
out.append("// house that drops from the sky (its roof lifts while you are inside), the garden")
out.append("// (plain activator), a gem bought in the Trade popup (slide to confirm). Crates move")
out.append("// between two generic stores on the process pads, counted by a tower and by popping")
out.append("// segments; the pantry (advanced warehouse) keeps flour and sugar in four stacks.")
out.append("// Signs turn to the camera. Escape closes the newest library popup, or quits.")
out.append("// Written by tools/make-library-demo-scene.py: edit that and run it again.")
out.append('{ "objects": [')
entries = []
for si, (title, objs_) in enumerate(sections):
    lines = []
    lines.append("    // ---- " + title)
    for oi, o in enumerate(objs_):
        last = si == len(sections) - 1 and oi == len(objs_) - 1
        text = json.dumps(o, ensure_ascii=False)
        if len(text) > 150 and "components" in o:
            head = dict((k, v) for k, v in o.items() if k != "components")
            comps = [json.dumps(c, ensure_ascii=False) for c in o["components"]]
            text = json.dumps(head, ensure_ascii=False)[:-1] + ',\n      "components": [\n        ' + ",\n        ".join(comps) + " ] }"
        lines.append("    " + text + ("" if last else ","))
    entries.append("\n".join(lines))
out.append("\n\n".join(entries))
out.append("] }")
check([o for _, objs_ in sections for o in objs_])
scene = pathlib.Path(__file__).resolve().parent.parent / "assets" / "scenes" / "library-demo.json"
scene.write_text("\n".join(out) + "\n")
print(scene, "objects:", sum(len(o) for _, o in sections))

"""The hand-set skeleton of Hiyahara: river, railway, roads, districts and the land around them.

Everything the generator builds hangs on this file. Coordinates are map units (about 1.04 to the metre),
x to the right, y down; north is 57 degrees clockwise from up, so the valley runs from the top of the
map (upstream) to the bottom.

Editing guide:
- WAYS are drawn roads and paths: id -> (class, control points, smoothing rounds). Smoothing rounds the
  corners (the ends stay put).
- A junction is where two ways cross: J("a", "b") or J("a", "b", near=(x, y)) when they cross twice.
- ZONES lasso the districts. Every face of the street network (a piece of land between streets) whose
  inner point lies in a zone's ring belongs to that zone's district; the first zone listed wins. A zone
  may add grid streets inside its ring (families of near-parallel streets at an angle).
- The block counts of the districts live in tables/districts.json; the generator merges neighbouring
  faces of a district until its count is met, so a district needs at least as many faces as blocks.
- BUILT says how densely each district is built: core, town, suburb, village, works.
"""

# The river, upstream to downstream. Its labels and bridges are placed along it.
RIVER = [(700, -1700), (665, -1450), (545, -1190), (330, -915), (125, -640), (20, -350), (0, -70), (55, 195),
         (215, 480), (480, 790), (790, 1090), (1000, 1370), (1115, 1700)]
RIVER_WIDTH = 60
BANK = 74  # from the river's centre to its bank roads

# The railway, from the north-east to the south-west; the station stands on its north-west side.
RAIL = [(2560, -560), (2180, -205), (1800, 140), (1470, 480), (1120, 800), (790, 1090), (440, 1370),
        (-140, 1740)]
STATION = (1420, 450)  # centre of the station building

# Left, top, right, bottom of the map: the land the town is laid out on, and the frame that the pan shows
# whole (its size sets the pan's limits).
MAP = (-2500, -1660, 2500, 1680)
# The picture's extent, centred on the origin as the pan's limits take it to be: past the map the picture runs
# on over the country around the town, which the app fades out towards this edge.
EXTENT = (-3140, -2320, 3140, 2320)

# Classes and drawn widths.
WIDTH = {"footpath": 3, "lane": 6, "street": 10, "mainroad": 18}

WAYS = {
    # --- main roads; an end on the map edge gets a direction sign ---
    # The valley road on the east bank, through the town from the top to the bottom edge.
    "valley": ("mainroad", [(1010, -1690), (975, -1450), (880, -1160), (735, -900), (640, -640), (700, -380),
                            (800, -150), (845, 40), (842, 330), (836, 640), (900, 800), (1000, 915),
                            (1130, 1110), (1240, 1400), (1300, 1690)], 2),
    # The road across the valley: west hills, the main bridge, the centre, the east hills.
    "cross": ("mainroad", [(-2495, -40), (-2050, -70), (-1550, -20), (-1020, 30), (-560, 60), (-215, 72),
                           (120, 78), (420, 64), (845, 40), (1336, 48), (1700, 45), (1930, 35), (2150, 5),
                           (2330, -70), (2495, -120)], 2),
    # The bypass on the far side of the railway.
    "bypass": ("mainroad", [(2495, -330), (2260, -50), (2060, 230), (1860, 500), (1650, 745), (1420, 940),
                            (1180, 1080)], 2),
    # The west-bank road.
    "westbank": ("mainroad", [(-500, -1690), (-430, -1300), (-280, -900), (-220, -500), (-205, -150),
                              (-215, 72), (-160, 400), (-10, 700), (150, 1000), (290, 1300), (370, 1690)], 2),
    # Up the side valley to the hot springs and over the pass.
    "onsen": ("mainroad", [(-1020, 30), (-1180, -280), (-1430, -640), (-1640, -950), (-1760, -1170),
                           (-1860, -1420), (-1950, -1690)], 2),
    # South-west across the plain.
    "plain": ("mainroad", [(-560, 60), (-780, 420), (-1180, 780), (-1700, 1040), (-2100, 1170),
                           (-2495, 1250)], 2),
    "south": ("mainroad", [(-1180, 780), (-1000, 1100), (-850, 1400), (-800, 1690)], 2),
    "east": ("mainroad", [(1860, 500), (2050, 520), (2300, 580), (2495, 610)], 1),
    "southeast": ("mainroad", [(1275, 1540), (1600, 1525), (1920, 1480), (2200, 1440), (2495, 1420)], 1),
    "southeast2": ("mainroad", [(1920, 1480), (1905, 1600), (1915, 1690)], 1),

    # --- the centre's streets ---
    "HonSt": ("street", [(1345, 432), (1090, 428), (836, 420), (700, 410)], 0),
    "SuzuranSt": ("street", [(1585, 333), (1215, 330), (842, 322)], 0),
    "GojyoSt": ("street", [(1685, 240), (1214, 235), (843, 228)], 0),
    "AioiSt": ("street", [(1213, 46), (1216, 430), (1219, 705)], 0),
    "plaza_w": ("street", [(1336, 48), (1336, 432), (1337, 536)], 0),
    "c_v5": ("street", [(1460, 46), (1462, 236)], 0),
    "c_v2": ("street", [(1090, 44), (1090, 800)], 0),
    "c_v1": ("street", [(965, 42), (965, 720)], 0),
    "c_n1": ("street", [(845, 140), (1785, 145)], 0),
    "c_s1": ("street", [(838, 532), (1385, 536)], 0),
    "c_s2": ("street", [(836, 642), (1270, 645)], 0),

    # --- district borders and local roads ---
    "nisiki_n": ("street", [(740, -250), (1150, -262), (1560, -300), (1830, -370), (2400, -350)], 1),
    "nisiki_e": ("street", [(1500, 45), (1510, -120), (1560, -300)], 0),
    "asahi_n": ("street", [(640, -640), (1000, -690), (1420, -730), (1800, -820), (2100, -900), (2495, -930)], 1),
    "asahi_e": ("street", [(1560, -300), (1470, -520), (1420, -730)], 1),
    "miya_n": ("street", [(190, -655), (420, -668), (655, -650)], 1),
    "miya_s": ("street", [(80, -300), (420, -300), (700, -380)], 1),
    "wakaba_w": ("street", [(300, -300), (330, 60), (380, 330)], 1),
    "kawabata_n": ("street", [(190, 330), (842, 330)], 0),
    "kawabata_s": ("street", [(430, 652), (640, 660), (840, 648)], 1),
    "moto_n": ("street", [(-30, -260), (-560, -262), (-700, -150)], 1),
    "moto_w": ("street", [(-700, -150), (-640, 0), (-590, 100)], 1),
    "moto_s": ("street", [(-720, 330), (-160, 330), (60, 330)], 0),
    "kaji_s": ("street", [(-830, 560), (-300, 565), (-70, 600)], 1),
    "matubara_w": ("street", [(-780, 420), (-860, 700), (-820, 1000), (-500, 1080), (-100, 1060), (130, 1040)], 1),
    "kawanisi_s": ("street", [(60, 880), (300, 900), (560, 875)], 1),
    "akebono_s": ("street", [(1240, 700), (1500, 760), (1660, 735)], 1),
    "saiwai_s": ("street", [(1700, 700), (2000, 840), (2495, 860)], 1),
    "kasuga_s": ("street", [(1950, 1110), (2200, 1120), (2495, 1100)], 1),
    "drevan_e": ("street", [(1650, 745), (1900, 900), (1950, 1200), (1920, 1480)], 1),
    "takarada_n": ("street", [(130, 1000), (500, 1012), (770, 1010)], 1),
    "miya_bridge": ("street", [(-205, -305), (-60, -302), (97, -300)], 0),
    "kawanisi_bridge": ("street", [(-95, 545), (240, 505), (520, 480), (842, 470)], 1),
    "andon_n": ("street", [(-250, -900), (0, -880), (230, -860)], 1),
    "mihara_ring": ("street", [(1000, -690), (980, -900), (1100, -1040), (1350, -1080), (1540, -960), (1560, -800),
                               (1420, -730)], 1),
    "vine_road": ("lane", [(880, -1160), (1150, -1230), (1500, -1220), (1800, -1120), (2150, -1040), (2495, -1050)], 2),
    "vine_up": ("lane", [(1350, -1080), (1500, -1220), (1650, -1450), (1800, -1690)], 2),
    "okuzawa_s": ("lane", [(720, -1320), (960, -1340)], 0),
    "yuno_loop": ("street", [(-1640, -950), (-1900, -1000), (-2050, -1200), (-1860, -1420)], 2),
    "yuno_x": ("lane", [(-1760, -1170), (-1950, -1110)], 0),
    "kita_a": ("lane", [(-1180, -280), (-800, -300), (-450, -400), (-250, -420)], 2),
    "kita_b": ("lane", [(-1430, -640), (-1100, -700), (-700, -760), (-260, -820)], 2),
    "kita_c": ("lane", [(-2495, 420), (-2000, 380), (-1500, 330), (-1000, 330), (-780, 420)], 2),
    "kita_d": ("lane", [(-2050, -70), (-2000, 380), (-1900, 900), (-1700, 1040)], 2),
    "kita_e": ("lane", [(-1550, -20), (-1500, 330), (-1450, 640)], 1),
    "kita_f": ("lane", [(-2495, 1500), (-1800, 1450), (-1300, 1350), (-1000, 1100)], 2),
    "kita_g": ("lane", [(-850, 1400), (-400, 1350), (0, 1300), (290, 1300)], 2),
    "uenotaira": ("lane", [(2100, -900), (2250, -760), (2495, -700)], 1),
}

# Hand-set streets that a district may give up to merge two blocks into one.
MERGEABLE = {"c_v1", "c_v2", "c_v5", "c_n1", "c_s2"}

# The street beside the tracks on the station side is made from the railway itself.
# It gives way to the station's forecourt between Suzuran Street and the next street south.
RAILSIDE = {"offset": 48, "pieces": [((1900, 40), (1570, 332)), ((1335, 560), (1000, 900))]}

# Zones in priority order: the first whose ring holds a face's inner point takes the face.
ZONES = [
    # The centre: its streets are all hand-set above.
    {"district": "Ekimae", "ring": [(1340, 50), (1900, 50), (1390, 540), (1340, 540)]},
    {"district": "Gojyo", "ring": [(850, 50), (1334, 50), (1334, 230), (850, 230)]},
    {"district": "Hon", "ring": [(850, 236), (1334, 236), (1334, 530), (850, 530)]},
    {"district": "Kouya", "ring": [(850, 540), (1380, 540), (1219, 760), (1000, 900), (850, 760)]},
    # North of the centre.
    {"district": "Nisiki", "ring": [(760, -240), (1490, -280), (1490, 35), (850, 35)],
     "grids": [{"angle": 2, "spacing": 140}, {"angle": 91, "spacing": 125}]},
    {"district": "Hanazono", "ring": [(1510, -290), (2300, -345), (1900, 35), (1510, 35)],
     "grids": [{"angle": -42, "spacing": 165}, {"angle": 48, "spacing": 175}]},
    {"district": "Asahi", "ring": [(660, -640), (1410, -720), (1550, -310), (750, -260)],
     "grids": [{"angle": -5, "spacing": 180}, {"angle": 80, "spacing": 190, "bend": 10}]},
    {"district": "Miharasi", "ring": [(990, -700), (990, -900), (1100, -1030), (1350, -1070), (1530, -950),
                                      (1550, -800), (1420, -740)],
     "grids": [{"angle": -15, "spacing": 90, "cls": "lane", "bend": 15}, {"angle": 75, "spacing": 150, "cls": "lane"}]},
    {"district": "Hakusan", "ring": [(1430, -725), (1790, -815), (2100, -890), (2250, -370), (1570, -310)],
     "grids": [{"angle": -20, "spacing": 260, "bend": 20, "cls": "lane"}, {"angle": 70, "spacing": 280, "cls": "lane"}]},
    {"district": "Uenotaira", "ring": [(2110, -890), (2495, -920), (2495, -700), (2250, -760)],
     "grids": [{"angle": 10, "spacing": 120, "cls": "lane"}]},
    # East bank, west of the valley road.
    {"district": "Miya", "ring": [(170, -310), (690, -390), (650, -645), (240, -650)],
     "grids": [{"angle": 10, "spacing": 200, "cls": "lane"}, {"angle": 100, "spacing": 220, "cls": "lane"}]},
    {"district": "Wakaba", "ring": [(340, -290), (820, -260), (830, 320), (390, 320)],
     "grids": [{"angle": 5, "spacing": 190}, {"angle": 95, "spacing": 200}]},
    {"district": "Yanagi", "ring": [(90, -290), (320, -290), (370, 320), (200, 320), (90, 80)],
     "grids": [{"angle": 100, "spacing": 150}]},
    {"district": "Kawabata", "ring": [(230, 335), (835, 335), (840, 650), (900, 800), (990, 905), (780, 1060),
                                      (560, 850), (440, 650)],
     "grids": [{"angle": 30, "spacing": 150}, {"angle": 120, "spacing": 160}]},
    # Beyond the railway.
    {"district": "Futaba", "ring": [(1930, 30), (2495, -500), (2495, -340), (2260, -60), (2140, 10)],
     "grids": [{"angle": 48, "spacing": 110}]},
    {"district": "Akebono", "ring": [(1930, 40), (2140, 15), (1660, 735), (1500, 755), (1250, 700)],
     "grids": [{"angle": -42, "spacing": 160}, {"angle": 48, "spacing": 150}]},
    {"district": "Sinei", "ring": [(1250, 710), (1500, 765), (1650, 750), (1180, 1080), (1020, 910)],
     "grids": [{"angle": 48, "spacing": 360}]},
    {"district": "Saiwai", "ring": [(2150, 10), (2495, -110), (2495, 600), (1870, 500), (2060, 230)],
     "grids": [{"angle": 20, "spacing": 180}, {"angle": 110, "spacing": 190, "bend": 15}]},
    {"district": "Simizu", "ring": [(1870, 510), (2495, 615), (2495, 855), (2000, 835), (1710, 700)],
     "grids": [{"angle": 10, "spacing": 210}, {"angle": 100, "spacing": 200}]},
    {"district": "Kasuga", "ring": [(1920, 900), (2495, 865), (2495, 1100), (1950, 1110)],
     "grids": [{"angle": 95, "spacing": 200, "cls": "lane"}]},
    {"district": "Kougyou", "ring": [(1955, 1120), (2495, 1105), (2495, 1415), (1925, 1475)],
     "grids": [{"angle": 5, "spacing": 150}, {"angle": 95, "spacing": 190}]},
    {"district": "Drevan", "ring": [(1190, 1085), (1650, 750), (1900, 905), (1945, 1200), (1915, 1475), (1280, 1535)],
     "grids": [{"angle": -8, "spacing": 118, "bend": 12}, {"angle": 82, "spacing": 132, "bend": 10}]},
    {"district": "Umenoki", "ring": [(1300, 1550), (1910, 1490), (1910, 1680), (1320, 1680)],
     "grids": [{"angle": 0, "spacing": 70, "cls": "lane", "bend": 8}, {"angle": 90, "spacing": 160, "cls": "lane"}]},
    # West bank.
    {"district": "Oohasi", "ring": [(-205, 80), (-70, 80), (-20, 320), (-170, 320)],
     "grids": [{"angle": 95, "spacing": 60}]},
    {"district": "Moto", "ring": [(-690, -250), (-40, -250), (-40, 320), (-560, 320), (-620, 60)],
     "grids": [{"angle": 3, "spacing": 160}, {"angle": 93, "spacing": 165}]},
    {"district": "Kaji", "ring": [(-550, 340), (-170, 340), (-100, 590), (-680, 555)],
     "grids": [{"angle": 90, "spacing": 95}]},
    {"district": "Kawanisi", "ring": [(-150, 340), (60, 340), (390, 800), (480, 870), (60, 870), (-10, 690)],
     "grids": [{"angle": 40, "spacing": 140}, {"angle": 130, "spacing": 150}]},
    {"district": "Matubara", "ring": [(-680, 570), (-90, 605), (-10, 700), (120, 1030), (-500, 1070), (-810, 990),
                                      (-850, 700)],
     "grids": [{"angle": 8, "spacing": 160, "bend": 15}, {"angle": 98, "spacing": 165, "bend": 12}]},
    {"district": "Takarada", "ring": [(140, 1010), (770, 1015), (600, 1230), (420, 1360), (280, 1290)],
     "grids": [{"angle": 60, "spacing": 200}]},
    {"district": "Andonyama", "ring": [(-240, -890), (230, -860), (60, -400), (-10, -300), (-210, -300)]},
    {"district": "Okuzawa", "ring": [(730, -1660), (1010, -1660), (960, -1330), (720, -1320)],
     "grids": [{"angle": 0, "spacing": 130, "cls": "lane"}]},
    {"district": "Yunosawa", "ring": [(-1650, -950), (-1900, -1000), (-2050, -1200), (-1860, -1420), (-1740, -1160)],
     "grids": [{"angle": 30, "spacing": 110, "cls": "lane"}]},
    {"district": "Budougaoka", "ring": [(1000, -1660), (2495, -1660), (2495, -930), (1560, -800), (1350, -1075),
                                        (960, -1320)]},
    {"district": "Kitahara1", "ring": [(-1180, -280), (-700, -160), (-220, -300), (-230, -900), (-1500, -700),
                                       (-1640, -950), (-1430, -640)],
     "grids": [{"angle": 80, "spacing": 420, "cls": "lane", "bend": 25}]},
    {"district": "Kitahara2", "ring": [(-2495, -40), (-1020, 30), (-700, -150), (-620, 60), (-780, 420),
                                       (-1180, 780), (-1700, 1040), (-2495, 1250)],
     "grids": [{"angle": -8, "spacing": 360, "cls": "lane", "bend": 20}]},
    {"district": "Kitahara3", "ring": [(-2495, 1255), (-1700, 1045), (-1180, 785), (-850, 1000), (-820, 1450),
                                       (-1300, 1360), (-2495, 1520)],
     "grids": [{"angle": 70, "spacing": 380, "cls": "lane", "bend": 20}]},
    # Farm roads on the land that belongs to no district.
    {"district": None, "ring": [(-2495, -1660), (-380, -1660), (-330, -1150), (-150, -960), (-280, -900),
                                (-1640, -950), (-2495, -700)],
     "grids": [{"angle": 60, "spacing": 420, "cls": "lane", "bend": 30}]},
    {"district": None, "ring": [(-820, 1100), (900, 1100), (1130, 1680), (-820, 1680)],
     "grids": [{"angle": 15, "spacing": 300, "cls": "lane", "bend": 20}]},
]

BUILT = {
    "Ekimae": "core", "Hon": "core", "Gojyo": "core", "Kouya": "town", "Nisiki": "town", "Yanagi": "town",
    "Moto": "town", "Oohasi": "town", "Kaji": "town", "Wakaba": "suburb", "Kawabata": "suburb",
    "Kawanisi": "suburb", "Matubara": "suburb", "Asahi": "suburb", "Hanazono": "suburb", "Miya": "suburb",
    "Akebono": "town", "Futaba": "suburb", "Saiwai": "suburb", "Simizu": "suburb", "Sinei": "town",
    "Drevan": "suburb", "Miharasi": "suburb", "Umenoki": "suburb", "Hakusan": "village", "Uenotaira": "village",
    "Kasuga": "village", "Takarada": "village", "Okuzawa": "village", "Yunosawa": "town", "Kougyou": "works",
    "Andonyama": "village", "Budougaoka": "rural", "Kitahara1": "rural", "Kitahara2": "rural",
    "Kitahara3": "rural",
}


# Wooded hills, drawn over the fields around them (roads and blocks are drawn above them).
WOODS = [
    # The western ridge, along the left edge.
    [(-2500, -1660), (-2150, -1660), (-2230, -1250), (-2180, -900), (-2260, -500), (-2200, -200), (-2300, 200),
     (-2230, 650), (-2330, 1000), (-2250, 1300), (-2120, 1680), (-2500, 1680)],
    # The mountain above the hot-spring valley.
    [(-2150, -1660), (-1000, -1660), (-1100, -1480), (-1350, -1380), (-1560, -1300), (-1700, -1480), (-1900, -1450),
     (-2080, -1300), (-2200, -1150)],
    [(-1500, -1250), (-1250, -1300), (-950, -1250), (-800, -1050), (-950, -900), (-1250, -850), (-1450, -950)],
    # Andonyama, the lantern hill across the river from the centre.
    [(-240, -880), (120, -860), (150, -700), (60, -520), (-60, -430), (-200, -470), (-230, -700)],
    # Upstream on the west bank.
    [(-380, -1660), (560, -1660), (520, -1420), (380, -1200), (150, -1000), (-150, -960), (-330, -1150)],
    # The north-east corner above the vineyards.
    [(2050, -1660), (2500, -1660), (2500, -1150), (2300, -1250), (2150, -1400)],
    # The east edge, wild land beyond the farms.
    [(2500, -700), (2380, -620), (2420, -420), (2500, -360)],
    # The hill in the south-east corner.
    [(1960, 1500), (2200, 1470), (2500, 1450), (2500, 1680), (1960, 1680)],
    # The south-west corner.
    [(-2500, 1520), (-1800, 1480), (-1300, 1400), (-1000, 1500), (-900, 1680), (-2500, 1680)],
    # A copse below the railway bridge.
    [(520, 1420), (760, 1380), (860, 1520), (700, 1680), (480, 1680), (430, 1550)],
]

# Vineyard slopes: field parcels inside these become vineyards.
VINEYARDS = [
    [(900, -1660), (2100, -1660), (2200, -1350), (2500, -1140), (2500, -930), (1560, -790), (1350, -1070),
     (960, -1330)],
    [(1700, -860), (2100, -900), (2250, -400), (2000, -380), (1750, -500)],
    [(-2150, -800), (-1700, -850), (-1600, -600), (-2100, -500)],
]

# Ponds and reservoirs.
PONDS = [
    [(-1650, 200), (-1560, 180), (-1520, 250), (-1600, 290), (-1680, 260)],
    [(-1150, 1150), (-1060, 1120), (-1020, 1200), (-1120, 1230)],
    [(-40, -640), (10, -660), (30, -610), (-20, -590)],
]

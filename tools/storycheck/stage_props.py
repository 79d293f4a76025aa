"""What the page scripts leave on the stage and look up later, as the story uses them.

The play scene's page routines put props in the item node under tags 99 and 100, and some
later pages look a prop up again and only show their text when it is there (the dog of
start page 6, the maid of shinjuku page 6, the ball of shibuya page 12, ...). The story
files must reach such a page only through the page that placed the prop. quickcheck.py
follows every path through the story with this table to prove it.

When a page's text starts to rely on a prop, add the lookup here.
"""

# Per page, in the order the script runs them:
#   R        the item node is refreshed (every prop in it is gone)
#   A(t, p)  prop p is added under tag t
#   N(t, p)  the page looks up tag t and needs prop p there (None: any prop under t)
# A page that is not listed neither adds nor needs anything. Props laid on the play scene
# itself (blood marks, the lightning) outlive refreshes but are never looked up.
R = ("refresh",)


def A(tag, prop):
    return ("add", tag, prop)


def N(tag, prop=None):
    return ("need", tag, prop)


PROPS = {
    "start": {3: [R], 5: [R], 6: [R, A(99, "dog")], 7: [N(99, "dog")], 8: [N(99, "dog")],
              10: [R], 11: [R]},
    "tachikawa": {0: [R], 1: [R, A(99, "gate"), A(100, "flap")], 2: [R, A(99, "crowd")],
                  3: [N(99, "crowd")], 4: [R], 5: [N(100, "flap")],
                  8: [R, A(99, "grandma")], 9: [N(99, "grandma")], 10: [R]},
    "shinjuku": {0: [R], 1: [R], 2: [R, A(99, "wrestler")], 3: [R, A(99, "tissue")],
                 4: [R, A(99, "bike")], 5: [N(99, "tissue")],
                 6: [N(99, "tissue"), R, A(99, "maid")], 9: [N(99, "maid")],
                 10: [N(99, "maid"), A(100, "omelette")], 11: [N(99, "maid")]},
    "shibuya": {0: [R], 1: [R, A(99, "lady")], 2: [N(99, "lady")], 3: [A(100, "police")],
                4: [R, A(99, "crowd")], 5: [N(99, "crowd"), R, A(99, "yakuza")],
                6: [R], 7: [N(99, "yakuza"), A(99, "car")], 8: [A(99, "atm")],
                9: [N(99, "atm")], 10: [R], 12: [R, A(99, "ball")],
                13: [N(99, "ball"), A(100, "goal"), A(99, "ball")],
                14: [N(99, "ball"), A(100, "goal"), A(99, "ball")]},
    "daikanyama": {0: [R], 1: [R], 2: [R, A(99, "shop_a"), A(100, "shop_b")], 3: [R],
                   4: [R], 5: [A(100, "police")], 6: [R], 9: [A(100, "police")],
                   10: [R, A(99, "agency_a"), A(100, "agency_b")], 11: [R], 12: [R],
                   13: [A(100, "police")], 14: [R], 15: [R], 16: [N(100, "agency_b"), R],
                   17: [N(100, "agency_b")], 18: [R], 19: [A(100, "police")]},
    "yokohama": {0: [R], 1: [A(99, "uncle")], 3: [N(99, "uncle")], 4: [N(99, "uncle")],
                 5: [N(99, "uncle")], 6: [N(99, "uncle")], 7: [N(99, "uncle")],
                 12: [R, A(99, "button_a"), A(100, "button_b")], 14: [R],
                 15: [N(99, "creature")], 16: [N(99, "creature")],
                 18: [R, A(99, "creature")], 19: [N(99, "creature")],
                 21: [N(99, "creature")]},
    "tokyo": {0: [R], 2: [R], 3: [A(99, "lady")], 4: [A(99, "man")], 5: [N(99)],
              7: [N(99, "man")], 8: [N(99, "lady")], 10: [N(99, "lady")]},
    "tokyo_tower": {0: [R], 2: [R, A(99, "mascot")], 3: [N(99, "mascot"), A(100, "hand")],
                    4: [N(99, "mascot")], 6: [R, A(99, "cat")],
                    7: [N(99, "cat"), R, A(99, "water_b"), A(100, "water_a")],
                    9: [N(99, "mascot")]},
    "asakusa": {0: [R, A(99, "gentleman")], 1: [N(99, "gentleman"), R, A(99, "tourist")],
                2: [N(99)], 3: [N(99, "tourist")], 4: [R, A(99, "offering_box")], 5: [R],
                6: [N(99, "offering_box")], 7: [N(99, "offering_box"), R],
                8: [R, A(99, "tourist")], 9: [N(99, "tourist")], 12: [N(99, "tourist")],
                13: [R], 15: [R]},
    "sky_tree": {0: [R, A(99, "zombie")], 1: [N(99, "zombie")], 2: [N(99, "zombie")],
                 3: [N(99, "zombie")], 4: [R, A(99, "guard")],
                 5: [N(99, "guard"), A(100, "belt")], 6: [N(100, "belt")],
                 7: [N(100, "belt")], 8: [N(99, "guard")], 9: [A(100, "police")],
                 10: [R, A(99, "lift_a"), A(100, "lift_b")], 12: [R],
                 13: [R, A(99, "wrestler")], 14: [R, A(99, "boss")], 15: [N(99, "boss")],
                 16: [N(99, "boss")], 17: [N(99, "boss")], 18: [R], 20: [R]},
}

"""What the page scripts leave on the stage and look up later, as the story uses them.

The play scene's page routines put props in the item node under tags 99 and 100, and some
later pages look a prop up again and only show their text when it is there (the dog of
start page 6, the maid of shinjuku page 6, the ball of shibuya page 12, ...). The story
files must reach such a page only through the page that placed the prop. quickcheck.py
follows every path through the story with this table to prove it.

The table itself lives in story_rules.txt next to this file, which the C++ storycheck reads
too: add a page's lookups there. This module only reads it, into:

    PROPS         situation -> page -> [op, ...] in the order the script runs them:
                  ("refresh",), ("add", tag, prop), ("need", tag, prop or None)
    ENDING_PAGES  [(ending name, situation, page), ...] in ending order
    WAY_HOME      (situation, page) of the page that takes the hero home by itself
"""

import os

RULES_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "story_rules.txt")

R = ("refresh",)


def A(tag, prop):
    return ("add", tag, prop)


def N(tag, prop=None):
    return ("need", tag, prop)


class RulesError(ValueError):
    pass


def _prop_op(text, where):
    words = text.split()
    if words == ["R"]:
        return R
    if len(words) == 3 and words[0] == "A":
        return A(int(words[1]), words[2])
    if len(words) in (2, 3) and words[0] == "N":
        return N(int(words[1]), words[2] if len(words) == 3 else None)
    raise RulesError(f'{where}: "{text}" is not R, A TAG PROP or N TAG [PROP]')


def read_rules(path=RULES_FILE):
    props, endings, way_home = {}, [], None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, start=1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            where = f"{os.path.basename(path)} line {number}"
            try:
                kind, rest = line.split(None, 1)
                if kind == "ending":
                    name, situation, page = rest.split()
                    endings.append((name, situation, int(page)))
                elif kind == "home":
                    situation, page = rest.split()
                    way_home = (situation, int(page))
                elif kind == "props":
                    head, ops = rest.split(":", 1)
                    situation, page = head.split()
                    props.setdefault(situation, {})[int(page)] = [
                        _prop_op(op, where) for op in ops.split(",")]
                else:
                    raise RulesError(f'{where}: unknown kind "{kind}"')
            except RulesError:
                raise
            except ValueError as error:
                raise RulesError(f"{where}: {error}") from error
    if way_home is None:
        raise RulesError(f"{os.path.basename(path)}: no home line")
    return props, endings, way_home


PROPS, ENDING_PAGES, WAY_HOME = read_rules()

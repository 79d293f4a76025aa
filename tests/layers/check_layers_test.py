#!/usr/bin/env python3
"""The layer check on small trees made for each case: a tree that keeps the layers passes, and
each kind of include that breaks them is named."""

import os
import shutil
import tempfile
import unittest

import check_layers

# A tree in the shape of the project, one file or two a folder, keeping every rule.
GOOD_TREE = {
    "engine/base/Log.h": "",
    "engine/base/Value.h": "",
    "engine/core/Node.h": '#include "engine/base/Value.h"\n',
    "engine/runtime/Director.h": '#include "engine/core/Node.h"\n',
    "engine/core/Node.cpp": '#include "engine/core/Node.h"\n#include "engine/runtime/Director.h"\n',
    "engine/platform/store/UserDefault.h": '#include "engine/base/Value.h"\n',
    "engine/platform/store/UserDefault.cpp": '#include "UserDefault.h"\n'
                                             '#include "engine/base/Log.h"\n',
    "engine/backend/sdl/SdlBackend.cpp": '#include "engine/runtime/Director.h"\n',
    "native/CommonNative.h": '#include "engine/base/Log.h"\n',
    "app/GameApp.h": '#include "engine/runtime/Director.h"\n',
    "app/GameApp.cpp": '#include "app/GameApp.h"\n#include "native/CommonNative.h"\n'
                       '#include "net/ApiCenter.h"\n',
    "net/ApiCenter.h": '#include "engine/core/Node.h"\n',
    "net/ApiCenter.cpp": '#include "net/ApiCenter.h"\n#include "app/GameApp.h"\n',
    "story/QuizData.h": '#include "app/GameApp.h"\n',
    "widgets/UIButtonOption.h": '#include "app/GameApp.h"\n#include "native/CommonNative.h"\n',
    "scenes/TitleScene.h": '#include "widgets/UIButtonOption.h"\n#include "story/QuizData.h"\n',
    "play/PlayScene.h": '#include "widgets/UIButtonOption.h"\n',
    "launch/Launcher.cpp": '#include "scenes/TitleScene.h"\n#include "play/PlayScene.h"\n',
    "tools/storycheck/Story.cpp": '#include "play/PlayScene.h"\n',
    "examples/demo/main.cpp": '#include "DemoScene.h"\n#include "engine/core/Node.h"\n',
    "examples/demo/DemoScene.h": "",
    "tests/launch/LauncherTest.cpp": '#include "launch/Launcher.cpp"\n',
    # Not C or C++: never read.
    "tools/screens/take.py": '#include "launch/Launcher.h"\n',
}


class LayerCheckTest(unittest.TestCase):
    def check(self, changes):
        root = tempfile.mkdtemp(prefix="layers-")
        self.addCleanup(shutil.rmtree, root)
        tree = dict(GOOD_TREE)
        tree.update(changes)
        for name, text in tree.items():
            if text is None:
                continue
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
        return check_layers.check(root)

    def test_a_tree_that_keeps_the_layers_passes(self):
        self.assertEqual(self.check({}), [])

    def test_each_broken_rule_is_named_with_its_include(self):
        rows = [
            ("the engine includes a game header",
             {"engine/core/Node.cpp": '#include "app/GameApp.h"\n'},
             ["engine/core/Node.cpp:1: includes app/GameApp.h: engine/ includes nothing",
              "folder engine reaches up to app"]),
            ("the same, by a relative path",
             {"engine/core/Node.cpp": '#include "../../app/GameApp.h"\n'},
             ["engine/core/Node.cpp:1: includes app/GameApp.h"]),
            ("the same, in angle brackets",
             {"engine/runtime/Director.h": "#include <app/GameApp.h>\n"},
             ["engine/runtime/Director.h:1: includes app/GameApp.h"]),
            ("the engine demo uses the game",
             {"examples/demo/DemoScene.h": '#include "widgets/UIButtonOption.h"\n'},
             ["examples/demo/DemoScene.h:1: includes widgets/UIButtonOption.h: examples/"]),
            ("the bridge reaches up into the game's base",
             {"native/CommonNative.h": '#include "app/GameApp.h"\n'},
             ["native/CommonNative.h:1: includes app/GameApp.h: folder native reaches up to app",
              "folders in a cycle: app <-> native"]),
            ("a screen reaches up into the composition root",
             {"scenes/TitleScene.h": '#include "launch/Launcher.cpp"\n'},
             ["folder scenes reaches up to launch", "launch <-> scenes"]),
            ("two folders of one layer use each other",
             {"widgets/UIButtonOption.h": '#include "story/QuizData.h"\n',
              "story/QuizData.h": '#include "widgets/UIButtonOption.h"\n'},
             ["folders in a cycle: story <-> widgets",
              "    story/QuizData.h:1: includes widgets/UIButtonOption.h",
              "    widgets/UIButtonOption.h:1: includes story/QuizData.h"]),
            ("the documented pair gains an include it does not document",
             {"net/ApiAnswer.cpp": '#include "app/GameApp.h"\n'},
             ["folders in a cycle: app <-> net", "    net/ApiAnswer.cpp:1: includes app/GameApp.h"]),
            ("the documented include has gone",
             {"net/ApiCenter.cpp": '#include "net/ApiCenter.h"\n'},
             ["net/ApiCenter.cpp no longer includes app/GameApp.h"]),
            ("a platform module reaches up into the core",
             {"engine/platform/store/UserDefault.cpp": '#include "engine/core/Node.h"\n'},
             ["engine module store reaches up to core"]),
            ("the base reaches up into a platform module",
             {"engine/base/Value.h": '#include "engine/platform/store/UserDefault.h"\n'},
             ["engine module base reaches up to store", "engine modules in a cycle: base <-> store"]),
            ("a folder the layers do not know",
             {"android/jni/Main.cpp": '#include "launch/Launcher.cpp"\n'},
             ["android/ has sources but no place in the layers"]),
            ("an engine folder in no module",
             {"engine/physics/Body.cpp": '#include "engine/core/Node.h"\n'},
             ["engine/physics/Body.cpp: in no engine module"]),
        ]
        for what, changes, expected in rows:
            with self.subTest(what):
                problems = self.check(changes)
                for message in expected:
                    self.assertTrue(any(message in p for p in problems),
                                    f"{message!r} not among {problems}")


if __name__ == "__main__":
    unittest.main()

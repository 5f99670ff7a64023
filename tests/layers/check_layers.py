#!/usr/bin/env python3
"""Which folder of the program may include which: the layers only look down.

    check_layers.py ROOT          checks the sources under ROOT; exit 1, naming
                                  each include that breaks a rule
    check_layers.py --self-test   plants one breach of each rule in a scratch
                                  tree and checks that every one is found

Every file is included from the repository's root with its folder named
("data/storage/SafeFile.h"), so the folder of an include is its path. The rules
are the ones docs/DEVELOPING.md states (The layers): a folder lists the folders it may include (a
folder's own subfolders are its own only where they are listed). They hold for what
a file reaches through the headers it includes too: a header of data/ that the
screens may include must bring in nothing of data/storage/.
"""
import os
import re
import sys
import tempfile

# The folder a file is in (the longest prefix that is listed) and what it may
# include, as prefixes of the included path.
RULES = {
    "data/storage/": ["data/storage/"],
    # The files' format includes their code page.
    "data/format/": ["data/format/", "data/storage/"],
    # The blend's rules know no file, no storage and no user.
    "data/blend/": ["data/blend/", "data/format/"],
    "data/catalogue/": ["data/catalogue/", "data/blend/", "data/format/"],
    # Module1 and the files: anything of data/, nothing above it.
    "data/": ["data/"],
    # The shell knows no screen, and reaches the disk only through data/, never
    # through storage/.
    "app/": ["app/", "data/blend/", "data/catalogue/", "data/format/", "data/*.h"],
    # The screens reach the disk only through Module1's files, never through storage/.
    "screens/": ["screens/", "app/", "data/blend/", "data/catalogue/", "data/format/", "data/*.h"],
    # A screen knows its own folder and what every screen shares, not another screen,
    # and not the hand-overs: it tells its ways out as signals (FORBIDDEN below).
    **{
        folder: [folder, "screens/*.h", "app/", "data/blend/", "data/catalogue/", "data/format/", "data/*.h"]
        for folder in ("screens/cover/", "screens/baseadd/", "screens/choice/", "screens/recipe/")
    },
    "program/": ["program/", "screens/", "app/", "data/"],
}
# What a folder may never include, though one of its allowances covers it.
FORBIDDEN = {
    folder: ["screens/Screens.h"]
    for folder in ("screens/cover/", "screens/baseadd/", "screens/choice/", "screens/recipe/")
}
SOURCES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    listed = [folder for folder in RULES if path.startswith(folder)]
    return max(listed, key=len) if listed else None


def allowed(include, allowances, forbidden=()):
    if include in forbidden:
        return False
    for allowance in allowances:
        if allowance.endswith("*.h"):
            folder = allowance[: -len("*.h")]
            if include.startswith(folder) and "/" not in include[len(folder):]:
                return True
        elif include.startswith(allowance):
            return True
    return False


def includes_of(root, path, cache):
    """The project files a file includes directly, with their line numbers."""
    if path not in cache:
        found = []
        full = os.path.join(root, path)
        if os.path.isfile(full):
            with open(full, encoding="utf-8-sig") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if match and "/" in match.group(1):
                        found.append((number, match.group(1)))
        cache[path] = found
    return cache[path]


def breaches(root):
    found = []
    cache = {}
    for top in sorted({folder.split("/")[0] for folder in RULES}):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                layer = layer_of(path)
                direct = includes_of(root, path, cache)
                rules = (RULES[layer], FORBIDDEN.get(layer, ()))
                for number, include in direct:
                    if not allowed(include, *rules):
                        found.append(f"{path}:{number}: {layer} may not include {include}")
                # What the allowed headers bring in, each reported once, through the
                # include of this file that leads to it.
                reported = set()
                for number, include in direct:
                    if not allowed(include, *rules):
                        continue
                    seen = {include}
                    todo = [include]
                    while todo:
                        header = todo.pop()
                        for _, inner in includes_of(root, header, cache):
                            if inner in seen:
                                continue
                            seen.add(inner)
                            todo.append(inner)
                            if not allowed(inner, *rules) and inner not in reported:
                                reported.add(inner)
                                found.append(f"{path}:{number}: {layer} may not include {inner}, "
                                             f"which {include} brings in")
    return found


def self_test():
    # One breach of each rule; each must be found, and a tree without one passes.
    planted = {
        "data/storage/A.cpp": "data/Messages.h",
        "data/blend/B.cpp": "data/Messages.h",
        "data/blend/C.cpp": "data/storage/Cp932.h",
        "data/format/D.cpp": "data/blend/BaseTable.h",
        "data/format/D2.cpp": "data/Messages.h",
        "data/E.cpp": "app/Form.h",
        "app/F.cpp": "screens/Screens.h",
        "app/print/T.cpp": "data/storage/SafeFile.h",
        "screens/choice/G.cpp": "data/storage/FileSystem.h",
        "screens/H.cpp": "program/Startup.h",
        # Through a header it may include: data/Leak.h brings in storage.
        "screens/M.cpp": "data/Leak.h",
        # A screen hands over by signals, and knows no other screen.
        "screens/choice/O.cpp": "screens/Screens.h",
        "screens/recipe/P.cpp": "screens/choice/frmChoice.h",
        # Nor does it reach the hand-overs through a shared header.
        "screens/cover/Q.cpp": "screens/Hands.h",
    }
    fine = {
        "data/blend/I.cpp": "data/format/SpanTable.h",
        "screens/J.cpp": "data/SampleStore.h",
        "app/K.cpp": "data/SafeWriter.h",
        "program/L.cpp": "screens/Screens.h",
        # data/ itself may include storage, and so may what it includes.
        "data/N.cpp": "data/Leak.h",
        "screens/baseadd/R.cpp": "screens/Asking.h",
        "screens/S.cpp": "screens/Screens.h",
    }
    with tempfile.TemporaryDirectory() as root:
        for path, include in {**planted, **fine, "data/Leak.h": "data/storage/FileStamp.h",
                              "screens/Hands.h": "screens/Screens.h"}.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as source:
                source.write(f'#include "{include}"\n#include <QString>\n')
        found = {line.split(":")[0] for line in breaches(root)}
    missed = sorted(set(planted) - found)
    wrong = sorted(found - set(planted))
    for path in missed:
        print(f"layers: the breach planted in {path} ({planted[path]}) was not found")
    for path in wrong:
        print(f"layers: {path} was taken for a breach")
    return 1 if missed or wrong else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = breaches(sys.argv[1])
    for line in found:
        print(line)
    if found:
        print(f"layers: {len(found)} include(s) against the layers (docs/DEVELOPING.md, The layers)")
        return 1
    print("layers: every include looks down")
    return 0


if __name__ == "__main__":
    sys.exit(main())

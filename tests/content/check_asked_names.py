#!/usr/bin/env python3
"""Every name the end-to-end and window runs asked of their content exists in content/.

The runs record what the program asks for while it runs (QX_ASKED_NAMES_FILE:
one "<kind>\t<name>" line per name and process, one file per test). This reads
every record in the folder and checks each message key, formula, skin class and
bundle against the local-message table, the formula module and the bundle
manifests of content/ (a bundle by the file name the content build installs
it under), as the static check does for what the sources name.
Prints every missing name with the tests that asked for it; exits 1 when one is
missing and 77 (skipped) when no run has left a record.

Usage: check_asked_names.py <source root> <records folder> [<content folder>]
"""
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from check_content import present  # noqa: E402

KINDS = ("message key", "formula", "skin class", "bundle")
# The content build's "set(<bundle>_files "rsc/res/.../<file>.zip" ...)": a bundle installed under another name.
INSTALLED_AS = re.compile(r'set\((\w+)_files((?:\s+"[^"$]+")+)\s*\)')


def installed_bundles(root, bundles):
    """The file names the program loads the bundles of content/ by."""
    build = (root / "tools" / "content" / "BuildContent.cmake").read_text(encoding="utf-8")
    out = set(bundles)
    for match in INSTALLED_AS.finditer(build):
        if match.group(1) in bundles:
            out.update(pathlib.PurePosixPath(f).stem for f in re.findall(r'"([^"]+)"', match.group(2)))
    return out


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__)
        return 2
    content = pathlib.Path(argv[3] if len(argv) == 4 else pathlib.Path(argv[1]) / "content").resolve()
    records = sorted(pathlib.Path(argv[2]).glob("*.txt"))
    asked = {}
    for record in records:
        for line in record.read_text(encoding="utf-8", errors="replace").splitlines():
            kind, _, name = line.partition("\t")
            if kind not in KINDS:
                print(f"{record.name}: not a record line: {line!r}")
                return 1
            asked.setdefault((kind, name), set()).add(record.stem)
    if not asked:
        print("no run has recorded what it asked for yet (run the end-to-end and window tests first)")
        return 77
    have = present(content)
    have["bundle"] = installed_bundles(pathlib.Path(argv[1]).resolve(), have["bundle"])

    def found(kind, name):
        # A formula called with arguments may be its ...ByObject function.
        return name in have[kind] or (kind == "formula" and name + "ByObject" in have[kind])

    missing = sorted((kind, name) for kind, name in asked if not found(kind, name))
    for kind, name in missing:
        print(f"{kind} \"{name}\" asked by {', '.join(sorted(asked[(kind, name)]))}: missing from content/")
    counts = {kind: sum(1 for k, _ in asked if k == kind) for kind in KINDS}
    print(f"{len(records)} runs asked for " + ", ".join(f"{n} {k}s" for k, n in counts.items()))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

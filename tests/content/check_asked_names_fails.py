#!/usr/bin/env python3
"""The run-time check fails on a name a run asked for that content/ lacks, of
each kind: a record naming one present name of each kind passes; with each of
them deleted from a copy of the content in turn the check fails and names it;
a folder without records is skipped (77), a malformed line fails.

Usage: check_asked_names_fails.py <source root>
"""
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

# One name of each kind the runs ask for, and how to take it out of a content copy.
def drop_message(content, key):
    table = next((content / "rsc" / "local_message").glob("*.txt"))
    lines = table.read_text(encoding="utf-8").splitlines(keepends=True)
    table.write_text("".join(line for line in lines if line.split("\t", 1)[0] != key), encoding="utf-8")


def drop_formula(content, name):
    module = content / "formulas" / "Formula.lua"
    text = module.read_text(encoding="utf-8")
    module.write_text(re.sub(r"\bfunction\s+Formula\." + name + r"\s*\(", "function Formula.gone_" + name + "(", text),
                      encoding="utf-8")


def drop_class(content, name):
    for manifest in (content / "bundles").glob("*.json"):
        doc = json.loads(manifest.read_text(encoding="utf-8"))
        classes = doc.get("classes", [])
        kept = [c for c in classes if c.get("name") != name]
        if len(kept) != len(classes):
            doc["classes"] = kept
            manifest.write_text(json.dumps(doc), encoding="utf-8")


def drop_bundle(content, name):
    (content / "bundles" / (name + ".json")).unlink()


CASES = [("message key", "errorID", drop_message), ("formula", "energy_recovery", drop_formula),
         ("skin class", "SystemAlert", drop_class), ("bundle", "MainScene", drop_bundle),
         # installed under another name than its description's
         ("bundle", "Battle", lambda content, _: drop_bundle(content, "BattleModule"))]


def run(root, records, content):
    checker = root / "tests" / "content" / "check_asked_names.py"
    return subprocess.run([sys.executable, str(checker), str(root), str(records), str(content)],
                          capture_output=True, text=True)


def main(argv):
    root = pathlib.Path(argv[1]).resolve()
    failures = 0

    def verdict(good, text):
        nonlocal failures
        print(("ok: " if good else "FAIL: ") + text)
        failures += 0 if good else 1

    with tempfile.TemporaryDirectory() as tmp:
        records = pathlib.Path(tmp) / "records"
        records.mkdir()
        first = run(root, records, root / "content")
        verdict(first.returncode == 77, f"no records: exit {first.returncode} (77 expected)")
        (records / "a.run.txt").write_text("".join(f"{kind}\t{name}\n" for kind, name, _ in CASES), encoding="utf-8")
        whole = run(root, records, root / "content")
        verdict(whole.returncode == 0, f"every name there: exit {whole.returncode}\n{whole.stdout}")
        for kind, name, drop in CASES:
            content = pathlib.Path(tmp) / ("content-" + name)
            shutil.copytree(root / "content", content)
            drop(content, name)
            missing = run(root, records, content)
            verdict(missing.returncode == 1 and f'{kind} "{name}" asked by a.run' in missing.stdout,
                    f"{kind} {name} deleted: exit {missing.returncode} {missing.stdout.strip()}")
        (records / "b.run.txt").write_text("colour\tred\n", encoding="utf-8")
        bad = run(root, records, root / "content")
        verdict(bad.returncode == 1 and "not a record line" in bad.stdout, f"a malformed line: exit {bad.returncode}")
    print(f"{failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""The content check sees the message keys the code asks for in every way it
asks: through a constant, a key array, a key table, a parameter named ...Key
and a row lookup. Each key below is deleted from a copy of the content in
turn; the check must then fail and name it.

Usage: check_content_sees_keys.py <source root>
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

KEYS = ["errorID", "askAllowCache", "princessTouch", "skillEffect", "princessSkill", "summonEnergySaving",
        "attackRange", "princessBigSkill", "attackAdd", "addEnerge", "critRate", "gold", "expBallExp",
        "flowerValue"]


def main(argv):
    root = pathlib.Path(argv[1]).resolve()
    checker = root / "tests" / "content" / "check_content.py"
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        content = pathlib.Path(tmp) / "content"
        shutil.copytree(root / "content", content)
        table = next((content / "rsc" / "local_message").glob("*.txt"))
        whole = table.read_text(encoding="utf-8")
        for key in KEYS:
            kept = [line for line in whole.splitlines(keepends=True) if line.split("\t", 1)[0] != key]
            if len(kept) == len(whole.splitlines()):
                print(f"FAIL: {key} is not in the shipped table")
                failures += 1
                continue
            table.write_text("".join(kept), encoding="utf-8")
            run = subprocess.run([sys.executable, str(checker), str(root), str(content)], capture_output=True, text=True)
            if run.returncode == 1 and f'"{key}"' in run.stdout:
                print(f"ok: {key} deleted: the check fails and names it")
            else:
                print(f"FAIL: {key} deleted: the check exits {run.returncode}\n{run.stdout}")
                failures += 1
        table.write_text(whole, encoding="utf-8")
    print(f"{len(KEYS) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

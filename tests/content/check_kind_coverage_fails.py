#!/usr/bin/env python3
"""The kind coverage check fails on a kind no tollgate reaches and on a kind table that lags the code.

Each case copies what the check reads (content tables, scenarios, the kind
headers and the skill sources) into a scratch tree, changes one thing and
expects exit 1 with the line that names it:
  - a tollgate's own fight data gone: its warriors' skill kinds are reached nowhere;
  - a princess's slot point 0: her rolling kind is reached nowhere;
  - a wave without its monster: that monster's skill kind is reached nowhere;
  - a kind constant the table does not know;
  - a buff id used in the skill code that the table does not name.
The unchanged copy must pass.

Usage: check_kind_coverage_fails.py <source root>
"""
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

COPIED = ["content/rsc/settings/base_data", "tools/devserver/scenarios", "enum", "battle/skills"]


def scenario_change(edit):
    def change(root):
        path = root / "tools/devserver/scenarios/demo.json"
        scenario = json.loads(path.read_text(encoding="utf-8"))
        edit(scenario)
        path.write_text(json.dumps(scenario, ensure_ascii=False), encoding="utf-8")
    return change


def text_change(relative, old, new):
    def change(root):
        path = root / relative
        text = path.read_text(encoding="utf-8")
        assert old in text, (relative, old)
        path.write_text(text.replace(old, new, 1), encoding="utf-8")
    return change


def no_slot_points(scenario):
    for p in scenario["fightInfo"]["8103"]["princess"]:
        p["skill1Point"] = 0


def drop_wave_monster(root):
    path = root / "content/rsc/settings/base_data/tollgate_monster_born.txt"
    lines = path.read_text(encoding="utf-8").splitlines()
    path.write_text("\n".join(line.replace("13107,", "") for line in lines) + "\n", encoding="utf-8")


CASES = [
    ("no fight data of 8103", scenario_change(lambda s: s["fightInfo"].pop("8103")),
     "23 SKILL_TYPE_COPY"),
    ("8103's princesses without slot 1 points", scenario_change(no_slot_points),
     "20 PRINCESS_SKILL_TYPE_NANGUADENG"),
    ("no monster 13107 in any wave", drop_wave_monster, "10 SKILL_TYPE_MAI_MENG"),
    ("a warrior skill kind the table lacks",
     text_change("enum/WarriorSkillType.h", "  static constexpr int SKILL_TYPE_DE_GU_LA_ZHI_LI = 31;",
                 "  static constexpr int SKILL_TYPE_DE_GU_LA_ZHI_LI = 31;\n  static constexpr int SKILL_TYPE_NEW = 32;"),
     "drift: warrior skill kind 32 (SKILL_TYPE_NEW"),
    ("a buff id the table does not name",
     text_change("battle/skills/QXWarriorSkill.cpp", "BuffConst::BUFF_ID_19,", "BuffConst::BUFF_ID_73,"),
     "drift: buff id 73 is used"),
]


def run(check, root):
    done = subprocess.run([sys.executable, str(check), str(root)], capture_output=True, text=True)
    return done.returncode, done.stdout


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    source = pathlib.Path(argv[1])
    check = source / "tools/content/kind_coverage.py"
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        for name, change, expected in [("unchanged", None, None)] + CASES:
            root = pathlib.Path(scratch) / str(abs(hash(name)))
            for part in COPIED:
                shutil.copytree(source / part, root / part)
            if change:
                change(root)
            status, out = run(check, root)
            if change is None:
                ok = status == 0
            else:
                ok = status == 1 and any(expected in line and ("NOT REACHED" in line or line.startswith("drift:"))
                                         for line in out.splitlines())
            print("%s: %s (exit %d)" % ("ok" if ok else "FAILED", name, status))
            if not ok:
                failures += 1
                print(out)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

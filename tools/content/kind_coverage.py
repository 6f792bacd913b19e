#!/usr/bin/env python3
"""Every kind the battle code knows runs in a tollgate a player can enter.

The kinds come from the code: warrior skill types (enum/WarriorSkillType.h),
talent types (enum/WarriorTalentType.h), princess passive and active kinds
(battle/skills/QXPrincessPassiveSkill.h, QXPrincessInitiativeSkill.h), halo
kinds (enum/PrincessHaloSkillType.h), monster skill kinds
(battle/skills/QXMonsterSkill.h); the buff types are those of buff_info.txt.
LEAVES below says what each kind leaves in a fight (buff rows, summoned
objects); the check fails when the code uses a buff id LEAVES does not name or
knows a kind LEAVES lacks, so the table cannot drift from the code.

A tollgate is playable when a scenario of the dev server grants its fight key
and the content has its row and at least one wave. Its fight data is the
scenario's, as the dev server answers FIGHT_INFO: the scripted 20005 reply,
its warriors replaced by the login's ready warriors (a scripted warrior of the
same id kept), its princesses by the login's ready ones ("princessInfo"), then
the fields of the scenario's "fightInfo" for that tollgate. In it:
  a warrior brings its row's skill type and its four talents (non-zero ids);
  a princess brings each rolling slot with a point above 0 and her halo when
    its point is above 0, and her active kind when she has a skill button (the
    battle's princess bar has PRINCESS_BUTTONS, filled by user princess id);
  a monster of the waves brings its skill kind, and the monsters it calls or
    turns into (kinds 3 and 20, the row's summon_monster_id) bring theirs;
  the stage props: the well on tollgate 1, the wake-up control in a boss fight
    (type 6) on tollgate 6002.
Prints the coverage table, every kind with the tollgates that reach it, and
exits 1 when a kind is reached by none.

Usage: kind_coverage.py <source root>
"""
import json
import pathlib
import re
import sys

# What a kind leaves in the fight: buff_info ids and summoned objects.
LEAVES = {
    "warrior skill": {
        1: (), 2: (), 3: (), 4: (24,), 5: (), 6: (), 7: (), 8: (4,), 9: (1,), 11: (26,), 12: (13,), 13: (15,),
        14: (35,), 15: (19,), 16: ("summoned warrior",), 17: (), 18: (23, 28), 19: (), 20: (14,), 21: (5, 32),
        22: ("fire circle",), 23: ("copy",), 24: ("flying knives",), 25: (36, 42), 26: (27, 43), 27: (33,),
        28: (44, 46), 29: ("horse",), 30: (1,), 31: (69, 70, 71, 72),
    },
    "talent": {
        1: (47,), 2: (), 3: (45,), 4: ("barricade",), 5: (), 6: (8,), 7: (57,), 8: (11,), 9: ("combustion bomb",),
        10: (), 11: ("flying knives",), 12: (10,), 13: (9,), 14: (3,), 15: (12,), 16: (48,), 17: (49,), 18: (50,),
        19: (51,), 20: (52,), 21: (58,), 22: (54,), 23: (55,), 24: (56,),
    },
    "princess passive": {
        8: (), 9: ("combustion bomb",), 11: (), 12: ("flying knives",), 14: (30,), 15: (17,), 17: (37, 25),
        18: (34,), 20: (22,), 21: ("tornado",), 23: ("whirlpool", 18), 24: ("scroll ball",), 26: ("catnip",),
        27: ("cat litter", 63),
    },
    "princess active": {1: (), 2: (), 3: (29,), 4: (7,), 5: (39,), 6: (40,), 7: (59, 60, 61, 62)},
    "princess halo": {10: (), 13: (), 16: (), 19: (), 22: (), 25: (), 28: ()},
    "monster skill": {
        1: (20,), 2: (16,), 3: (), 4: (), 5: (6,), 6: (21,), 8: (2,), 9: (41,), 10: (), 11: (64,),
        12: ("angry bear",), 13: (65,), 14: (66, 67), 15: ("hypnosis pollen", 68), 20: ("morph",),
    },
}
STAGE_PROPS = ("well", "wake-up control")
# Where the code names each table's kinds: (file, constant pattern).
KIND_SOURCES = {
    "warrior skill": ("enum/WarriorSkillType.h", r"SKILL_TYPE_\w+"),
    "talent": ("enum/WarriorTalentType.h", r"WARRIOR_TALENT_TYPE_\w+"),
    "princess passive": ("battle/skills/QXPrincessPassiveSkill.h", r"PRINCESS_SKILL_TYPE_\w+"),
    "princess active": ("battle/skills/QXPrincessInitiativeSkill.h", r"PRINCESS_SKILL_TYPE_\w+"),
    "princess halo": ("enum/PrincessHaloSkillType.h", r"PRINCESS_HALO_SKILL_TYPE_\w+"),
    "monster skill": ("battle/skills/QXMonsterSkill.h", r"SKILL_TYPE_\w+"),
}
WAVE_TABLES = ("tollgate_monster_born", "boss_monster_born", "trials_monster_born")
BOSS_FIGHT = 6
PRINCESS_BUTTONS = 2  # mc_princess_0 and 1 of content/bundles/battle.json's BattlePrincessList


def table(root, name):
    """The rows of a content table as dicts by column header, in file order."""
    lines = (root / "content/rsc/settings/base_data" / (name + ".txt")).read_text(encoding="utf-8").splitlines()
    header = lines[0].rstrip("\t").split("\t")
    return [dict(zip(header, line.split("\t"))) for line in lines[1:] if line.strip()]


def number(text):
    try:
        return int(float(text))
    except ValueError:
        return 0


def code_kinds(root, path, pattern):
    text = (root / path).read_text(encoding="utf-8")
    return {int(v): n for n, v in re.findall(r"\b(" + pattern + r")\s*=\s*(\d+)\s*;", text)}


def used_buff_ids(root):
    ids = set()
    for source in (root / "battle/skills").rglob("*.cpp"):
        ids.update(int(n) for n in re.findall(r"\bBUFF_ID_(\d+)\b", source.read_text(encoding="utf-8")))
    return ids


def drift(root):
    """What LEAVES lacks of the code, one line each."""
    faults = []
    for group, (path, pattern) in KIND_SOURCES.items():
        for kind, name in sorted(code_kinds(root, path, pattern).items()):
            if kind not in LEAVES[group]:
                faults.append("%s kind %d (%s, %s) is not in LEAVES" % (group, kind, name, path))
    named = {x for group in LEAVES.values() for leaves in group.values() for x in leaves if isinstance(x, int)}
    for buff in sorted(used_buff_ids(root) - named):
        faults.append("buff id %d is used in battle/skills but LEAVES names no kind that leaves it" % buff)
    return faults


def fight_data(scenario, tollgate):
    """The warriors and princesses of the scenario's FIGHT_INFO answer for a fight of the tollgate."""
    scripted = (scenario.get("replies", {}).get("20005") or [{}])[0] or {}
    login = {}
    for part in scenario.get("login", []):
        login.update(part)
    warriors = scripted.get("warriors", [])
    if "warriors" in login:
        kept = {w.get("userWarriorId"): w for w in warriors}
        warriors = [kept.get(w.get("userWarriorId"), w) for w in login["warriors"] if w.get("isReady")]
    princesses = scripted.get("princess", [])
    if "princess" in scripted and "princess" in login:
        ready = set(login.get("princessInfo", []))
        princesses = [p for p in login["princess"] if p.get("princessId") in ready]
    own = scenario.get("fightInfo", {}).get(str(tollgate), {})
    return own.get("warriors", warriors), own.get("princess", princesses)


def reached(root):
    """kind -> set of tollgates, per group, and the playable tollgates."""
    tollgates = {number(r["tollgate_id"]): r for r in table(root, "tollgate_info")}
    waves = {}
    for name in WAVE_TABLES:
        for row in table(root, name):
            waves.setdefault(number(row["tollgate_id"]), []).extend(
                number(m) for m in row["monster_ids"].split(",") if m.strip())
    warrior_rows = {number(r["warrior_id"]): r for r in table(root, "warrior_info")}
    skill_rows = {number(r["warrior_skill_id"]): r for r in table(root, "warrior_skill_info")}
    talent_rows = {number(r["id"]): r for r in table(root, "warrior_talent_info")}
    princess_rows = {number(r["id"]): r for r in table(root, "princess_info")}
    princess_skills = {number(r["id"]): r for r in table(root, "princess_skill_info")}
    monster_rows = {number(r["monster_id"]): r for r in table(root, "monster_info")}
    monster_skills = {number(r["monster_skill_id"]): r for r in table(root, "monster_skill_info")}

    hits = {group: {} for group in list(LEAVES) + ["summons", "buff type", "stage prop"]}
    buff_types = {number(r["id"]): number(r["type"]) for r in table(root, "buff_info")}

    def reach(group, kind, tollgate):
        if kind not in LEAVES.get(group, {kind: ()}):
            return
        hits[group].setdefault(kind, set()).add(tollgate)
        for leave in LEAVES.get(group, {}).get(kind, ()):
            if isinstance(leave, str):
                hits["summons"].setdefault(leave, set()).add(tollgate)
            elif leave in buff_types:
                hits["buff type"].setdefault(buff_types[leave], set()).add(tollgate)

    playable = set()
    for path in sorted((root / "tools/devserver/scenarios").glob("*.json")):
        scenario = json.loads(path.read_text(encoding="utf-8"))
        for key in scenario.get("fightKeys", {}):
            tollgate = int(key)
            if tollgate not in tollgates or not waves.get(tollgate):
                continue
            playable.add(tollgate)
            warriors, princesses = fight_data(scenario, tollgate)
            for w in warriors:
                skill = skill_rows.get(number(warrior_rows.get(w.get("warriorId"), {}).get("skill_id", "0")))
                if skill:
                    reach("warrior skill", number(skill["type"]), tollgate)
                for slot in range(1, 5):
                    talent = talent_rows.get(w.get("talent%d" % slot, 0))
                    if talent:
                        reach("talent", number(talent["type"]), tollgate)
            buttons = sorted(p.get("userPrincessId", 0) for p in princesses)[:PRINCESS_BUTTONS]
            for p in princesses:
                row = princess_rows.get(p.get("princessId"))
                if not row:
                    continue
                active = princess_skills.get(number(row["active_skill_id"]))
                if active and p.get("userPrincessId", 0) in buttons:
                    reach("princess active", number(active["type"]), tollgate)
                for column, point, group in (("passive_skill1_id", "skill1Point", "princess passive"),
                                             ("passive_skill2_id", "skill2Point", "princess passive"),
                                             ("passive_skill3_id", "skill3Point", "princess halo")):
                    skill = princess_skills.get(number(row[column]))
                    if skill and p.get(point, 0) > 0:
                        reach(group, number(skill["type"]), tollgate)
            met, todo = set(), list(waves[tollgate])
            while todo:
                monster = todo.pop()
                if monster in met or monster not in monster_rows:
                    continue
                met.add(monster)
                row = monster_rows[monster]
                todo.append(number(row["summon_monster_id"]))
                skill = monster_skills.get(number(row["skill_id"]))
                if skill:
                    kind = number(skill["type"])
                    reach("monster skill", kind, tollgate)
                    if kind in (3, 20):
                        todo.append(number(skill["value_a"]))
            if tollgate == 1:
                hits["stage prop"].setdefault("well", set()).add(tollgate)
            if tollgate == 6002 and number(tollgates[tollgate]["type"]) == BOSS_FIGHT:
                hits["stage prop"].setdefault("wake-up control", set()).add(tollgate)
    return hits, playable, buff_types


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    root = pathlib.Path(argv[1])
    faults = drift(root)
    hits, playable, buff_types = reached(root)
    expected = {group: {kind: name for kind, name in code_kinds(root, *KIND_SOURCES[group]).items()}
                for group in KIND_SOURCES}
    expected["summons"] = {s: s for kinds in LEAVES.values() for leaves in kinds.values() for s in leaves
                           if isinstance(s, str)}
    expected["buff type"] = {t: "buff_info type %d" % t for t in sorted(set(buff_types.values()))}
    expected["stage prop"] = {s: s for s in STAGE_PROPS}
    print("playable tollgates: " + " ".join(str(t) for t in sorted(playable)))
    missing = 0
    for group, kinds in expected.items():
        print("\n%s (%d kinds)" % (group, len(kinds)))
        for kind in sorted(kinds, key=lambda k: (isinstance(k, str), k)):
            where = sorted(hits[group].get(kind, ()))
            label = kind if isinstance(kind, str) else "%d %s" % (kind, kinds[kind])
            print("  %-48s %s" % (label, " ".join(map(str, where)) if where else "NOT REACHED"))
            missing += not where
    for fault in faults:
        print("drift: " + fault)
    if missing or faults:
        print("\n%d kinds reached by no playable tollgate, %d faults of the kind table" % (missing, len(faults)))
        return 1
    print("\nevery kind is reached")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

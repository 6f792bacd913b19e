#!/usr/bin/env python3
"""Every name the program's code asks of its content exists in content/.

Reads the sources of the program (not tests, tools or benchmarks) for:
  message keys   literal keys given to localMessage / getLocalMessage /
                 showScrollWarning / rowOf, the key constants given to them
                 by name (KEY_NAME or kKeyName), the literals of constant
                 key arrays (kSomethingKeys), literals passed where a
                 function of the same file takes a parameter named ...Key,
                 and the local keys of the protocol error table;
  formulas       literal names given to runFormula (name or nameByObject);
  tables         the file names of templates/TableList.h;
  bundles        literal asset and module addresses (rsc/res/.../X.zip);
  skin classes   literal class names given to instantiate / hasClass / find /
                 makeObject / getClass;
  configuration  every element the shipped config/config.xml has.
and checks each against the local-message table, the formula module, the
table folder and the bundle manifests. Prints every missing name with the
source line that asks for it and exits 1 when one is missing.

Usage: check_content.py <source root> [<content folder>]
"""
import json
import pathlib
import re
import sys

SOURCE_DIRS = ["app", "core", "data", "templates", "enum", "network", "ui", "battle", "launcher", "platform",
               "features", "game"]

MESSAGE_CALL = re.compile(r'\b(?:localMessage|getLocalMessage|showScrollWarning|rowOf)\(\s*"([^"]+)"')
MESSAGE_BY_NAME = re.compile(
    r'\b(?:localMessage|getLocalMessage|showScrollWarning|message|rowOf)\(\s*(?:[A-Za-z_]\w*::)*([A-Z][A-Z0-9_]+|k[A-Z]\w*)\s*\)')
ERROR_TABLE_KEY = re.compile(r'K::LocalKey,\s*"([^"]+)"')
CONSTANT = re.compile(r'\b([A-Z][A-Z0-9_]+|k[A-Z]\w*)\s*=\s*"([^"]*)"')
KEY_ARRAY = re.compile(r'\b(k\w*Keys)\s*=\s*\{([^}]*)\}')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
# A function defined with a parameter named ...Key: its callers' literals there are message keys.
FUNCTION_DEFINITION = re.compile(r'^[^\n;{}()]*?\b(\w+)\(([^()]*)\)\s*(?:const\s*)?\{', re.M)
FORMULA_CALL = re.compile(r'\brunFormula\(\s*"([^"]+)"')
TABLE_ROW = re.compile(r'X\(\s*\w+,\s*"([^"]+\.txt)"')
BUNDLE_URL = re.compile(r'"(rsc/res/[\w/]+/(\w+)\.zip)')
CLASS_CALL = re.compile(r'\b(?:instantiate|hasClass|makeObject|getClass|getAppClass|getObject)\(\s*"([^"]+)"')
# (hasClass by name only asks whether an optional clip set is there.)
CLASS_BY_NAME = re.compile(
    r'\b(?:instantiate|makeObject|getClass|getAppClass|getObject)\(\s*(?:[A-Za-z_]\w*::)*([A-Z][A-Z0-9_]+|k[A-Z]\w*)\s*\)')
FULL_LINE_COMMENT = re.compile(r'^[ \t]*//.*$', re.M)
LUA_FORMULA = re.compile(r'^\s*function\s+Formula\.(\w+)\s*\(', re.M)


def string_end(text, i):
    """The index of the quote that closes the string literal opening at i."""
    i += 1
    while i < len(text) and text[i] != '"':
        i += 2 if text[i] == "\\" else 1
    return i


def split_arguments(text):
    """The top-level, comma-separated parts of an argument or parameter list."""
    parts, depth, start, i = [], 0, 0, 0
    while i < len(text):
        c = text[i]
        if c == '"':
            i = string_end(text, i)
        elif c in "([{<":
            depth += 1
        elif c in ")]}>":
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(text[start:i].strip())
            start = i + 1
        i += 1
    parts.append(text[start:i].strip())
    return parts


def key_parameters(text):
    """{function name: positions of its parameters named ...Key} of one file."""
    out = {}
    for match in FUNCTION_DEFINITION.finditer(text):
        positions = []
        for i, parameter in enumerate(split_arguments(match.group(2))):
            name = re.findall(r"\w+", parameter.split("=", 1)[0])
            if name and name[-1].endswith("Key"):
                positions.append(i)
        if positions:
            out[match.group(1)] = positions
    return out


def call_arguments(text, start):
    """The argument list of the call whose "(" is at start, or None."""
    depth, i = 0, start
    while i < len(text):
        c = text[i]
        if c == '"':
            i = string_end(text, i)
        elif c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return text[start + 1:i]
        i += 1
    return None


def sources(root):
    for folder in SOURCE_DIRS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                yield path


def asked(root):
    """(kind, name, where) for every name the code asks for."""
    constants = {}
    texts = {}
    for path in sources(root):
        # Whole-line comments show examples, not what the code asks for.
        text = FULL_LINE_COMMENT.sub("", path.read_text(encoding="utf-8"))
        texts[path] = text
        for match in CONSTANT.finditer(text):
            constants.setdefault(match.group(1), match.group(2))
    out = []

    def where(path, text, match):
        return f"{path.relative_to(root)}:{text.count(chr(10), 0, match.start()) + 1}"

    for path, text in texts.items():
        for pattern, kind in ((MESSAGE_CALL, "message key"), (ERROR_TABLE_KEY, "message key"),
                              (FORMULA_CALL, "formula"), (TABLE_ROW, "table"), (CLASS_CALL, "skin class")):
            for match in pattern.finditer(text):
                out.append((kind, match.group(1), where(path, text, match)))
        for match in MESSAGE_BY_NAME.finditer(text):
            name = match.group(1)
            if name in constants:
                out.append(("message key", constants[name], where(path, text, match)))
            else:
                out.append(("message key constant", name, where(path, text, match)))
        for match in BUNDLE_URL.finditer(text):
            out.append(("bundle", match.group(2), where(path, text, match)))
        for match in CLASS_BY_NAME.finditer(text):
            if match.group(1) in constants:
                out.append(("skin class", constants[match.group(1)], where(path, text, match)))
        for match in KEY_ARRAY.finditer(text):
            for literal in LITERAL.finditer(match.group(2)):
                out.append(("message key", literal.group(1), where(path, text, match)))
        for function, positions in key_parameters(text).items():
            for call in re.finditer(r'\b' + function + r'\(', text):
                arguments = call_arguments(text, call.end() - 1)
                if arguments is None:
                    continue
                parts = split_arguments(arguments)
                for i in positions:
                    literal = LITERAL.fullmatch(parts[i]) if i < len(parts) else None
                    if literal:
                        out.append(("message key", literal.group(1), where(path, text, call)))
    out.extend(("config element", path, "the shipped configuration") for path in CONFIG_ELEMENTS)
    return out


# The elements of the shipped configuration, in its order.
CONFIG_ELEMENTS = [
    "appServer/ip", "appServer/telecomIP", "appServer/unicomIP", "appServer/port", "appServer/recycle",
    "appServer/timeOut", "fightServer/ip", "fightServer/telecomIP", "fightServer/unicomIP", "fightServer/port",
    "fightServer/recycle", "fightServer/timeOut", "fightServers/server/id", "fightServers/server/ip",
    "fightServers/server/telecomIP", "fightServers/server/unicomIP", "fightServers/server/port",
    "fightChannels/channel/id", "fightChannels/channel/serverId", "httpAngentServerURL",
    "httpOperationStatisticURL", "httpBattleReplayServerURL", "httpBattleReplayPlayerURL",
    "httpBattleReplayUploadURL", "platform/name", "platform/userid", "fightOverImmediate", "showMonsterHurt",
    "showMonsterHP", "servicesUrl", "loadZIPDataConfig", "loadZIPAssetsVersionDataConfig", "parseZipCountPerFrame",
    "maxLossMonsterNum", "battleBeginDelay", "maxObstacleNum", "nextBatchCoolingTime",
    "demonTestNextBatchCoolingTime", "localMessageURL", "traceGameDataPackage",
]


def config_elements(content):
    import xml.etree.ElementTree as ET
    root = ET.parse(content / "config" / "config.xml").getroot()
    return {path for path in CONFIG_ELEMENTS if root.find(path) is not None}


def present(content):
    messages = set()
    for table in (content / "rsc" / "local_message").glob("*.txt"):
        for line in table.read_text(encoding="utf-8").splitlines()[1:]:
            if line.strip():
                messages.add(line.split("\t", 1)[0])
    formulas = set(LUA_FORMULA.findall((content / "formulas" / "Formula.lua").read_text(encoding="utf-8")))
    tables = {p.name for p in (content / "rsc" / "settings").rglob("*.txt")}
    bundles = {p.stem for p in (content / "bundles").glob("*.json")}
    classes = set()
    # Shared skin parts (bundles/parts) are included by the bundles that place them.
    for manifest in (content / "bundles").rglob("*.json"):
        for symbol in json.loads(manifest.read_text(encoding="utf-8")).get("classes", []):
            classes.add(symbol.get("name"))
    return {"message key": messages, "formula": formulas, "table": tables, "bundle": bundles, "skin class": classes,
            "message key constant": set(), "config element": config_elements(content)}


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = pathlib.Path(argv[1]).resolve()
    content = pathlib.Path(argv[2]).resolve() if len(argv) > 2 else root / "content"
    have = present(content)
    def found(kind, name):
        # A formula called with arguments is its ...ByObject function.
        return name in have[kind] or (kind == "formula" and name + "ByObject" in have[kind])

    missing = sorted({(kind, name, where) for kind, name, where in asked(root) if not found(kind, name)})
    counts = {}
    for kind, _, _ in asked(root):
        counts[kind] = counts.get(kind, 0) + 1
    for kind, name, where in missing:
        what = "not defined as a string constant" if kind == "message key constant" else f"missing from {content.name}/"
        print(f"{kind} \"{name}\" asked at {where}: {what}")
    print("checked: " + ", ".join(f"{n} {k}s" for k, n in sorted(counts.items())))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Writes assets/Resources/Data/StrConfig.json from texts.py, after checking every row.

Usage: build_strconfig.py [--check]
  --check  only verify that the committed table matches texts.py (exit 1 if not).
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import texts  # noqa: E402

OUTPUT = os.path.join(HERE, "..", "..", "assets", "Resources", "Data", "StrConfig.json")
VERSION = "1"

# Source language code -> table column, in the table's column order.
COLUMNS = [
    ("zh", "CHINESE"),
    ("hi", "HINDI"),
    ("en", "ENGLISH"),
    ("pt", "Portuguese"),
    ("ar", "Arabic"),
    ("fr", "French"),
    ("id", "Indonesian"),
    ("tr", "Turkic"),
    ("de", "German"),
    ("es", "Spanish"),
    ("ja", "Japanese"),
    ("ko", "Korean"),
    ("tc", "TC"),
    ("ru", "RUSSIAN"),
    ("it", "ITALIAN"),
    ("vi", "VIETNAMESE"),
]

PLACEHOLDER = re.compile(r"\{\d+\}")

# A text in these columns must be written in the column's own script, unless it
# is the English text itself (a loanword such as "OK").
SCRIPTS = {
    "ar": re.compile(r"[\u0621-\u064A]"),
    "hi": re.compile(r"[\u0900-\u097F]"),
    "ru": re.compile(r"[\u0400-\u04FF]"),
    "zh": re.compile(r"[\u4E00-\u9FFF]"),
    "tc": re.compile(r"[\u4E00-\u9FFF]"),
    "ja": re.compile(r"[\u3040-\u30FF\u4E00-\u9FFF]"),
    "ko": re.compile(r"[\uAC00-\uD7A3]"),
}

# Shaping happens at run time, so the table must hold plain Arabic letters only.
ARABIC_PRESENTATION_FORMS = re.compile(r"[\uFB50-\uFDFF\uFE70-\uFEFF]")


def row_errors(entry):
    key, langs = entry.key, entry.langs
    errors = []
    expected = {code for code, _ in COLUMNS}
    if set(langs) != expected:
        missing = sorted(expected - set(langs))
        extra = sorted(set(langs) - expected)
        errors.append(f"{key}: missing {missing} extra {extra}")
        return errors
    english_placeholders = sorted(PLACEHOLDER.findall(langs["en"]))
    for code, text in langs.items():
        where = f"{key} [{code}]"
        if not isinstance(text, str) or not text.strip():
            errors.append(f"{where}: empty")
            continue
        if text != text.lstrip():
            errors.append(f"{where}: leading white space is trimmed at run time")
        if text != text.rstrip() and key not in texts.JOINED_BEFORE_SUFFIX:
            errors.append(f"{where}: trailing white space")
        if sorted(PLACEHOLDER.findall(text)) != english_placeholders:
            errors.append(f"{where}: placeholders differ from English")
        script = SCRIPTS.get(code)
        if script and not script.search(text) and text != langs["en"]:
            errors.append(f"{where}: not written in the column's script")
    if ARABIC_PRESENTATION_FORMS.search(langs["ar"]):
        errors.append(f"{key} [ar]: Arabic presentation forms")
    return errors


def build_table():
    errors = []
    seen = set()
    for entry in texts.TEXTS:
        if not isinstance(entry.key, int):
            errors.append(f"{entry.key!r}: key is not an integer")
        if entry.key in seen:
            errors.append(f"{entry.key}: duplicate key")
        seen.add(entry.key)
        errors.extend(row_errors(entry))
    if errors:
        raise SystemExit("StrConfig source has errors:\n  " + "\n  ".join(errors))
    rows = []
    for entry in sorted(texts.TEXTS, key=lambda e: e.key):
        row = {"Id": entry.key}
        row.update({column: entry.langs[code] for code, column in COLUMNS})
        rows.append(row)
    table = {"version": VERSION, "datas": rows}
    return json.dumps(table, ensure_ascii=False, indent=2) + "\n"


def main():
    text = build_table()
    if "--check" in sys.argv[1:]:
        try:
            with open(OUTPUT, encoding="utf-8") as f:
                current = f.read()
        except FileNotFoundError:
            current = None
        if current != text:
            print(f"{os.path.normpath(OUTPUT)} is out of date; run {sys.argv[0]}")
            return 1
        print(f"{os.path.normpath(OUTPUT)} is up to date ({len(texts.TEXTS)} texts)")
        return 0
    os.makedirs(os.path.dirname(OUTPUT), exist_ok=True)
    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"wrote {os.path.normpath(OUTPUT)} ({len(texts.TEXTS)} texts)")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The desktop file's texts in other languages, from the program's translation files.

The desktop file in data/ holds its texts in English only; the translations of its keys
GenericName, Comment and Keywords are messages of the context "DesktopEntry" in
translations/quorvex_<language>.ts, translated there like the program's own texts.

  desktop-file-translations.py texts DESKTOP_FILE OUTPUT
      writes OUTPUT, a C++ file of QT_TRANSLATE_NOOP lines for the translation tools, so that
      lupdate collects the texts (and keeps their translations) with the program's own;
  desktop-file-translations.py write DESKTOP_FILE OUTPUT TS_FILE...
      writes OUTPUT, the desktop file with a Key[language]= line after each of those keys for
      every translation file that translates its text (unfinished translations left out).
"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree

CONTEXT = "DesktopEntry"
KEYS = ("GenericName", "Comment", "Keywords")


def translatable(line):
    """(key, text) of a line of one of the keys in no language, or None."""
    match = re.match(r"^(%s)=(.*)$" % "|".join(KEYS), line)
    return (match.group(1), match.group(2)) if match else None


def language_of(ts_file):
    match = re.match(r"^quorvex_([A-Za-z_@]+)\.ts$", os.path.basename(ts_file))
    if not match:
        sys.exit("%s: not a translation file named quorvex_<language>.ts" % ts_file)
    return match.group(1)


def translations_in(ts_file):
    translated = {}
    for context in ElementTree.parse(ts_file).getroot().iter("context"):
        if context.findtext("name") != CONTEXT:
            continue
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "vanished",
                                                                  "obsolete"):
                continue
            if translation.text:
                translated[message.findtext("source")] = translation.text
    return translated


def c_string(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def write_texts(lines, output):
    with open(output, "w", encoding="utf-8") as out:
        out.write("// Written by desktop-file-translations.py from the desktop file.\n")
        for line in lines:
            found = translatable(line)
            if found:
                out.write("QT_TRANSLATE_NOOP(%s, %s)\n" % (c_string(CONTEXT), c_string(found[1])))


def write_desktop_file(lines, output, ts_files):
    languages = [(language_of(ts), translations_in(ts)) for ts in ts_files]
    with open(output, "w", encoding="utf-8") as out:
        for line in lines:
            out.write(line + "\n")
            found = translatable(line)
            if not found:
                continue
            key, text = found
            for language, translated in languages:
                if text in translated:
                    out.write("%s[%s]=%s\n" % (key, language, translated[text]))


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ("texts", "write"):
        sys.exit(__doc__)
    command, desktop_file, output = sys.argv[1:4]
    with open(desktop_file, encoding="utf-8") as source:
        lines = source.read().splitlines()
    for line in lines:
        if re.match(r"^(%s)\[" % "|".join(KEYS), line):
            sys.exit("%s: %s is written from the translations, not by hand" % (desktop_file, line))
    if command == "texts":
        write_texts(lines, output)
    else:
        write_desktop_file(lines, output, sys.argv[4:])


if __name__ == "__main__":
    main()

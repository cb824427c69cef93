#!/usr/bin/env python3
"""The desktop file's and the software-centre file's texts in other languages, from the
program's translation files.

Both files in data/ hold their texts in English only. The translations of the desktop file's
keys GenericName, Comment and Keywords are messages of the context "DesktopEntry" in
translations/quorvex_<language>.ts, those of the metainfo's summary, description paragraphs and
screenshot captions (not its release notes) messages of the context "AppStream" (each text with
its white space made single spaces), translated there like the program's own texts.

  desktop-file-translations.py texts DESKTOP_FILE METAINFO OUTPUT
      writes OUTPUT, a C++ file of QT_TRANSLATE_NOOP lines for the translation tools, so that
      lupdate collects the texts (and keeps their translations) with the program's own;
  desktop-file-translations.py write DESKTOP_FILE OUTPUT TS_FILE...
      writes OUTPUT, the desktop file with a Key[language]= line after each of those keys for
      every translation file that translates its text (unfinished translations left out);
  desktop-file-translations.py metainfo METAINFO OUTPUT TS_FILE...
      writes OUTPUT, the metainfo with an element of the same kind and xml:lang="language"
      after each of those elements for every translation file that translates its text.
"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree
from xml.sax.saxutils import escape, unescape

CONTEXT = "DesktopEntry"
KEYS = ("GenericName", "Comment", "Keywords")
METAINFO_CONTEXT = "AppStream"
ELEMENTS = ("summary", "p", "caption")


def translatable(line):
    """(key, text) of a line of one of the keys in no language, or None."""
    match = re.match(r"^(%s)=(.*)$" % "|".join(KEYS), line)
    return (match.group(1), match.group(2)) if match else None


def language_of(ts_file):
    match = re.match(r"^quorvex_([A-Za-z_@]+)\.ts$", os.path.basename(ts_file))
    if not match:
        sys.exit("%s: not a translation file named quorvex_<language>.ts" % ts_file)
    return match.group(1)


def translations_in(ts_file, wanted=CONTEXT):
    translated = {}
    for context in ElementTree.parse(ts_file).getroot().iter("context"):
        if context.findtext("name") != wanted:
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


def metainfo_texts(lines):
    """Each translatable element of the metainfo: (its last line's index, tag, indentation,
    text with single spaces). Release notes are left out: they describe the past."""
    found = []
    in_releases = False
    open_element = None
    for index, line in enumerate(lines):
        if "<releases" in line:
            in_releases = True
        if "</releases>" in line:
            in_releases = False
        if open_element is None:
            match = re.match(r"^(\s*)<(%s)>(.*)$" % "|".join(ELEMENTS), line)
            if not match or in_releases:
                continue
            open_element = (match.group(2), match.group(1), [match.group(3)])
        else:
            open_element[2].append(line)
        tag, indent, parts = open_element
        text = " ".join(parts)
        if "</%s>" % tag in text:
            text = text[: text.index("</%s>" % tag)]
            found.append((index, tag, indent, unescape(" ".join(text.split()))))
            open_element = None
    return found


def write_texts(lines, metainfo_lines, output):
    with open(output, "w", encoding="utf-8") as out:
        out.write("// Written by desktop-file-translations.py from the desktop file and the "
                  "metainfo.\n")
        for line in lines:
            found = translatable(line)
            if found:
                out.write("QT_TRANSLATE_NOOP(%s, %s)\n" % (c_string(CONTEXT), c_string(found[1])))
        for _, _, _, text in metainfo_texts(metainfo_lines):
            out.write("QT_TRANSLATE_NOOP(%s, %s)\n" % (c_string(METAINFO_CONTEXT), c_string(text)))


def write_metainfo(lines, output, ts_files):
    languages = [(language_of(ts), translations_in(ts, METAINFO_CONTEXT)) for ts in ts_files]
    after = {index: (tag, indent, text) for index, tag, indent, text in metainfo_texts(lines)}
    with open(output, "w", encoding="utf-8") as out:
        for index, line in enumerate(lines):
            out.write(line + "\n")
            if index not in after:
                continue
            tag, indent, text = after[index]
            for language, translated in languages:
                if text in translated:
                    out.write('%s<%s xml:lang="%s">%s</%s>\n'
                              % (indent, tag, language, escape(translated[text]), tag))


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


def read_lines(path):
    with open(path, encoding="utf-8") as source:
        lines = source.read().splitlines()
    for line in lines:
        if re.match(r"^(%s)\[" % "|".join(KEYS), line) or "xml:lang=" in line:
            sys.exit("%s: %s is written from the translations, not by hand" % (path, line))
    return lines


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ("texts", "write", "metainfo"):
        sys.exit(__doc__)
    command, source, output = sys.argv[1:4]
    if command == "texts":
        if len(sys.argv) != 5:
            sys.exit(__doc__)
        metainfo, output = sys.argv[3:5]
        write_texts(read_lines(source), read_lines(metainfo), output)
    elif command == "write":
        write_desktop_file(read_lines(source), output, sys.argv[4:])
    else:
        write_metainfo(read_lines(source), output, sys.argv[4:])


if __name__ == "__main__":
    main()

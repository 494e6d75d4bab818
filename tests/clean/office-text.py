#!/usr/bin/python3
"""Loads each document given in an office of its own (a private profile, never
the user's session) the way a recipient's office would, without the repair
that a damaged package asks for, and prints a JSON object: per document
whether it loaded and the text it shows (text body; cells of every sheet;
shapes and notes of every slide). Needs python3-uno (the system Python)."""
import json
import os
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def shape_text(shapes):
    out = []
    for i in range(shapes.getCount()):
        shape = shapes.getByIndex(i)
        if hasattr(shape, "getString") and shape.getString():
            out.append(shape.getString())
    return out


def text_of(document):
    if document.supportsService("com.sun.star.text.TextDocument"):
        return document.getText().getString().replace("\r\n", "\n")
    if document.supportsService("com.sun.star.sheet.SpreadsheetDocument"):
        lines = []
        sheets = document.getSheets()
        for i in range(sheets.getCount()):
            sheet = sheets.getByIndex(i)
            cursor = sheet.createCursor()
            cursor.gotoEndOfUsedArea(False)
            end = cursor.getRangeAddress()
            rows = sheet.getCellRangeByPosition(0, 0, end.EndColumn, end.EndRow).getDataArray()
            lines.append(sheet.getName() + ": " + " | ".join(
                ",".join(str(v) for v in row) for row in rows))
        return "\n".join(lines)
    lines = []
    pages = document.getDrawPages()
    for i in range(pages.getCount()):
        page = pages.getByIndex(i)
        lines.append(" / ".join(shape_text(page) + ["notes: " + t for t in shape_text(page.getNotesPage())]))
    return "\n".join(lines)


def main():
    work = tempfile.mkdtemp()
    pipe = "tessaly-clean-test-%d" % os.getpid()
    office = subprocess.Popen(
        ["soffice", "--headless", "--invisible", "--norestore", "--nolockcheck",
         "-env:UserInstallation=file://" + work + "/profile",
         "--accept=pipe,name=%s;urp;" % pipe],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    result = {}
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        context = None
        for _ in range(600):
            try:
                context = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                time.sleep(0.2)
        if context is None:
            sys.exit("the office did not answer")
        desktop = context.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", context)
        for path in sys.argv[1:]:
            # No interaction handler: a package that needs repair is refused.
            document = desktop.loadComponentFromURL(
                uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                (prop("Hidden", True), prop("ReadOnly", True), prop("PickListEntry", False),
                 prop("MacroExecutionMode", 0), prop("UpdateDocMode", 0)))
            if document is None:
                result[path] = {"loaded": False, "text": ""}
                continue
            result[path] = {"loaded": True, "text": text_of(document)}
            document.close(True)
        try:
            desktop.terminate()
        except Exception:
            pass
    finally:
        try:
            office.wait(30)
        except subprocess.TimeoutExpired:
            office.kill()
        subprocess.run(["rm", "-rf", work])
    json.dump(result, sys.stdout, ensure_ascii=False)


main()

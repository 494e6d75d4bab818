#!/usr/bin/python3
"""Writes office/protected.odt: a text document saved by LibreOffice itself
with the password "secret", so that the office bridge is checked against a
document it cannot open without one. Needs python3-uno and
libreoffice-writer-nogui (the system Python, which has the uno module);
neither the build nor the tests do."""
import os
import shutil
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


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "office", "protected.odt")
    work = tempfile.mkdtemp()
    pipe = "make-protected-%d" % os.getpid()
    # A private profile, never the user's own office session.
    office = subprocess.Popen(
        ["soffice", "--headless", "--invisible", "--norestore", "--nolockcheck",
         "-env:UserInstallation=file://" + work + "/profile",
         "--accept=pipe,name=%s;urp;" % pipe],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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
        document = desktop.loadComponentFromURL(
            "private:factory/swriter", "_blank", 0, (prop("Hidden", True),))
        document.getText().setString("Sample")
        properties = document.getDocumentProperties()
        properties.Title = "「秘」企画書"
        properties.Author = "Author A"
        target = os.path.join(work, "protected.odt")
        document.storeToURL(uno.systemPathToFileUrl(target),
                            (prop("FilterName", "writer8"), prop("Password", "secret")))
        document.close(True)
        shutil.copyfile(target, out)
        try:
            desktop.terminate()
        except Exception:
            pass  # the office ends while it answers
    finally:
        try:
            office.wait(timeout=30)
        except subprocess.TimeoutExpired:
            office.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

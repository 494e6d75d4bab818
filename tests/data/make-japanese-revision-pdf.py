#!/usr/bin/env python3
"""Writes pdf/japanese-revised.pdf: LibreOffice exports two Japanese
paragraphs (its subset fonts map their codes to text only through a
ToUnicode map), then an incremental update, written here as no program
writes one on request, replaces the page's content with the first paragraph
alone. Needs LibreOffice and qpdf; neither the build nor the tests do."""
import json
import os
import re
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "pdf", "japanese-revised.pdf")

FODT = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:body><office:text>
  <text:p>四半期報告</text:p>
  <text:p>田中様の給与：九百万円</text:p>
 </office:text></office:body>
</office:document>
"""


def qpdf(*args):
    return subprocess.run(["qpdf", *args], check=True, capture_output=True).stdout


def main():
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "japanese-revised.fodt")
        with open(source, "w", encoding="utf-8") as f:
            f.write(FODT)
        subprocess.run(["soffice", "--headless", f"-env:UserInstallation=file://{work}/profile",
                        "--convert-to", "pdf", "--outdir", work, source],
                       check=True, capture_output=True)
        exported = os.path.join(work, "japanese-revised.pdf")
        with open(exported, "rb") as f:
            data = f.read()
        contents = json.loads(qpdf("--json", "--json-key=pages", exported))["pages"][0]["contents"]
        if len(contents) != 1:
            sys.exit("expected one content stream on the page")
        number = int(contents[0].split()[0])
        content = qpdf(f"--show-object={number}", "--filtered-stream-data", exported)
        blocks = re.findall(rb"BT\b.*?\bET", content, re.S)
        if len(blocks) != 2:
            sys.exit(f"expected two text blocks, found {len(blocks)}")
        kept = content[: content.index(blocks[1])] + content[content.index(blocks[1]) + len(blocks[1]):]
        trailer = qpdf("--show-object=trailer", exported)
        previous = int(re.findall(rb"startxref\s+(\d+)", data)[-1])

        update = bytearray(data if data.endswith(b"\n") else data + b"\n")
        offset = len(update)
        update += b"%d 0 obj\n<< /Length %d >>\nstream\n" % (number, len(kept))
        update += kept + b"\nendstream\nendobj\n"
        xref = len(update)
        update += b"xref\n%d 1\n%010d 00000 n \n" % (number, offset)
        keep = re.findall(rb"/(?:Size \d+|Root \d+ 0 R|Info \d+ 0 R)", trailer)
        update += b"trailer\n<< %s /Prev %d >>\n" % (b" ".join(keep), previous)
        update += b"startxref\n%d\n%%%%EOF\n" % xref
        with open(out, "wb") as f:
            f.write(update)
    qpdf("--check", out)


main()

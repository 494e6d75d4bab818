#!/usr/bin/env python3
"""Writes the PDFs under clean/ that the clean copy is tested on.

office.pdf: LibreOffice exports a document with an author, comments (as
annotations with their authors) and a tagged photo. scripted.pdf: written
object by object, as no program writes all of it on request: scripts in
every place a PDF can hold one, links that start programs or open other
files, an attachment, page-piece data, a thumbnail, XMP, a photo with Exif,
then an incremental update that replaces the author (the older one stays in
the file). Needs LibreOffice, qpdf and the pictures of clean/; neither the
build nor the tests do."""
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
out_dir = os.path.join(here, "clean")

FODT = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0"
 xmlns:dc="http://purl.org/dc/elements/1.1/"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:meta>
  <meta:initial-creator>Hanako Sato</meta:initial-creator>
  <dc:creator>Hanako Sato</dc:creator>
  <dc:title>Quarterly report</dc:title>
  <dc:subject>Payroll review</dc:subject>
  <meta:keyword>confidential</meta:keyword>
 </office:meta>
 <office:body><office:text>
  <text:p>Quarterly report for the board.<office:annotation><dc:creator>Taro Yamada</dc:creator><dc:date>2024-03-01T10:00:00</dc:date><text:p>Check the salary figures</text:p></office:annotation></text:p>
  <text:p>Sales rose by four percent.</text:p>
  <text:p><draw:frame draw:name="photo" svg:width="3cm" svg:height="2cm" text:anchor-type="as-char"><draw:image xlink:href="{photo}" xlink:type="simple"/></draw:frame></text:p>
 </office:text></office:body>
</office:document>
"""


def office_pdf(work):
    fodt = os.path.join(work, "office.fodt")
    with open(fodt, "w", encoding="utf-8") as f:
        f.write(FODT.replace("{photo}", os.path.join(out_dir, "progressive.jpg")))
    options = ('pdf:writer_pdf_Export:{"ExportNotes":{"type":"boolean","value":"true"},'
               '"SelectPdfVersion":{"type":"long","value":"2"},'
               '"ReduceImageResolution":{"type":"boolean","value":"false"}}')
    subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + work + "/profile",
                    "--convert-to", options, "--outdir", out_dir, fodt], check=True,
                   stdout=subprocess.DEVNULL)


class Writer:
    def __init__(self):
        self.out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
        self.offsets = {}

    def obj(self, n, body):
        self.offsets[n] = len(self.out)
        self.out += b"%d 0 obj\n" % n + body + b"\nendobj\n"

    def stream(self, n, entries, data):
        self.obj(n, b"<< " + entries + b" /Length %d >>\nstream\n" % len(data) + data +
                 b"\nendstream")

    def section(self, trailer, numbers, first):
        start = len(self.out)
        self.out += b"xref\n"
        if first:
            self.out += b"0 1\n0000000000 65535 f \n"
        for n in numbers:
            self.out += b"%d 1\n%010d 00000 n \n" % (n, self.offsets[n])
        self.out += b"trailer\n<< " + trailer + b" >>\nstartxref\n%d\n%%%%EOF\n" % start
        return start


XMP = b"""<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
<rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:xmp="http://ns.adobe.com/xap/1.0/" xmlns:xmpMM="http://ns.adobe.com/xap/1.0/mm/" xmp:CreatorTool="DraftWriter 3.1" xmpMM:DocumentID="uuid:6f1c1d2e-0001-4a00-9000-000000000001">
<dc:creator><rdf:Seq><rdf:li>Hanako Sato</rdf:li></rdf:Seq></dc:creator>
</rdf:Description></rdf:RDF></x:xmpmeta>
<?xpacket end="w"?>"""


def scripted_pdf():
    with open(os.path.join(out_dir, "photo.jpg"), "rb") as f:
        photo = f.read()
    photo = photo[:photo.rindex(b"\xff\xd9") + 2]  # the picture, not what was appended
    w = Writer()
    w.obj(1, b"<< /Type /Catalog /Pages 2 0 R /Metadata 10 0 R /OpenAction 13 0 R"
             b" /Perms << /UR3 << /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached"
             b" /Name (Usage rights 0042) /M (D:20240101100000Z) /Contents <00> >> >>"
             b" /AA << /WC << /S /JavaScript /JS (app.alert\\('closing'\\);) >> >>"
             b" /Names << /JavaScript << /Names [(init) 14 0 R] >>"
             b" /EmbeddedFiles << /Names [(notes.txt) 11 0 R] >> >> >>")
    w.obj(2, b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>")
    w.obj(3, b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R"
             b" /Resources << /Font << /F1 5 0 R >> /XObject << /Im1 15 0 R >> >>"
             b" /Annots [6 0 R 7 0 R 8 0 R 9 0 R 16 0 R 17 0 R 18 0 R]"
             b" /AA << /O << /S /JavaScript /JS (this.print\\(\\);) >> >>"
             b" /PieceInfo << /DraftWriter << /LastModified (D:20240101) /Private (C:\\\\Users\\\\hanako) >> >>"
             b" /LastModified (D:20240101100000+09'00') /Thumb 19 0 R >>")
    w.stream(4, b"", b"BT /F1 12 Tf 20 150 Td (Visible text stays) Tj ET q 60 0 0 45 200 120 cm /Im1 Do Q")
    w.obj(5, b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
    w.obj(6, b"<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /T (Reviewer A)"
             b" /M (D:20240301100000Z) /CreationDate (D:20240301090000Z) /Contents (Check this figure)"
             b" /Popup 16 0 R >>")
    w.obj(7, b"<< /Type /Annot /Subtype /Link /Rect [40 10 60 30]"
             b" /A << /S /JavaScript /JS (app.launchURL\\('https://track.example/'\\);) >> >>")
    w.obj(8, b"<< /Type /Annot /Subtype /Link /Rect [70 10 90 30]"
             b" /A << /S /Launch /F (C:\\\\Windows\\\\calc.exe) >> >>")
    w.obj(9, b"<< /Type /Annot /Subtype /Link /Rect [100 10 120 30]"
             b" /A << /S /GoToR /F (\\\\\\\\fileserver\\\\hr\\\\salaries.pdf) /D [0 /Fit] >> >>")
    w.stream(10, b"/Type /Metadata /Subtype /XML", XMP)
    w.obj(11, b"<< /Type /Filespec /F (notes.txt) /UF (notes.txt) /EF << /F 12 0 R >> >>")
    w.stream(12, b"/Type /EmbeddedFile /Params << /Size 12 >>", b"secret notes")
    w.obj(13, b"<< /S /JavaScript /JS (this.submitForm\\('https://collect.example/form'\\);) >>")
    w.obj(14, b"<< /S /JavaScript /JS (app.alert\\('hello'\\);) >>")
    w.stream(15, b"/Type /XObject /Subtype /Image /Width 64 /Height 48 /ColorSpace /DeviceRGB"
                 b" /BitsPerComponent 8 /Filter /DCTDecode", photo)
    w.obj(16, b"<< /Type /Annot /Subtype /Popup /Rect [10 40 110 90] /Parent 6 0 R >>")
    w.obj(17, b"<< /Type /Annot /Subtype /FileAttachment /Rect [130 10 150 30] /T (Reviewer B)"
             b" /FS << /Type /Filespec /F (budget.xlsx) /EF << /F 20 0 R >> >> >>")
    w.obj(18, b"<< /Type /Annot /Subtype /Link /Rect [160 10 220 30]"
             b" /A << /S /URI /URI (https://www.example.com/)"
             b" /Next << /S /JavaScript /JS (app.alert\\('next'\\);) >> >> >>")
    w.stream(19, b"/Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", b"\x80")
    w.stream(20, b"/Type /EmbeddedFile", b"budget figures")
    w.obj(21, b"<< /Title (Scripted) /Author (Hanako Sato) /Creator (DraftWriter) /Producer (PDF Maker 2) >>")
    prev = w.section(b"/Size 22 /Root 1 0 R /Info 21 0 R /ID [<0123456789abcdef0123456789abcdef> <0123456789abcdef0123456789abcdef>]",
                     range(1, 22), True)
    w.obj(21, b"<< /Title (Scripted) /Author (Editor) >>")
    w.section(b"/Size 22 /Root 1 0 R /Info 21 0 R /Prev %d /ID [<0123456789abcdef0123456789abcdef> <fedcba9876543210fedcba9876543210>]" % prev,
              [21], False)
    path = os.path.join(out_dir, "scripted.pdf")
    with open(path, "wb") as f:
        f.write(w.out)
    subprocess.run(["qpdf", "--check", path], check=True, stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    # --scripted-only: keep office.pdf as it is (LibreOffice stamps each export anew).
    if "--scripted-only" not in sys.argv:
        with tempfile.TemporaryDirectory() as work:
            office_pdf(work)
    scripted_pdf()

#pragma once

class QPDF;

// Puts every JPEG image of the document through the picture filter: its Exif
// and the rest go, its pixels stay. An image the filter cannot vouch for is
// left as it is.
void filterPdfPictures(QPDF& pdf);

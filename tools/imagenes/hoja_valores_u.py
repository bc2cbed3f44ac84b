#!/usr/bin/env python3
"""Writes Libreria/Ayuda/Valor_U_de_huecos.xlsx: a one-sheet workbook with
representative centre-of-glass values of common glazings (U in W/(m2 K) and
solar factor g), the help the envelope page opens beside the window rows.

Values: EN 673 / ISO 10292 calculations as glass makers tabulate them for
4 mm panes; they are orientative, the window's own declared values prevail.

Run from the repository root: python3 tools/imagenes/hoja_valores_u.py
"""
import os
import zipfile
from xml.sax.saxutils import escape

FILAS = [
    ("Tipo de vidriado", "U vidrio [W/m2K]", "Factor solar g [-]"),
    ("Vidrio simple 4 mm", 5.8, 0.85),
    ("Doble vidriado 4-6-4 aire", 3.3, 0.76),
    ("Doble vidriado 4-12-4 aire", 2.8, 0.76),
    ("Doble vidriado 4-16-4 bajo emisivo, argón", 1.1, 0.60),
    ("Nota: valores orientativos del vidrio; la U de la ventana incluye el marco.", "", ""),
]


def celda(ref, v):
    if isinstance(v, (int, float)):
        return '<c r="%s"><v>%s</v></c>' % (ref, v)
    return '<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (ref, escape(v))


def main():
    raiz = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    ruta = os.path.join(raiz, "data", "Libreria", "Ayuda", "Valor_U_de_huecos.xlsx")
    filas = "".join(
        '<row r="%d">%s</row>' % (i + 1, "".join(celda("%s%d" % ("ABC"[j], i + 1), v)
                                                 for j, v in enumerate(f) if v != ""))
        for i, f in enumerate(FILAS))
    hoja = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
            '<sheetData>%s</sheetData></worksheet>' % filas)
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    partes = {
        "[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '</Types>',
        "_rels/.rels": '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/>'
        '</Relationships>' % rel,
        "xl/workbook.xml": '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="%s">'
        '<sheets><sheet name="Valores U" sheetId="1" r:id="rId1"/></sheets></workbook>' % rel,
        "xl/_rels/workbook.xml.rels": '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
        '</Relationships>' % rel,
        "xl/worksheets/sheet1.xml": hoja,
    }
    with zipfile.ZipFile(ruta, "w", zipfile.ZIP_DEFLATED) as z:
        for nombre, texto in partes.items():
            info = zipfile.ZipInfo(nombre, date_time=(2026, 1, 1, 0, 0, 0))
            z.writestr(info, texto.encode("utf-8"), zipfile.ZIP_DEFLATED)


if __name__ == "__main__":
    main()

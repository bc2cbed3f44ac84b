#!/usr/bin/env python3
"""Writes the three deck templates of Planvik into data/Libreria/:
Plantilla_DatosGenerales.txt, Plantilla_Modulo.txt (one wall, window,
overhang and obstacle block per face number, 1 to CARAS) and
Plantilla_COF.txt. Windows-1252, CR LF.

Placeholders: ##n## receives a number, $$n$$ a text; every substitution fills
the first remaining occurrence of its key in each line, so a line holds a key
at most once unless it is meant to be filled twice. Lines between
"<copiar_si NAMES>" and "</copiar_si>" reach the deck only when the space has
one of the named elements.

Run from the repository root: python3 tools/plantillas/generar_plantillas.py
"""
import os
import sys

CARAS = 30  # the last face number; the editor refuses more faces

RAIZ = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LIB = os.path.join(RAIZ, "data", "Libreria")


def escribir(nombre, lineas):
    with open(os.path.join(LIB, nombre), "wb") as f:
        f.write(("\r\n".join(lineas) + "\r\n").encode("cp1252"))


def general():
    return [
        "CALCULATION-METHOD = INDIRECTO",
        "PROGRAM = DEMANDA",
        "BUILDING-TYPE = OBJETO",
        "LATITUDE = -34.9",
        "LONGITUD-DE-REFERENCIA = -45",
        "TIME-STEP = 3600",
        "NUM-HORAS = 8760",
        "HEATING-PERIOD = $$121121$$",
        "COOLING-PERIOD = $$122221$$",
        "",
        '"Parametros del edificio" = BUILD-PARAMETERS',
        "   TYPE-BUILD = $$123321$$",
        "   TYPE-CASE = Nuevo",
        "   AZIMUTH = 0",
        "   X-REF = 0",
        "   Y-REF = 0",
        "   INTERNAL-PARTITIONS = CUSTOM",
        "   ..",
        "",
    ]


def capas(nombre, clave_material):
    """A LAYERS object and its CONSTRUCTION, with the library's texts."""
    return [
        '"Capas %s" = LAYERS' % nombre,
        "   MATERIAL = $$%d$$" % clave_material,
        "   THICKNESS = $$%d$$" % (clave_material + 1),
        "   ..",
        '"Construccion %s" = CONSTRUCTION' % nombre,
        "   TYPE = LAYERS",
        '   LAYERS = "Capas %s"' % nombre,
        "   ..",
    ]


def cara(k):
    """Exterior wall of face k with its window, overhang, fins and obstacles."""
    b = 1000 * k
    t = 1000000 * k
    muro = "Muro E##100## C%d" % k
    ventana = "Ventana E##100## C%d" % k
    l = ["<copiar_si MURO_EXTERIOR_%da MURO_EXTERIOR_%db>" % (k, k)]
    l += capas(muro, t + 100101)
    l += [
        '"%s" = EXTERIOR-WALL' % muro,
        '   CONSTRUCTION = "Construccion %s"' % muro,
        "   WIDTH = ##%d##" % (b + 268),
        "   HEIGHT = ##%d##" % (b + 269),
        "   X = ##%d##" % (b + 270),
        "   Y = ##%d##" % (b + 271),
        "   Z = 0",
        "   AZIMUTH = ##%d##" % (b + 272),
        "   TILT = 90",
        "   ..",
        "</copiar_si>",
        "<copiar_si VENTANA_%da>" % k,
        '"Vidrio E##100## C%d" = GLASS-TYPE' % k,
        "   TYPE = SHADING-COEF",
        "   SHADING-COEF = ##%d##" % (b + 23),
        "   GLASS-CONDUCTANCE = ##%d##" % (b + 24),
        "   ..",
        '"%s" = WINDOW' % ventana,
        '   GLASS-TYPE = "Vidrio E##100## C%d"' % k,
        "   X = 0",
        "   Y = 0",
        "   WIDTH = ##%d##" % (b + 4),
        "   HEIGHT = ##%d##" % (b + 5),
        "   FRAME-WIDTH = 0",
        "   INF-COEF = ##%d##" % (b + 275),
        "   SETBACK = ##%d##" % (b + 293),
        "   OVERHANG-A = ##%d##" % (b + 280),
        "   OVERHANG-D = ##%d##" % (b + 281),
        "   OVERHANG-W = ##%d##" % (b + 282),
        "   OVERHANG-B = ##%d##" % (b + 283),
        "   OVERHANG-ANGLE = ##%d##" % (b + 284),
        "   LEFT-FIN-A = ##%d##" % (b + 285),
        "   LEFT-FIN-B = ##%d##" % (b + 286),
        "   LEFT-FIN-H = ##%d##" % (b + 287),
        "   LEFT-FIN-D = ##%d##" % (b + 288),
        "   RIGHT-FIN-A = ##%d##" % (b + 289),
        "   RIGHT-FIN-B = ##%d##" % (b + 290),
        "   RIGHT-FIN-H = ##%d##" % (b + 291),
        "   RIGHT-FIN-D = ##%d##" % (b + 292),
        "   SKYLINE-H = ( ##%d##, ##%d##, ##%d##, ##%d## )" % (b + 710, b + 711, b + 712, b + 713),
        "   SKYLINE-L = ( ##%d##, ##%d##, ##%d##, ##%d## )" % (b + 714, b + 715, b + 716, b + 717),
        # The movable shading: the glazing's winter and summer solar
        # multipliers, then its two resistance multipliers, which the shading
        # leaves alone (a key is filled once per line, so they are written).
        "   COEFF = ( ##%d##, ##%d##, 1, 1 )" % (b + 90, b + 91),
        "   ..",
        "</copiar_si>",
    ]
    return l


def modulo():
    l = [
        '"Poligono E##100##" = POLYGON',
        "   V1 = ( 0, 0 )",
        "   V2 = ( ##1##, 0 )",
        "   V3 = ( ##1##, ##2## )",
        "   V4 = ( 0, ##2## )",
        "   ..",
        "",
        '"Planta E##100##" = FLOOR',
        '   POLYGON = "Poligono E##100##"',
        "   X = ##8##",
        "   Y = ##10##",
        "   Z = 0",
        "   AZIMUTH = ##9##",
        "   SPACE-HEIGHT = ##3##",
        "   ..",
        "",
        '"Espacio E##100##" = SPACE',
        # Conditioned or not; before the user's name, which the engine's
        # search for " TYPE " would otherwise meet first.
        "   TYPE = $$240$$",
        "   LONG-NAME = $$500$$",
        "   HEIGHT = ##3##",
        '   POLYGON = "Poligono E##100##"',
        "   LOCATION = FLOOR-SPACE",
        "   MULTIPLIER = ##294##",
        "   AIR-CHANGES/HR = ##199##",
        "   SPACE-CONDITIONS = $$200$$",
        "   SYSTEM-CONDITIONS = $$220$$",
        "   ..",
        "",
    ]
    for k in range(1, CARAS + 1):
        l += cara(k)
    # Roof, with or without a skylight; a space without a roof face gets an
    # adiabatic ceiling of the intermediate floor's layers, and one without a
    # floor face an adiabatic floor: interior walls of INT-WALL-TYPE
    # ADIABATIC without NEXT-TO, both faces in the space itself. Every word
    # written here must be one the engine reads (test_plantillas_motor).
    l += ["<copiar_si CUBIERTA_CON_LUCERNARIO CUBIERTA_SIN_LUCERNARIO>"]
    l += capas("Cubierta E##100##", 102101)
    l += [
        '"Cubierta E##100##" = ROOF',
        '   CONSTRUCTION = "Construccion Cubierta E##100##"',
        "   WIDTH = ##4##",
        "   HEIGHT = ##5##",
        "   LOCATION = TOP",
        "   TILT = 0",
        "   ..",
        "</copiar_si>",
        "<copiar_si CUBIERTA_CON_LUCERNARIO>",
        '"Vidrio lucernario E##100##" = GLASS-TYPE',
        "   TYPE = SHADING-COEF",
        "   SHADING-COEF = ##3427023##",
        "   GLASS-CONDUCTANCE = ##3427024##",
        "   ..",
        '"Lucernario E##100##" = WINDOW',
        '   GLASS-TYPE = "Vidrio lucernario E##100##"',
        "   X = 0",
        "   Y = 0",
        "   WIDTH = ##3427004##",
        "   HEIGHT = ##3427005##",
        "   FRAME-WIDTH = 0",
        "   INF-COEF = ##3427275##",
        "   COEFF = ( ##3427090##, ##3427091##, 1, 1 )",
        "   ..",
        "</copiar_si>",
        "<copiar_si TECHO_ADIABATICO>",
    ]
    l += capas("Techo E##100##", 101101)
    l += [
        '"Techo E##100##" = INTERIOR-WALL',
        '   CONSTRUCTION = "Construccion Techo E##100##"',
        "   INT-WALL-TYPE = ADIABATIC",
        "   WIDTH = ##4##",
        "   HEIGHT = ##5##",
        "   LOCATION = TOP",
        "   ..",
        "</copiar_si>",
        "<copiar_si SUELO_TERRENO>",
    ]
    l += capas("Solera E##100##", 103101)
    l += [
        '"Solera E##100##" = UNDERGROUND-WALL',
        '   CONSTRUCTION = "Construccion Solera E##100##"',
        "   WIDTH = ##6##",
        "   HEIGHT = ##7##",
        "   LOCATION = BOTTOM",
        "   ..",
        "</copiar_si>",
        "<copiar_si SUELO_ADIABATICO>",
    ]
    l += capas("Suelo E##101##", 101101)
    l += [
        '"Suelo E##101##" = INTERIOR-WALL',
        '   CONSTRUCTION = "Construccion Suelo E##101##"',
        "   INT-WALL-TYPE = ADIABATIC",
        "   WIDTH = ##6##",
        "   HEIGHT = ##7##",
        "   LOCATION = BOTTOM",
        "   ..",
        "</copiar_si>",
    ]
    # Interior partitions of the space. The partition towards a
    # non-habitable space has no placeholder: the editor fills its layer
    # texts ($$105101$$, $$105102$$) when the space has one, but neither they
    # nor its area reach the deck (kept as the editor has always done).
    l += capas("Tabique E##100##", 104101)
    l += [""]
    return l


def cierre():
    puentes = ["FRENTE-FORJADO", "CUBIERTA", "ESQUINA", "SOLERA", "TERRENO", "BORDE", "PILAR", "HUECO"]
    l = [
        '"Consigna refrigeracion" = DAY-SCHEDULE-PD',
        "   VALUES = ( ##201## )",
        "   ..",
        '"Consigna calefaccion" = DAY-SCHEDULE-PD',
        "   VALUES = ( ##202## )",
        "   ..",
        '"Ventilacion nocturna de verano" = DAY-SCHEDULE-PD',
        "   VALUES = ( ##9001##, &D, &D, &D, &D, &D, &D, &D, ##9002##, &D, &D, &D, &D, &D, &D, &D, &D,"
        " &D, &D, &D, &D, &D, &D, &D )",
        "   ..",
        "",
    ]
    for j, p in enumerate(puentes):
        l += ['"%s" = THERMAL-BRIDGE' % p, "   LENGTH = ##%d##" % (29000 + j), "   ..", ""]
    return l


def main():
    if not os.path.isdir(LIB):
        sys.exit("no library folder at " + LIB)
    escribir("Plantilla_DatosGenerales.txt", general())
    escribir("Plantilla_Modulo.txt", modulo())
    escribir("Plantilla_COF.txt", cierre())


if __name__ == "__main__":
    main()

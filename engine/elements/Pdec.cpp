/*
 * Moves the tower's values between three forms: deck keywords, deck text and labels. Leer fills
 * the fields from an already opened object, Escribir prints eight of them back under their deck
 * keywords, and Consultar finds one of the same eight by a Spanish label. The values read from the
 * PHDC keywords take part only in Leer.
 */
#include "Pdec.h"

#include <cstdio>

#include "Fichero.h"
#include "LeerBDL.h"

// With its closing blank, "RH-MAX " is not a prefix of RH-MAX-TOWER, so the two keywords stay
// distinct.
void Pdec::Leer(const LeerBDL& o) {
    o.LeerReal("RH-MAX ", humedadMaxima);
    o.LeerReal("RH-MIN ", humedadMinima);
    o.LeerReal("RH-MAX-TOWER ", humedadMaximaSalida);
    o.LeerReal("SUPPLY-MAX-TOWER ", temperaturaMaximaSalida);
    o.LeerReal("SUPPLY-MIN-TOWER ", temperaturaMinimaSalida);
    o.LeerReal("DESIGN-AIR-FLOW ", caudalAireDiseno);
    o.LeerReal("DESIGN-DELTAT ", saltoTermicoDiseno);
    o.LeerReal("DESIGN-WATER-FLOW ", caudalAguaDiseno);
    o.LeerReal("PHDC_TYPE ", tipoTorre);
    // Keywords count from 1 and the array from 0: PHDC_V1 goes to valoresTorre[0], PHDC_V10 to
    // valoresTorre[9].
    for (size_t i = 0; i < valoresTorre.size(); ++i)
        o.LeerReal("PHDC_V" + std::to_string(i + 1) + " ", valoresTorre[i]);
    o.LeerReal("PHDC_NOM_FLOW ", caudalNominal);
    o.LeerReal("PHDC_MIN_FLOW ", caudalMinimo);
    o.LeerReal("PHDC_MAX_FLOW ", caudalMaximo);
    o.LeerEntero("PHDC_NUM_PLANTAS ", numeroPlantas);
    o.LeerEntero("PHDC_PLANTA ", planta);
    // The order of these names fixes the middle index of coeficientes. PHDC_COEF4_MAX2, for
    // instance, lands in coeficientes[1][2][3].
    const char* regimenes[3] = {"NOM", "MIN", "MAX"};
    for (size_t p = 0; p < 4; ++p)
        for (size_t r = 0; r < 3; ++r)
            for (size_t c = 0; c < 4; ++c)
                o.LeerReal("PHDC_COEF" + std::to_string(c + 1) + "_" + regimenes[r] + std::to_string(p + 1) + " ",
                           coeficientes[p][r][c]);
}

void Pdec::Escribir(fichero& f) const {
    // Each format must hold exactly one floating conversion; 0.4621622 comes out padded with five
    // blanks to 14 places.
    auto linea = [&](const char* formato, float v) {
        char texto[96];
        std::snprintf(texto, sizeof texto, formato, static_cast<double>(v));
        f.EscribirLinea(texto);
    };
    f.EscribirLinea("            \"" + nombre + "\" = PDEC");
    linea("                  RH-MAX   = %14.7g", humedadMaxima);
    linea("                  RH-MIN   = %14.7g", humedadMinima);
    linea("                  RH-MAX-TOWER      = %14.7g", humedadMaximaSalida);
    linea("                  SUPPLY-MAX-TOWER  = %14.7g", temperaturaMaximaSalida);
    linea("                  SUPPLY-MIN-TOWER  = %14.7g", temperaturaMinimaSalida);
    linea("                  DESIGN-AIR-FLOW   = %14.7g", caudalAireDiseno);
    linea("                  DESIGN-DELTAT     = %14.7g", saltoTermicoDiseno);
    linea("                  DESIGN-WATER-FLOW = %14.7g", caudalAguaDiseno);
    f.EscribirLinea("                  ..");
}

void Pdec::Consultar(const std::string& etiqueta, float* valor) const {
    struct Par {
        const char* etiqueta;
        float Pdec::*campo;
    };
    // Pointers to members, not to values, so one static table serves all the objects.
    static const Par kPares[] = {
        {"Humedad relativa maxima", &Pdec::humedadMaxima},
        {"Humedad relativa minima", &Pdec::humedadMinima},
        {"Humedad relativa maxima salida", &Pdec::humedadMaximaSalida},
        {"Temperatura maxima salida", &Pdec::temperaturaMaximaSalida},
        {"Temperatura minima salida", &Pdec::temperaturaMinimaSalida},
        {"Caudal aire", &Pdec::caudalAireDiseno},
        {"Salto termico", &Pdec::saltoTermicoDiseno},
        {"Caudal agua", &Pdec::caudalAguaDiseno},
    };
    // The comparison is exact, case and blanks included.
    for (const Par& p : kPares)
        if (etiqueta == p.etiqueta) {
            *valor = this->*p.campo;
            return;
        }
}

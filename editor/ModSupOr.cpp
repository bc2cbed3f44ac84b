/*
 * Converts one space between its text object in the case file and memory, and derives its roof,
 * floor and unheated-side values from its faces. Leer checks the face count, sizes the per-face
 * arrays with defaults, lays the file's values over them and then applies the shared space rules.
 * The first error stops it and is kept in error_, while tolerable values end up in avisos_. Code
 * that walks the faces relies on the arrays having NUMERO_CARAS entries. Escribir appends the
 * object in a fixed order of keys.
 */
#include "ModSupOr.h"

#include <algorithm>
#include <cstdio>

#include "GranBaseDeDatos.h"
#include "LeerBDLEditor.h"
#include "ReglasEspacio.h"
#include "Servicios.h"

namespace planvik {

namespace {

const char* kFin = "\r\n";

std::string Comillas(const std::string& t) { return "\"" + t + "\""; }

// The blank before the line end is part of the layout: the keys from esCubierta to esBaja are
// written without it, the others with it.
void LineaClave(std::string& s, const std::string& clave, const std::string& valor, bool blancoFinal = true) {
    s += "    " + clave + " = " + valor + (blancoFinal ? " " : "") + kFin;
}

// Each value brings its own trailing blank, so two blanks stand before a comma and before the
// closing parenthesis. An empty list still writes both parentheses.
template <class T, class F>
void LineaLista(std::string& s, const std::string& clave, const std::vector<T>& v, F formato) {
    s += "    " + clave + " = ( ";
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0) s += " , ";
        s += formato(v[i]) + " ";
    }
    s += " ) ";
    s += kFin;
}

bool Digito(char c) { return c >= '0' && c <= '9'; }

// The first number of a list written with a decimal comma, a comma with a
// digit right before and right after it ("1,5"), which the list reads as two
// values; empty when there is none.
std::string NumeroConComa(const std::string& lista) {
    // The bounds guarantee a neighbour on each side of the comma, so a text of fewer than three
    // characters has no match.
    for (size_t i = 1; i + 1 < lista.size(); ++i) {
        if (lista[i] != ',' || !Digito(lista[i - 1]) || !Digito(lista[i + 1])) continue;
        // Widens the match to the whole number: in "0.8 , -1,5 , 2" the commas between blanks are
        // passed over and "-1,5" is returned. Sign and point are accepted only to the left, as the
        // right side holds just decimals.
        size_t a = i;
        while (a > 0 && (Digito(lista[a - 1]) || lista[a - 1] == '.' || lista[a - 1] == '-' || lista[a - 1] == '+')) --a;
        size_t b = i + 1;
        while (b < lista.size() && Digito(lista[b])) ++b;
        return lista.substr(a, b - a);
    }
    return "";
}

}  // namespace

bool AdmiteHueco(const std::string& orientacion) {
    // This is a list of exclusions: any other text, even an unknown orientation, counts as able to
    // hold glazing.
    return orientacion != "Suelo" && orientacion != "Da a Esp. No Habitable";
}

TModSupOr::TModSupOr(int32_t n) { Dimensionar(n, 2.5f, 5.7f, 0.85f); }

// Sets every per-face array to the same length and discards what it held; a negative count becomes
// 0. A new per-face array has to be sized here too, or indexing it by face would run past its end.
// The three parameters differ by caller: 2.5, 5.7 and 0.85 for a new space, 0.8, 3.5 and 0.7 for
// one being read.
void TModSupOr::Dimensionar(int32_t n, float uMuro, float uVentana, float g) {
    NUMERO_CARAS = n < 0 ? 0 : n;
    const size_t m = static_cast<size_t>(NUMERO_CARAS);
    orientacion.assign(m, "Sur");
    longitud.assign(m, 10.0f);
    porcentajeVentana.assign(m, 20.0f);
    UMuro.assign(m, uMuro);
    UVentana.assign(m, uVentana);
    gVentana.assign(m, g);
    porcentajeVentanaRef.assign(m, 60.0f);
    UMuroRef.assign(m, 0.85f);
    UVentanaRef.assign(m, 5.7f);
    gVentanaRef.assign(m, 0.85f);
    FSI.assign(m, kFSIPorDefecto);
    FSV.assign(m, 1.0f);
    FSVRef.assign(m, 1.0f);
    INF.assign(m, kInfiltracionPorDefecto);
    ObsRet.assign(m, 0.2f);
    for (auto* a : {&ObsVolL, &ObsVolD, &ObsL1, &ObsH1, &ObsL2, &ObsH2, &ObsL3, &ObsH3, &ObsL4, &ObsH4})
        a->assign(m, 0.0f);
}

TModSupOr::TModSupOr(const LeerBDL& r, int numero, std::vector<TextoPerdido>* perdidos) { Leer(r, numero, perdidos); }

void TModSupOr::Leer(const LeerBDL& r, int numero, std::vector<TextoPerdido>* perdidos) {
    NOMBRE_USU.clear();
    DESCRIPCION.clear();
    condicionesOperacionales.clear();
    std::string t;
    r.LeerCadena("NOMBRE_REF", t, perdidos);
    NOMBRE_REF = QuitarComillasExteriores(t);
    r.LeerCadena("NOMBRE_USU", t, perdidos);
    NOMBRE_USU = QuitarComillasExteriores(t);
    r.LeerCadena("DESCRIPCION", t, perdidos);
    DESCRIPCION = QuitarComillasExteriores(t);

    // The first damaged field ends the reading: "campo <key>[, cara <i>]: why".
    auto donde = [](const std::string& clave, const std::string& motivo, int cara) {
        return "campo " + clave + (cara > 0 ? ", cara " + std::to_string(cara) : "") + ": " + motivo;
    };
    // Returns nothing, so that a check can record its message and leave Leer with a single return
    // statement.
    auto fallo = [&](const std::string& clave, const std::string& motivo, int cara = 0) {
        error_ = donde(clave, motivo, cara);
    };
    const std::string kNoNumero = "El valor no es un n\xFAmero correcto";
    const std::string kDanada = "la lista debe abrirse con \"(\" y cerrarse con \")\" en su l\xEDnea";

    int32_t n = 0;
    const int rn = r.LeerEntero("NUMERO_CARAS", n);
    // The faces are counted before anything is sized by them.
    const std::string caras = rn == 0 ? ComprobarNumeroCaras(n) : "";
    // Runs before the count's errors are reported, so a refused space is left with no faces and
    // empty arrays, not with a count that disagrees with them.
    Dimensionar(rn == 0 && caras.empty() ? n : 0, 0.8f, 3.5f, 0.7f);
    if (rn == LeerBDL::kFalta) return fallo("NUMERO_CARAS", "falta");
    if (rn != 0) return fallo("NUMERO_CARAS", kNoNumero);
    if (!caras.empty()) return fallo("NUMERO_CARAS", caras);
    const size_t m = static_cast<size_t>(NUMERO_CARAS);
    // A list of the space holds one value per face: a shorter one would leave
    // faces with made-up values, a longer one holds values of no face, most
    // often a decimal comma that split one value in two and moved every later
    // value to the next face.
    auto cuenta = [&](const char* clave, size_t valores, bool reales) {
        if (valores == m) return true;
        std::string motivo = "la lista tiene " + Cuenta(static_cast<long long>(valores), "valor", "valores") +
                             " y el espacio " + Cuenta(static_cast<long long>(m), "cara", "caras") + " (NUMERO_CARAS)";
        std::string lista;
        // The hint is sought only when a list of numbers has too many values. With three faces,
        // "1,5 , 2 , 3" reads as four values, and the message proposes 1.5 in place of 1,5.
        if (valores > m && reales && r.LeerParentesis(clave, lista) == 0) {
            const std::string conComa = NumeroConComa(lista);
            if (!conComa.empty()) {
                std::string conPunto = conComa;
                conPunto[conPunto.find(',')] = '.';
                motivo += "; en una lista la coma separa valores y no es la coma decimal: escriba " + conPunto +
                          " en lugar de " + conComa;
            }
        }
        fallo(clave, motivo);
        return false;
    };

    // Only a value that is not a number is refused; a missing key is accepted.
    if (r.LeerEntero("MULTIPLICADOR", MULTIPLICADOR) == LeerBDL::kNoNumero)
        return fallo("MULTIPLICADOR", kMultiplicadorNoNumero);
    std::vector<std::string> textos;
    // The result is either one of the three codes or the number of values read, which is why the
    // default branch uses it as a count. A missing list keeps the "Sur" that Dimensionar gave each
    // face.
    switch (const int k = r.LeerListaCadenas("orientacion", textos)) {
        case LeerBDL::kFalta: break;
        case LeerBDL::kListaDanada: return fallo("orientacion", kDanada);
        case LeerBDL::kNoNumero: return fallo("orientacion", "un valor no es un texto entre comillas");
        default:
            if (!cuenta("orientacion", static_cast<size_t>(k), false)) return;
            for (size_t i = 0; i < m; ++i) orientacion[i] = QuitarComillasExteriores(textos[i]);
    }
    // Each entry points to either a single value or a per-face array, and carries the message for
    // a value that is not a number. A missing key is no error in either case.
    for (const CampoReal& c : CamposReales()) {
        if (c.valor) {
            if (r.LeerReal(c.clave, this->*c.valor) == LeerBDL::kNoNumero) return fallo(c.clave, c.regla->noNumero);
            continue;
        }
        // Read into a local list and moved in only after the count matches, so the member keeps
        // one value per face on every early return.
        std::vector<float> v;
        const int k = r.LeerListaReales(c.clave, v);
        if (k == LeerBDL::kFalta) continue;
        if (k == LeerBDL::kListaDanada) return fallo(c.clave, kDanada);
        if (k == LeerBDL::kNoNumero) return fallo(c.clave, c.regla->noNumero);
        if (!cuenta(c.clave, static_cast<size_t>(k), true)) return;
        this->*c.caras = std::move(v);
    }
    r.LeerCadena("condicionesOperacionales", t, perdidos);
    condicionesOperacionales = QuitarComillasExteriores(t);

    for (const auto& [clave, b] : {std::pair<const char*, bool*>{"esCubierta", &esCubierta}, {"esNoHab", &esNoHab},
                                   {"esBaja", &esBaja}}) {
        int32_t v = 0;
        const int k = r.LeerEntero(clave, v);
        if (k == LeerBDL::kNoNumero) return fallo(clave, kNoNumero);
        // Only 1 sets the flag; any other integer clears it, and a missing key leaves it as it
        // was.
        if (k == 0) *b = v == 1;
    }
    // A U beyond what its layer set reaches, by the library the editor has
    // loaded, is kept and told as the other bounds of a calculation are.
    const std::vector<FalloEspacio> fallos = FallosEspacio(*this, numero, GranBaseDeDatos::AlcanzablesCargadas());
    // Refusals are looked for first, over the whole list, so a refused space carries one error and
    // no notices.
    for (const FalloEspacio& f : fallos)
        if (!f.seConserva) return fallo(f.campo, f.mensaje, f.cara);
    for (const FalloEspacio& f : fallos) avisos_.push_back(donde(f.campo, f.mensaje, f.cara));
}

bool TieneCara(const std::vector<std::string>& orientacion, int32_t caras, const char* o) {
    // The end is held to both the count and the array: six faces announced over four orientations
    // search four, and a negative count searches none.
    const auto fin = orientacion.begin() +
                     static_cast<std::ptrdiff_t>(std::min(orientacion.size(), static_cast<size_t>(std::max(caras, 0))));
    return std::find(orientacion.begin(), fin, o) != fin;
}

bool SobreElTerreno(const std::vector<std::string>& orientacion, int32_t caras, bool esBaja) {
    return esBaja || TieneCara(orientacion, caras, "Suelo");
}

void TModSupOr::DerivarDeLasCaras(const TModSupOr* guardado) {
    esCubierta = esBaja = esNoHab = false;
    if (guardado) {
        // Tells a flag that stood on its own from one that came from a face. If the stored space
        // had a "Cubierta" face that is now "Sur", esCubierta is cleared; if it was set with no
        // such face, it stays.
        auto sinCara = [guardado](bool bandera, const char* o) {
            return bandera && !TieneCara(guardado->orientacion, guardado->NUMERO_CARAS, o);
        };
        esCubierta = sinCara(guardado->esCubierta, "Cubierta");
        esBaja = sinCara(guardado->esBaja, "Suelo");
        esNoHab = sinCara(guardado->esNoHab, "Da a Esp. No Habitable");
        // Copied before the loop over the faces, so that a face present now overwrites the stored
        // value and an absent kind keeps it.
        porLuc = guardado->porLuc;
        uCub = guardado->uCub;
        uLuc = guardado->uLuc;
        gLuc = guardado->gLuc;
        supNH = guardado->supNH;
        uNH = guardado->uNH;
    }
    // Has to follow the restoring of esBaja above, since the flag is itself an input: a stored
    // ground flag without a "Suelo" face must survive.
    esBaja = SobreElTerreno(orientacion, NUMERO_CARAS, esBaja);
    // There is no early exit, so with two "Cubierta" faces the values of the second replace those
    // of the first.
    for (size_t f = 0; f < orientacion.size() && f < static_cast<size_t>(NUMERO_CARAS); ++f) {
        const std::string& o = orientacion[f];
        if (o == "Cubierta") {
            esCubierta = true;
            porLuc = porcentajeVentana[f];
            uCub = UMuro[f];
            uLuc = UVentana[f];
            gLuc = gVentana[f];
        } else if (o == "Da a Esp. No Habitable") {
            esNoHab = true;
            supNH = longitud[f];
            uNH = UMuro[f];
        }
    }
}

void TModSupOr::Escribir(std::string& s) const {
    auto f = [](float v) { return FormatoF(v); };
    s += Comillas(NOMBRE_REF) + " = MODULO" + kFin;
    LineaClave(s, "NOMBRE_REF", Comillas(NOMBRE_REF));
    // A name that already begins with a quote is written as it is; quoting it again would double
    // the opening quote.
    LineaClave(s, "NOMBRE_USU", (!NOMBRE_USU.empty() && NOMBRE_USU[0] == '"') ? NOMBRE_USU : Comillas(NOMBRE_USU));
    LineaClave(s, "DESCRIPCION", Comillas(DESCRIPCION));
    LineaClave(s, "NUMERO_CARAS", FormatoD(NUMERO_CARAS));
    LineaClave(s, "MULTIPLICADOR", FormatoD(MULTIPLICADOR));
    LineaLista(s, "orientacion", orientacion, Comillas);
    LineaClave(s, "superficie", FormatoF(superficie));
    s += "    altura     = " + FormatoF(altura) + " " + kFin;
    LineaLista(s, "longitud", longitud, f);
    // The order here is the order of the lines in the file.
    const std::pair<const char*, const std::vector<float>*> listas[] = {
        {"porcentajeVentana", &porcentajeVentana}, {"UMuro", &UMuro}, {"UVentana", &UVentana},
        {"gVentana", &gVentana}, {"FSV", &FSV}, {"INF", &INF}, {"ObsRet", &ObsRet}, {"ObsVolL", &ObsVolL},
        {"ObsVolD", &ObsVolD}, {"ObsL1", &ObsL1}, {"ObsH1", &ObsH1}, {"ObsL2", &ObsL2}, {"ObsH2", &ObsH2},
        {"ObsL3", &ObsL3}, {"ObsH3", &ObsH3}, {"ObsL4", &ObsL4}, {"ObsH4", &ObsH4}};
    for (const auto& [clave, v] : listas) {
        LineaLista(s, clave, *v, f);
        // Comparing the pointer places FSI right after INF. Leaving it out when all faces hold the
        // default loses nothing, because Dimensionar gives that same value when the space is read.
        if (v == &INF && std::any_of(FSI.begin(), FSI.end(), [](float x) { return x != kFSIPorDefecto; }))
            LineaLista(s, "FSI", FSI, f);
    }
    LineaClave(s, "renovacionesHora", FormatoF(renovacionesHora));
    LineaClave(s, "condicionesOperacionales", Comillas(condicionesOperacionales));
    LineaClave(s, "esCubierta", FormatoD(esCubierta ? 1 : 0), false);
    LineaClave(s, "porLuc", FormatoF(porLuc), false);
    LineaClave(s, "uCub", FormatoF(uCub), false);
    LineaClave(s, "uLuc", FormatoF(uLuc), false);
    LineaClave(s, "gLuc", FormatoF(gLuc), false);
    LineaClave(s, "esNoHab", FormatoD(esNoHab ? 1 : 0), false);
    LineaClave(s, "supNH", FormatoF(supNH), false);
    LineaClave(s, "uNH", FormatoF(uNH), false);
    LineaClave(s, "esBaja", FormatoD(esBaja ? 1 : 0), false);
    s += std::string("..") + kFin;
}

std::string ReferenciaLibre(const std::vector<TModSupOr>& espacios, int desde) {
    char ref[32];
    // Starts at 1 even for a zero or negative number. The loop ends because the list is finite,
    // and it fills gaps: with 001, 002 and 004 taken, a search from 1 gives Espacio_003.
    for (int k = std::max(desde, 1);; ++k) {
        // The width is a minimum, not a limit: 7 gives Espacio_007 and 1000 gives Espacio_1000,
        // which the buffer holds with room to spare.
        std::snprintf(ref, sizeof ref, "Espacio_%03d", k);
        if (std::none_of(espacios.begin(), espacios.end(), [&ref](const TModSupOr& x) { return x.NOMBRE_REF == ref; }))
            return ref;
    }
}

}  // namespace planvik

#include "ModSupOr.h"

#include "LeerBDLEditor.h"
#include "Servicios.h"

namespace planvik {

namespace {

const char* kFin = "\r\n";

std::string Comillas(const std::string& t) { return "\"" + t + "\""; }

void LineaClave(std::string& s, const std::string& clave, const std::string& valor, bool blancoFinal = true) {
    s += "    " + clave + " = " + valor + (blancoFinal ? " " : "") + kFin;
}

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

}  // namespace

TModSupOr::TModSupOr(int32_t n) { Dimensionar(n, 2.5f, 5.7f, 0.85f); }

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
    FSI.assign(m, 1.0f);
    FSV.assign(m, 1.0f);
    FSVRef.assign(m, 1.0f);
    INF.assign(m, 50.0f);
    ObsRet.assign(m, 0.2f);
    for (auto* a : {&ObsVolL, &ObsVolD, &ObsL1, &ObsH1, &ObsL2, &ObsH2, &ObsL3, &ObsH3, &ObsL4, &ObsH4})
        a->assign(m, 0.0f);
}

TModSupOr::TModSupOr(const LeerBDL& r) {
    NOMBRE_USU.clear();
    DESCRIPCION.clear();
    condicionesOperacionales.clear();
    std::string t;
    r.LeerCadena("NOMBRE_REF", t);
    NOMBRE_REF = QuitarComillasExteriores(t);
    r.LeerCadena("NOMBRE_USU", t);
    NOMBRE_USU = QuitarComillasExteriores(t);
    r.LeerCadena("DESCRIPCION", t);
    DESCRIPCION = QuitarComillasExteriores(t);

    int32_t n = 0;
    if (r.LeerEntero("NUMERO_CARAS", n) != 0) error_ = "falta NUMERO_CARAS";
    else if (n < 1) error_ = "NUMERO_CARAS debe ser al menos 1";
    Dimensionar(error_.empty() ? n : 0, 0.8f, 3.5f, 0.7f);
    if (!error_.empty()) return;
    const size_t m = static_cast<size_t>(NUMERO_CARAS);

    r.LeerEntero("MULTIPLICADOR", MULTIPLICADOR);
    std::vector<std::string> textos;
    if (r.LeerListaCadenas("orientacion", textos) > 0)
        for (size_t i = 0; i < m && i < textos.size(); ++i) orientacion[i] = QuitarComillasExteriores(textos[i]);
    r.LeerReal("superficie", superficie);
    r.LeerReal("altura", altura);

    const std::pair<const char*, std::vector<float>*> listas[] = {
        {"longitud", &longitud}, {"porcentajeVentana", &porcentajeVentana}, {"UMuro", &UMuro},
        {"UVentana", &UVentana}, {"gVentana", &gVentana}, {"FSI", &FSI}, {"FSV", &FSV}, {"INF", &INF},
        {"ObsRet", &ObsRet}, {"ObsVolL", &ObsVolL}, {"ObsVolD", &ObsVolD}, {"ObsL1", &ObsL1},
        {"ObsH1", &ObsH1}, {"ObsL2", &ObsL2}, {"ObsH2", &ObsH2}, {"ObsL3", &ObsL3}, {"ObsH3", &ObsH3},
        {"ObsL4", &ObsL4}, {"ObsH4", &ObsH4}};
    for (const auto& [clave, destino] : listas) {
        std::vector<float> v = *destino;
        if (r.LeerListaReales(clave, v) > 0) {
            v.resize(m);  // further values are ignored
            *destino = v;
        }
    }
    r.LeerReal("renovacionesHora", renovacionesHora);
    r.LeerCadena("condicionesOperacionales", t);
    condicionesOperacionales = QuitarComillasExteriores(t);

    auto leerBool = [&r](const char* clave, bool& b) {
        int32_t v = 0;
        if (r.LeerEntero(clave, v) == 0) b = v == 1;
    };
    leerBool("esCubierta", esCubierta);
    r.LeerReal("porLuc", porLuc);
    r.LeerReal("uCub", uCub);
    r.LeerReal("uLuc", uLuc);
    r.LeerReal("gLuc", gLuc);
    leerBool("esNoHab", esNoHab);
    r.LeerReal("supNH", supNH);
    r.LeerReal("uNH", uNH);
    leerBool("esBaja", esBaja);
}

void TModSupOr::Escribir(std::string& s) const {
    auto f = [](float v) { return FormatoF(v); };
    s += Comillas(NOMBRE_REF) + " = MODULO" + kFin;
    LineaClave(s, "NOMBRE_REF", Comillas(NOMBRE_REF));
    LineaClave(s, "NOMBRE_USU", (!NOMBRE_USU.empty() && NOMBRE_USU[0] == '"') ? NOMBRE_USU : Comillas(NOMBRE_USU));
    LineaClave(s, "DESCRIPCION", Comillas(DESCRIPCION));
    LineaClave(s, "NUMERO_CARAS", FormatoD(NUMERO_CARAS));
    LineaClave(s, "MULTIPLICADOR", FormatoD(MULTIPLICADOR));
    LineaLista(s, "orientacion", orientacion, Comillas);
    LineaClave(s, "superficie", FormatoF(superficie));
    s += "    altura     = " + FormatoF(altura) + " " + kFin;
    LineaLista(s, "longitud", longitud, f);
    const std::pair<const char*, const std::vector<float>*> listas[] = {
        {"porcentajeVentana", &porcentajeVentana}, {"UMuro", &UMuro}, {"UVentana", &UVentana},
        {"gVentana", &gVentana}, {"FSV", &FSV}, {"INF", &INF}, {"ObsRet", &ObsRet}, {"ObsVolL", &ObsVolL},
        {"ObsVolD", &ObsVolD}, {"ObsL1", &ObsL1}, {"ObsH1", &ObsH1}, {"ObsL2", &ObsL2}, {"ObsH2", &ObsH2},
        {"ObsL3", &ObsL3}, {"ObsH3", &ObsH3}, {"ObsL4", &ObsL4}, {"ObsH4", &ObsH4}};
    for (const auto& [clave, v] : listas) LineaLista(s, clave, *v, f);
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

}  // namespace planvik

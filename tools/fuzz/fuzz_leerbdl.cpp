// The deck reader over arbitrary text: typed and list readers, vertices,
// object heads, object extraction with its "SET-DEFAULT FOR" block, search by
// LONG-NAME, chunks, and the library-entry reader over the same bytes.
#include <array>
#include <vector>

#include "Arnes.h"
#include "LeerBDL.h"

namespace {

const char* const kClaves[] = {"VALUES",  "MATERIAL",   "THICKNESS", "TYPE",     "NUM-HORAS", "LATITUDE",
                               "MONTH",   "DAY",        "V1",        "LAYERS",   "NAME ",     "LONG-NAME",
                               "HEATING-PERIOD", "DAY-SCHEDULES", "X", "=", "(", "\"", "..", " "};
const char* const kTipos[] = {"MATERIAL", "LAYERS", "DAY-SCHEDULE-PD", "WEEK-SCHEDULE-PD", "SCHEDULE-PD",
                              "SPACE", "EXTERIOR-WALL", "THERMAL-BRIDGE", "POLYGON", "=", "\""};

void Leer(const LeerBDL& l) {
    for (const char* c : kClaves) {
        int32_t e = 0;
        float r = 0.0f;
        std::string s;
        std::vector<float> v, w;
        std::vector<std::string> cadenas;
        l.LeerEntero(c, e);
        l.LeerReal(c, r);
        l.LeerCadena(c, s);
        l.LeerListaCadenas(c, cadenas);
        l.ContarCadenas(c);
        arnes::Ejecutar([&] { l.LeerValoresHorarios(c, 24, v); });
        arnes::Ejecutar([&] { l.LeerListaReales(c, v); });
        arnes::Ejecutar([&] { l.LeerListaRealesConVacios(c, v); });
        arnes::Ejecutar([&] { l.ContarElementos(c); });
        arnes::Ejecutar([&] { l.LeerDosListas(c, 4, v, w); });
    }
    const int n = l.ContarVertices();
    arnes::Ejecutar([&] {
        std::vector<std::array<float, 3>> p;
        l.LeerVertices(p, n < 64 ? n : 64);
        std::vector<std::array<float, 2>> q;
        l.LeerVertices2D(q, 3);
    });
}

void Objetos(LeerBDL& l) {
    for (const char* tipo : kTipos) {
        l.ContarObjetos(tipo);
        l.ContarObjetosAntes(1, 100, tipo);
        std::vector<std::string> nombres;
        arnes::Ejecutar([&] { l.ListarObjetos(tipo, nombres); });
        l.Rebobinar();
        std::string nombre;
        for (int k = 0; k < 8 && l.SiguienteObjeto(nombre, tipo); ++k) {
            const size_t cursor = l.Cursor();
            arnes::Ejecutar([&] {
                LeerBDL o(l, tipo, nombre);
                if (o.Texto()) Leer(o);
            });
            size_t i = 0, f = 0;
            l.LimitesObjeto(tipo, nombre, i, f);
            l.LimitesObjetoEntreTipos(tipo, "SPACE", "LAYERS", nombre, i, f);
            l.EstaReferenciado(nombre, tipo);
            l.PonerCursor(cursor);
        }
    }
    // An object sought by its LONG-NAME, then one that is nowhere.
    arnes::Ejecutar([&] { LeerBDL o(l, "MATERIAL", "Largo"); });
    arnes::Ejecutar([&] { LeerBDL o(l, "LAYERS", "\"\""); });
    for (const char* c : {"VALUES", "MATERIAL", "="}) {
        bool encontrado = false;
        arnes::Ejecutar([&] {
            LeerBDL t(l, c, encontrado);
            if (t.Texto()) Leer(t);
        });
    }
}

// The library entry named on the first "$LIBRARY-ENTRY" line long enough to
// carry the name at column 48 and the key at column 16.
void Biblioteca(const std::string& texto, const std::string& ruta) {
    size_t p = texto.find("$LIBRARY-ENTRY");
    if (p == std::string::npos) return;
    const size_t finLinea = texto.find('\n', p);
    const std::string linea = texto.substr(p, finLinea == std::string::npos ? std::string::npos : finLinea - p);
    auto palabra = [&linea](size_t col) {
        if (col >= linea.size()) return std::string();
        const size_t fin = linea.find(' ', col);
        return linea.substr(col, fin == std::string::npos ? std::string::npos : fin - col);
    };
    const std::string nombre = palabra(47), clave16 = palabra(15), clave64 = palabra(63);
    arnes::Ejecutar([&] {
        LeerBDL e(ruta, nombre, clave64.empty() ? "*" : clave64, clave16);
        Leer(e);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    arnes::Entrada entrada(datos, n);
    arnes::Entorno& entorno = entrada.entorno;
    const std::string ruta = entorno.Escribir(datos, n, "deck.inp");
    // The end: every reader call over the whole deck.
    entrada.Final(arnes::Ejecutar([&] {
        LeerBDL l(ruta);
        gLeerBDL = &l;
        Leer(l);
        Objetos(l);
        gLeerBDL = nullptr;
    }));
    gLeerBDL = nullptr;
    Biblioteca(std::string(reinterpret_cast<const char*>(datos), n), ruta);
    return 0;
}

#include "Caso.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "Dialogos.h"
#include "LeerBDLEditor.h"
#include "NombresDelCaso.h"
#include "Servicios.h"

namespace planvik {

namespace {

const char* kFin = "\r\n";

std::string Relleno(std::string t, size_t ancho) {
    if (t.size() < ancho) t.append(ancho - t.size(), ' ');
    return t;
}

}  // namespace

std::string TextoCaso(const std::string& localidad, const std::string& departamento, const DatosGenerales& datos,
                      const std::vector<TModSupOr>& espacios) {
    const std::string borde = "+" + std::string(92, '-') + "+";
    const std::string separador(78, '-');
    std::string s;
    s += borde + kFin;
    s += "| Archivo de Definici\xF3n de Edificios para C\xE1lculo de Demandas de Calefacci\xF3n y Refrigeraci\xF3n |";
    s += kFin;
    s += "| " + Relleno("Halvora - Planvik, editor de casos de viviendas", 90) + " |" + kFin;
    s += borde + kFin;
    s += kFin;
    s += "    LOCALIDAD = \"" + localidad + "\" " + kFin;
    s += "    ZONA-CLIMATICA = \"" + departamento + "\" " + kFin;
    s += separador + kFin;
    s += std::string("    \"DatosGenerales\" = DATOS-GENERALES") + kFin;
    for (int i = 0; i < DatosGenerales::kNumeroCampos; ++i)
        s += "        " + Relleno(DatosGenerales::Clave(i), 18) + " = \"" + datos.Campo(i) + "\"" + kFin;
    s += std::string("    ..") + kFin;
    s += separador + kFin;
    for (const auto& e : espacios) {
        e.Escribir(s);
        s += separador + kFin;
    }
    return s;
}

bool GuardarCaso(const std::string& ruta, const std::string& localidad, const std::string& departamento,
                 const DatosGenerales& datos, const std::vector<TModSupOr>& espacios) {
    namespace fs = std::filesystem;
    const std::string texto = TextoCaso(localidad, departamento, datos, espacios);
    const std::string temporal = ruta + nombres_caso::kTemporal;
    // What failed and why, for the message: the user must know which file
    // was not saved and what to mend (the folder, its permissions, the disk).
    std::string motivo;
    errno = 0;
    if (FILE* f = std::fopen(temporal.c_str(), "wb")) {
        const bool escrito = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size() && std::fflush(f) == 0;
        const int errorEscritura = errno;
        const bool cerrado = std::fclose(f) == 0;
        if (!escrito || !cerrado)
            motivo = "no se ha podido escribir el archivo temporal " + RutaEnTexto(temporal) + " (" +
                     DescripcionDeError(escrito ? errno : errorEscritura) + ")";
    } else {
        const int e = errno;
        std::error_code ec;
        const fs::path carpeta = fs::path(ruta).parent_path();
        motivo = "no se ha podido crear el archivo temporal " + RutaEnTexto(temporal) + " (" +
                 (e == ENOENT && !carpeta.empty() && !fs::is_directory(carpeta, ec) ? "la carpeta no existe"
                                                                                      : DescripcionDeError(e)) +
                 ")";
    }
    std::error_code ec;
    if (motivo.empty()) {
        fs::rename(temporal, ruta, ec);
        if (ec)
            motivo = "no se ha podido poner el archivo temporal " + RutaEnTexto(temporal) + " en su lugar (" +
                     DescripcionDeError(ec.value()) + ")";
    }
    if (!motivo.empty()) {
        fs::remove(temporal, ec);
        AvisarError("Error al guardar el archivo KVT " + RutaEnTexto(ruta) + ": " + motivo + ".");
        return false;
    }
    return true;
}

namespace {

// Reads the file into `leido`; the reason why it cannot be taken otherwise.
// `avisos` receives what a calculation cannot take of a space read, one line
// a value; `renombrados`, the spaces given another reference name, one line
// each; `perdidos`, the quoted texts not read whole, with their lines.
std::string LeerCaso(const std::string& ruta, CasoLeido& leido, std::string& avisos, std::string& renombrados,
                     std::vector<TextoPerdido>& perdidos) {
    LeerBDL r(ruta);
    if (r.Texto() == nullptr)
        return r.Error().empty() ? "Error al abrir el archivo KVT. Introduzca un nombre de un archivo existente"
                                 : "El archivo " + RutaEnTexto(ruta) + " no se puede leer: " + r.Error();
    // A text file holds no control characters but tabs and line ends; bytes
    // of anything else are not a case that happens to be empty.
    for (char c : r.Cadena())
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return "El archivo " + RutaEnTexto(ruta) + " no es un archivo de caso: contiene datos binarios";
    // A case file has its general-data block: any other text file (a results
    // file, a deck) is not a case that happens to be empty, and opening it
    // would blank the case in the editor. A case without spaces yet is one:
    // "Nuevo" writes it so.
    bool conDatosGenerales = true;
    const LeerBDL g(r, "DATOS-GENERALES", "DatosGenerales", &conDatosGenerales);
    const int n = r.ContarObjetos("MODULO");
    if (!conDatosGenerales) {
        std::string falta;
        if (!conDatosGenerales) falta = "el bloque de datos generales (\"DatosGenerales\" = DATOS-GENERALES)";
        if (n == 0) falta += (falta.empty() ? "" : " ni ") + std::string("ning\xFAn espacio (objeto MODULO)");
        return "El archivo " + RutaEnTexto(ruta) + " no es un archivo de caso: no tiene " + falta;
    }
    std::string t;
    r.LeerCadena("ZONA-CLIMATICA", t, &perdidos);
    leido.departamento = QuitarComillasExteriores(t);
    r.LeerCadena("LOCALIDAD", t, &perdidos);
    leido.localidad = QuitarComillasExteriores(t);
    for (int i = 0; i < DatosGenerales::kNumeroCampos; ++i) {
        g.LeerCadena(DatosGenerales::Clave(i), t, &perdidos);
        leido.datos.PonerCampo(i, QuitarComillasExteriores(t));
    }
    std::vector<std::string> nombres;
    r.Rebobinar();
    for (int i = 0; i < n; ++i) {
        nombres.push_back(r.SiguienteObjeto("MODULO"));
        // Each space is found by its name: a second of the same name would be
        // read as a copy of the first.
        if (std::count(nombres.begin(), nombres.end(), nombres.back()) > 1)
            return "El archivo " + RutaEnTexto(ruta) + " no se puede leer: hay dos espacios con el nombre \"" +
                   nombres.back() + "\"";
    }
    for (size_t i = 0; i < nombres.size(); ++i) {
        const std::string& nombre = nombres[i];
        bool encontrado = true;
        LeerBDL m(r, "MODULO", nombre, &encontrado, true);
        std::string error;
        if (!encontrado) {
            error = "no se puede extraer el objeto";
        } else {
            const size_t antes = perdidos.size();
            TModSupOr e(m, static_cast<int>(i) + 1, &perdidos);
            for (size_t k = antes; k < perdidos.size(); ++k) perdidos[k].objeto = "espacio \"" + nombre + "\", ";
            error = e.Error();
            for (const std::string& a : e.Avisos()) avisos += "\nespacio \"" + nombre + "\", " + a;
            if (error.empty()) leido.espacios.push_back(std::move(e));
        }
        if (!error.empty())
            return "El archivo " + RutaEnTexto(ruta) + " no se puede leer: espacio \"" + nombre + "\", " + error;
    }
    // The page finds a space by its reference name and a save names its
    // block after it: a space whose NOMBRE_REF is empty or repeats an earlier
    // space's would be hidden behind that one and saved as a second block of
    // one name, which no editor reads back. It takes its block's name, which
    // is its own, or where another space holds that as its reference name,
    // the first free one of the list's kind; the user is told.
    auto libre = [&leido](const std::string& ref) {
        return !ref.empty() && std::none_of(leido.espacios.begin(), leido.espacios.end(),
                                            [&ref](const TModSupOr& x) { return x.NOMBRE_REF == ref; });
    };
    for (size_t i = 0; i < leido.espacios.size(); ++i) {
        TModSupOr& e = leido.espacios[i];
        const bool vacio = e.NOMBRE_REF.empty();
        const bool repetido =
            !vacio && std::any_of(leido.espacios.begin(), leido.espacios.begin() + static_cast<std::ptrdiff_t>(i),
                                  [&e](const TModSupOr& x) { return x.NOMBRE_REF == e.NOMBRE_REF; });
        if (!vacio && !repetido) continue;
        const std::string ref = libre(nombres[i]) ? nombres[i] : ReferenciaLibre(leido.espacios, static_cast<int>(i) + 1);
        renombrados += "\nespacio \"" + nombres[i] + "\", campo NOMBRE_REF: " +
                       (vacio ? std::string("no tiene; se le da \xAB") + ref + "\xBB"
                              : "\xAB" + e.NOMBRE_REF + "\xBB es el de otro espacio; se le da \xAB" + ref + "\xBB");
        e.NOMBRE_REF = ref;
    }
    r.SituarTextos(perdidos);
    return "";
}

}  // namespace

bool AbrirCaso(const std::string& ruta, CasoLeido& caso, std::string* avisoDiferido) {
    CasoLeido leido;
    std::string error, avisos, renombrados;
    std::vector<TextoPerdido> perdidos;
    try {
        error = LeerCaso(ruta, leido, avisos, renombrados, perdidos);
    } catch (const std::exception& e) {
        // Whatever a damaged file may still provoke, the editor goes on.
        error = "El archivo " + RutaEnTexto(ruta) + " no se puede leer (" + e.what() + ")";
    }
    if (!error.empty()) {
        AvisarError(error);
        return false;
    }
    caso = std::move(leido);
    // The values are the technician's: kept as they are, and named, so that
    // the form shows them and says on "Aceptar" what to mend. A text is read
    // up to its closing quote, or to its line's end when that quote is
    // missing: the user is told what was left behind, to type it again, and
    // what was read, to check it, before saving. All in one box for the file.
    std::string cortados, sinCierre;
    for (const TextoPerdido& p : perdidos) {
        const std::string linea = "\nl\xEDnea " + std::to_string(p.linea) + ", " + p.objeto + "campo " + p.clave +
                                  (p.sinCierre ? ": se lee \xAB" : ": se pierde \xAB") + p.texto + "\xBB";
        (p.sinCierre ? sinCierre : cortados) += linea;
    }
    std::string aviso;
    auto parte = [&](const std::string& lineas, const std::string& que) {
        if (lineas.empty()) return;
        aviso += (aviso.empty() ? "El archivo " + RutaEnTexto(ruta) : "\n\nTambi\xE9n") + que + lineas;
    };
    parte(cortados,
          " guarda textos con comillas dobles dentro. Un texto termina en la comilla doble que cierra la de "
          "apertura y lo que la sigue en su l\xEDnea no se lee; escr\xED" "balo de nuevo, sin comillas dobles, "
          "antes de guardar el caso:");
    parte(sinCierre,
          " guarda textos sin la comilla doble que los cierra. Cada uno se lee hasta el final de su l\xEDnea y "
          "as\xED se guarda; rev\xEDselo antes de guardar el caso:");
    parte(renombrados,
          " guarda espacios sin nombre de referencia o con el de otro espacio. Cada uno se abre con el nombre "
          "que se indica, y as\xED se guarda:");
    parte(avisos,
          " guarda valores con los que no se puede calcular. El caso se abre con ellos tal como est\xE1n; "
          "corr\xED" "jalos antes de calcular:");
    if (avisoDiferido)
        *avisoDiferido = std::move(aviso);
    else if (!aviso.empty())
        Advertir(aviso);
    return true;
}

}  // namespace planvik

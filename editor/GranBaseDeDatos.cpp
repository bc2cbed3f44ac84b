/*
 * Loads the library's text files into memory and answers lookups on them: a locality to its
 * weather file and climate zone, and an envelope layer to its materials and insulation thickness.
 * The constructor reads the localities, the nine-column table and the layer library, and last
 * derives three U bounds, which need the layer reader already open. The locality lists are
 * parallel, so one index found by name serves them together. A single instance lives in a
 * file-local pointer, created on first request and dropped by Liberar.
 */
#include "GranBaseDeDatos.h"

#include <cmath>
#include <fstream>
#include <utility>

#include "Dialogos.h"
#include "Servicios.h"
#include "Sesion.h"

namespace planvik {

namespace {

std::unique_ptr<GranBaseDeDatos> instancia;

// The files are opened in binary, so the CR of a CR LF ending stays in the text; it is dropped
// here or it would end up in the last field.
bool LeerLinea(std::ifstream& f, std::string& linea) {
    if (!std::getline(f, linea)) return false;
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    return true;
}

// Accepts 1 to 999999. Anything else becomes 0, which makes the loops that use it as a record
// count read nothing.
int Numero(const std::string& campo) {
    auto v = LeerEnteroC(campo, 0);
    return v && *v > 0 && *v < 1000000 ? static_cast<int>(*v) : 0;
}

}  // namespace

std::vector<std::string> SepararCampos(const std::string& linea) {
    // Starting with one field means an empty line still yields one empty field, so the callers can
    // take element 0 without a check.
    std::vector<std::string> campos(1);
    size_t i = 0;
    while (i < linea.size()) {
        const char c = linea[i];
        if (c == ',') {
            ++i;
            while (i < linea.size() && (linea[i] == ' ' || linea[i] == '\t')) ++i;
            campos.emplace_back();
            // Because this character is not examined, a second comma in a row becomes text: "a,,b"
            // gives "a" and ",b", not three fields.
            if (i < linea.size()) campos.back() += linea[i++];  // whatever it is
            continue;
        }
        if (c == '\n') break;
        campos.back() += c;
        ++i;
    }
    return campos;
}

char ZonaDeDepartamento(const std::string& departamento) {
    static const std::pair<const char*, char> kReglas[] = {
        {"ARTIGAS", 'A'}, {"SALTO", 'A'},   {"RIO NEGRO", 'B'}, {"SORIANO", 'B'}, {"FLORES", 'B'},     {"COLONIA", 'B'},
        {"DURAZNO", 'B'}, {"FLORIDA", 'B'}, {"MALDONADO", 'C'}, {"ROCHA", 'C'},   {"MONTEVIDEO", 'C'}};
    // The comparison is exact, so "Salto" matches no rule and falls to 0, which ZonaDelLugar tests
    // as false.
    for (const auto& [nombre, zona] : kReglas)
        if (departamento == nombre) return zona;
    return 0;
}

GranBaseDeDatos::GranBaseDeDatos(const std::string& carpetaLibreria) {
    {
        const std::string ruta = carpetaLibreria + "Meteorologia/Localidades.txt";
        std::ifstream f(ruta, std::ios::binary);
        if (!f) ErrorFatal("No se encuentra archivo Localidades: " + RutaEnTexto(ruta));
        std::string linea;
        LeerLinea(f, linea);
        const int n = Numero(SepararCampos(linea)[0]);
        // Records with fewer fields than three, and a file shorter than it
        // announces, are left out instead of taking the previous values.
        for (int k = 0; k < n && LeerLinea(f, linea); ++k) {
            auto c = SepararCampos(linea);
            if (c.size() < 3) continue;
            // The three lists grow together or not at all; BuscarLocalidad and its callers rely on
            // entry i being the same locality in each.
            nombresCiudades.push_back(c[0]);
            archivosClimaticos.push_back(c[1]);
            zonas.push_back(c[2]);
        }
        // Counts the records kept, which can be fewer than the number the first line announces.
        numeroLocalidades = static_cast<int>(nombresCiudades.size());
    }
    {
        const std::string ruta = carpetaLibreria + "Datos1.txt";
        std::ifstream f(ruta, std::ios::binary);
        if (!f) ErrorFatal("No se encuentra archivo Datos1.txt: " + RutaEnTexto(ruta));
        std::string linea;
        LeerLinea(f, linea);
        const int m = Numero(SepararCampos(linea)[0]);
        LeerLinea(f, linea);  // heading
        tabla1.assign(9, {});
        for (int k = 0; k < m && LeerLinea(f, linea); ++k) {
            auto c = SepararCampos(linea);
            // Short rows are padded with empty texts and extra fields dropped, so the nine columns
            // stay equally long and no row is skipped.
            c.resize(9);
            for (size_t j = 0; j < 9; ++j) tabla1[j].push_back(c[j]);
        }
    }
    const std::string rutaCapas = carpetaLibreria + "Datos2.txt";
    capas_ = std::make_unique<LeerBDL>(rutaCapas);
    if (capas_->Texto() == nullptr) ErrorFatal("No se encuentra archivo Datos2.txt: " + RutaEnTexto(rutaCapas));
    // Taken down to the grid's two decimals, a bound the user can type
    // reaches its layer set: its insulation is never below 1 mm.
    auto cota = [&](const char* capa) {
        // With SUMARESISTENCIAS at 1.5 the highest U is 1 / 1.5333 = 0.652, kept as 0.65. A layer
        // without a usable value gets 0.
        const std::optional<double> u = UMaxima(capa);
        return u && *u > 0.0 ? static_cast<float>(std::floor(*u * 100.0) / 100.0) : 0.0f;
    };
    alcanzables_ = {cota("FACHADA"), cota("CUBIERTA"), cota("SUELO")};
}

// The pointer stays owned here: it is invalid after Liberar, and the next call reads the files
// again.
GranBaseDeDatos* GranBaseDeDatos::Instancia() {
    if (!instancia) instancia = std::make_unique<GranBaseDeDatos>(VP().CarpetaLibreria());
    return instancia.get();
}

void GranBaseDeDatos::Liberar() { instancia.reset(); }

// Does not create the instance, so reading a space can ask for the bounds without starting a load
// that may end the program.
const TransmitanciasAlcanzables* GranBaseDeDatos::AlcanzablesCargadas() {
    return instancia ? &instancia->alcanzables_ : nullptr;
}

std::optional<double> GranBaseDeDatos::UMaxima(const std::string& capa) const {
    bool encontrado = true;
    LeerBDL hijo(*capas_, "LAYER", capa, &encontrado);
    if (!encontrado || hijo.Texto() == nullptr) return std::nullopt;
    std::string incluir;
    hijo.LeerCadena("INCLUIR-AISLAMIENTO", incluir);
    float r = 0.0f;
    if (incluir != "SI" || hijo.LeerReal("SUMARESISTENCIAS", r) != 0 || !std::isfinite(r)) return std::nullopt;
    // The 1 mm minimum and the 0.03 conductivity repeat those of CapaConAislamiento; the two
    // methods must change together or the bound no longer matches the thickness written.
    const double resistencia = static_cast<double>(r) + 0.001 / 0.03;
    if (!(resistencia > 0.0)) return std::nullopt;
    return 1.0 / resistencia;
}

void GranBaseDeDatos::CopiarLista(const std::string& nombre, std::vector<std::string>& destino) const {
    if (nombre == "nombresCiudades") destino = nombresCiudades;
    else if (nombre == "zonas") destino = zonas;
    else if (nombre == "archivosClimaticos") destino = archivosClimaticos;
}

std::optional<size_t> GranBaseDeDatos::BuscarLocalidad(const std::string& localidad,
                                                       const std::string& departamento) const {
    if (!departamento.empty()) {
        for (size_t i = 0; i < nombresCiudades.size(); ++i)
            if (nombresCiudades[i] == localidad && zonas[i] == departamento) return i;
    }
    for (size_t i = 0; i < nombresCiudades.size(); ++i)
        if (nombresCiudades[i] == localidad) return i;
    return std::nullopt;
}

std::optional<std::string> GranBaseDeDatos::ArchivoClimatico(const std::string& localidad,
                                                             const std::string& departamento) const {
    auto i = BuscarLocalidad(localidad, departamento);
    if (!i) {
        AvisarError("No se encuentra el archivo clim\xE1tico de la localidad");
        return std::nullopt;
    }
    return archivosClimaticos[*i];
}

ZonaDeLugar GranBaseDeDatos::ZonaDelLugar(const std::string& localidad, const std::string& departamento) const {
    ZonaDeLugar r;
    // "Todas" is emptied so that BuscarLocalidad skips its department pass and searches by name
    // alone.
    const std::string d = departamento == "Todas" ? "" : departamento;
    if (localidad == "PADR\xD3N RURAL") {
        // The department decides: a rural plot listed under "Todas" has
        // none, and its zone is typed.
        r.conocido = r.rural = true;
        if (const char z = ZonaDeDepartamento(d)) r.zona = std::string(1, z);
        else r.escrita = true;
        return r;
    }
    const auto i = BuscarLocalidad(localidad, d);
    if (!i) return r;
    r.conocido = true;
    const std::string& archivo = archivosClimaticos[*i];
    // A shorter file name leaves zona empty while conocido stays true, so one does not imply the
    // other.
    if (archivo.size() >= 6) r.zona = archivo.substr(5, 1);
    return r;
}

bool GranBaseDeDatos::CapaConAislamiento(const std::string& capa, float u, std::string& material,
                                         std::string& espesor) const {
    bool encontrado = true;
    LeerBDL hijo(*capas_, "LAYER", capa, &encontrado);
    // Shows the message and returns false, so each check below can leave in one statement. The
    // output texts may already have been changed by then.
    auto fallo = [&](const std::string& motivo) {
        AvisarError("Capa \"" + capa + "\" de Datos2.txt: " + motivo);
        return false;
    };
    if (!encontrado || hijo.Texto() == nullptr) return fallo("no se encuentra");
    if (hijo.LeerParentesis("MATERIAL", material) != 0) return fallo("falta MATERIAL");
    if (hijo.LeerParentesis("THICKNESS", espesor) != 0) return fallo("falta THICKNESS");
    std::string incluir;
    hijo.LeerCadena("INCLUIR-AISLAMIENTO", incluir);
    // A layer without insulation to size is complete here; u is neither used nor checked for it.
    if (incluir != "SI") return true;
    float r = 0.0f;
    if (hijo.LeerReal("SUMARESISTENCIAS", r) != 0) return fallo("falta SUMARESISTENCIAS");
    if (!(u > 0.0f) || !std::isfinite(u)) return fallo("la transmitancia debe ser mayor que 0");
    // For u = 0.5 and r = 0.8 this gives (2 - 0.8) * 0.03 = 0.036 m. With u = 1 and r = 1.2 the
    // other materials already exceed the need, the result is -0.006, and the minimum of 0.001
    // replaces it.
    float e = (1.0f / u - r) * 0.03f;
    if (e < 0.001f) e = 0.001f;
    const std::string numero = FormatoDecimales(static_cast<double>(e), 3);
    static const std::string kMarca = "##ESPESORAISLAMIENTO##";
    const size_t p = espesor.find(kMarca);
    if (p == std::string::npos) return fallo("THICKNESS no tiene ##ESPESORAISLAMIENTO##");
    espesor.replace(p, kMarca.size(), numero);
    return true;
}

}  // namespace planvik

#include "ClimaBinario.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "CorrienteAire.h"
#include "Global1.h"
#include "Global2.h"
#include "Meteorologia.h"
#include "Possol.h"
#include "Texto.h"

namespace clima_binario {

namespace {

const int32_t kDiasMes[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool EnVentanaVerano(int32_t a) { return a >= kInicioVerano && a <= kFinVerano; }

}  // namespace

Posicion PosicionHora(int32_t mes, int32_t dia, int32_t hora) {
    Posicion p;
    p.registro = 2 * (mes - 1) + (dia - 1) / 16;
    p.ranura = (dia - 1) % 16;
    p.desplazamiento = static_cast<int64_t>(kBytesRegistro) * p.registro + kBytesCabecera + 384 * p.ranura +
                       16 * (hora - 1);
    return p;
}

std::array<int32_t, 14> Desempaquetar(const std::array<int32_t, 4>& w) {
    return {w[0] / 65536,          (w[0] % 65536) / 256, w[0] % 256,        w[1] / 1048576,
            (w[1] % 1048576) / 1024, (w[1] % 1024) / 64,   (w[1] % 64) / 32,  (w[1] % 32) / 16,
            w[1] % 16,             w[2] / 128,           w[2] % 128,        w[3] / 2048,
            (w[3] % 2048) / 128,   w[3] % 128};
}

Variables VariablesHora(const std::array<int32_t, 14>& p) {
    auto v = [&](int i, float minimo, float paso) { return minimo + paso * static_cast<float>(p[i - 1]); };
    Variables x;
    x.bulboHumedo = v(2, -99.0f, 1.0f);
    x.bulboSeco = v(3, -99.0f, 1.0f);
    x.presion = v(1, 15.0f, 0.1f);
    x.nubosidad = v(6, 0.0f, 1.0f);
    x.nieve = v(7, 0.0f, 1.0f);
    x.lluvia = v(8, 0.0f, 1.0f);
    x.sector = static_cast<int32_t>(v(9, 0.0f, 1.0f) + 0.01f);
    x.humedad = v(10, 0.0f, 0.0001f);
    x.densidad = v(11, 0.02f, 0.001f);
    x.entalpia = v(12, -30.0f, 0.5f);
    x.globalHorizontal = v(4, 0.0f, 1.0f);
    x.directaNormal = v(5, 0.0f, 1.0f);
    x.tipoNube = v(13, 0.0f, 1.0f);
    x.viento = v(14, 0.0f, 1.0f);
    return x;
}

float FahrenheitACelsius(float f) { return (f - 32.0f) * 5.0f / 9.0f; }
float PulgadasHgAPascales(float inHg) { return static_cast<float>(inHg * 3386.38815789); }
// 1 Btu = 1055.05585262 J; 1 h·ft² = 3600 s x 0.09290304 m² = 334.450944 s·m².
float BtuPieCuadradoAWm2(float q) { return static_cast<float>(q * 1055.05585262 / 334.450944); }
float NudosAMs(float nudos) { return nudos * 0.51444f; }
float SectorAGrados(int32_t sector) { return static_cast<float>(sector) * 22.5f; }

double EmisividadCielo(float tRocio, float n) {
    const double nubes = 1.0 + 0.0224 * n - 0.0035 * n * n + 0.00028 * n * n * n;
    return nubes * (0.787 + 0.764 * std::log((tRocio + 273.15) / 273.15));
}

float TemperaturaCielo(float seca, float tRocio, float n) {
    const double e = EmisividadCielo(tRocio, n);
    return static_cast<float>((seca + 273.15) * std::pow(e > 0.0 ? e : 0.0, 0.25) - 273.15);
}

bool HorarioVeranoBinario(int32_t a, float latitud) { return latitud >= 0.0f && EnVentanaVerano(a); }

float NubosidadEstacional(int32_t a, float latitud) {
    const bool veranoSitio = latitud >= 0.0f ? EnVentanaVerano(a) : !EnVentanaVerano(a);
    return veranoSitio ? 3.0f : 5.0f;
}

}  // namespace clima_binario

using namespace clima_binario;

namespace {

int32_t Entero(const std::vector<unsigned char>& b, size_t i) {
    const uint32_t u = static_cast<uint32_t>(b[i]) | static_cast<uint32_t>(b[i + 1]) << 8 |
                       static_cast<uint32_t>(b[i + 2]) << 16 | static_cast<uint32_t>(b[i + 3]) << 24;
    int32_t v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

float Real(const std::vector<unsigned char>& b, size_t i) {
    const int32_t e = Entero(b, i);
    float v;
    std::memcpy(&v, &e, sizeof v);
    return v;
}

// What each of the four packed words of an hour holds, for a message.
const char* const kCamposPalabra[4] = {
    "presi\xF3n, temperatura h\xFAmeda y temperatura seca",
    "radiaci\xF3n global y directa, nubosidad, nieve, lluvia y direcci\xF3n del viento",
    "humedad absoluta y densidad del aire",
    "entalp\xED" "a, tipo de nube y velocidad del viento",
};

// Where an hour of a packed file stands, for a message.
std::string HoraDelFichero(const std::string& ruta, int32_t mes, int32_t dia, int32_t hora) {
    return ruta + ", mes " + std::to_string(mes) + ", d\xED" "a " + std::to_string(dia) + ", hora " +
           std::to_string(hora);
}

std::string Numero(double v) { return texto::Formatear("%g", v); }

// Closes a file descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() { close(fd); }
};

// The bounds of the text weather file applied to the fields of one packed
// hour, and what the wet bulb and the pressure add; "" when the hour is one
// that weather can have. The moist-air state would otherwise clamp a wet
// bulb above the dry bulb, or one below that of dry air, without a word.
std::string HoraImposible(const Variables& v) {
    constexpr float kMinimo = -90.0f, kMaximo = 60.0f;        // °C, as the text file
    constexpr float kRadiacionMaxima = 1400.0f;               // W/m², as the text file
    constexpr float kHumedadMaxima = 0.1f;                    // kg/kg, as the text file
    constexpr float kPresionMinima = 50000.0f, kPresionMaxima = 115000.0f;  // Pa
    const float seca = FahrenheitACelsius(v.bulboSeco), humeda = FahrenheitACelsius(v.bulboHumedo);
    auto fuera = [](const char* nombre, float x, float a, float b, const char* unidad) {
        return std::string(nombre) + " = " + Numero(x) + unidad + " (debe estar entre " +
               texto::FormatearExacto(a) + " y " + texto::FormatearExacto(b) + unidad + ")";
    };
    if (!(seca >= kMinimo && seca <= kMaximo)) return fuera("temperatura seca", seca, kMinimo, kMaximo, " \xB0" "C");
    if (!(humeda >= kMinimo && humeda <= kMaximo))
        return fuera("temperatura h\xFAmeda", humeda, kMinimo, kMaximo, " \xB0" "C");
    if (v.bulboHumedo > v.bulboSeco)
        return "temperatura h\xFAmeda = " + Numero(humeda) + " \xB0" "C por encima de la seca = " + Numero(seca) +
               " \xB0" "C (la h\xFAmeda no puede superar la seca)";
    const float presion = PulgadasHgAPascales(v.presion);
    if (!(presion >= kPresionMinima && presion <= kPresionMaxima))
        return fuera("presi\xF3n atmosf\xE9rica", presion / 1000.0f, kPresionMinima / 1000.0f,
                     kPresionMaxima / 1000.0f, " kPa");
    // Dry air has the lowest wet bulb: below it the humidity would be
    // negative. The file keeps whole degrees Fahrenheit, so a wet bulb one
    // step below may still be the rounding of dry air.
    CorrienteAire aire;
    const float unPaso = 5.0f / 9.0f;
    if (aire.HumedadDeBulbos(seca, std::min(humeda + unPaso, seca), presion) < 0.0f)
        return "temperatura h\xFAmeda = " + Numero(humeda) + " \xB0" "C, por debajo de la del aire seco a " +
               Numero(seca) + " \xB0" "C (la humedad ser\xED" "a negativa)";
    const float humedad = aire.HumedadDeBulbos(seca, humeda, presion);
    if (humedad > kHumedadMaxima)
        return fuera("humedad absoluta", humedad, 0.0f, kHumedadMaxima, " kg/kg") + " con temperatura seca " +
               Numero(seca) + " \xB0" "C y h\xFAmeda " + Numero(humeda) + " \xB0" "C";
    const float normal = BtuPieCuadradoAWm2(v.directaNormal), global = BtuPieCuadradoAWm2(v.globalHorizontal);
    if (normal > kRadiacionMaxima) return fuera("radiaci\xF3n directa normal", normal, 0.0f, kRadiacionMaxima, " W/m\xB2");
    if (global > kRadiacionMaxima)
        return fuera("radiaci\xF3n global horizontal", global, 0.0f, kRadiacionMaxima, " W/m\xB2");
    return std::string();
}

}  // namespace

MeteoBinario DecodificarMeteoBinario(const std::string& ruta) {
    // The size is judged before anything is read, so that a file costs what
    // its year holds whatever follows it. O_NONBLOCK: a named pipe given for
    // the file must not hang the run (it has no size, and is refused below).
    const int fd = open(texto::RutaSistema(ruta).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    Global1::Comprobar(fd >= 0, "No se puede abrir el fichero de clima empaquetado: " + ruta);
    const Descriptor cierre{fd};
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        Global1::Comprobar(false, "No se puede abrir el fichero de clima empaquetado: " + ruta + " (" +
                                      (S_ISDIR(st.st_mode) ? texto::DescribirErrno(EISDIR) : "no es un fichero") + ")");
    const uint64_t tamano = static_cast<uint64_t>(st.st_size);
    // The year is the 24 records, one size for every message. Each record is
    // read up to its packed words and its closing length marker is not, so a
    // file that lacks only the last record's marker is read.
    const size_t registros = static_cast<size_t>(kBytesRegistro) * kRegistros;
    const size_t necesarios = registros - 4;
    static_assert(kBytesRegistro == kBytesCabecera + 4 * kPalabrasRegistro + 4,
                  "a record ends with its 4-byte length marker");
    auto incompleto = [&](uint64_t bytes) {
        return "El fichero de clima empaquetado " + ruta + " est\xE1 incompleto: tiene " +
               texto::Cuenta(static_cast<long long>(bytes), "byte", "bytes") + " y sus 24 registros ocupan " +
               std::to_string(registros);
    };
    if (tamano < necesarios) Global1::Comprobar(false, incompleto(tamano));
    // Bytes past the records are no part of a packed weather file (another
    // file, or one joined to it).
    if (tamano > registros)
        Global1::Comprobar(false, "El fichero " + ruta + " no es un fichero de clima empaquetado: tiene " +
                                      std::to_string(tamano) + " bytes y sus 24 registros ocupan " +
                                      std::to_string(registros) + "; sobran " +
                                      texto::Cuenta(static_cast<long long>(tamano - registros), "byte", "bytes") +
                                      " tras el a\xF1o");
    std::vector<unsigned char> b(static_cast<size_t>(tamano));
    size_t leidos = 0;
    while (leidos < b.size()) {
        const ssize_t n = read(fd, b.data() + leidos, b.size() - leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            Global1::Comprobar(false, "Error al leer el fichero: " + ruta + " (" + texto::DescribirErrno(errno) + ")");
        if (n <= 0) break;
        leidos += static_cast<size_t>(n);
    }
    // A file cut while it was read.
    b.resize(leidos);
    if (b.size() < necesarios) Global1::Comprobar(false, incompleto(b.size()));
    // Each record carries its own number, 1 to 24, in its header: a record
    // that does not (a file of zeros, records out of order) is not the
    // month it stands for.
    for (int32_t r = 0; r < kRegistros; ++r) {
        const int32_t numero = Entero(b, static_cast<size_t>(kBytesRegistro) * static_cast<size_t>(r) + 40);
        if (numero != r + 1)
            Global1::Comprobar(false, "El fichero " + ruta + " no es un fichero de clima empaquetado: el registro " +
                                          std::to_string(r + 1) + " (byte " +
                                          std::to_string(static_cast<size_t>(kBytesRegistro) * static_cast<size_t>(r)) +
                                          ") lleva en su cabecera el n\xFAmero de registro " + std::to_string(numero) +
                                          " (se espera " + std::to_string(r + 1) + ")");
    }

    MeteoBinario m;
    m.ruta = ruta;
    // The site of the last month header read, that of record 22.
    const size_t cabecera = static_cast<size_t>(kBytesRegistro) * 22;
    m.latitud = Real(b, cabecera + 28);
    m.longitud = Real(b, cabecera + 32);
    m.zonaHoraria = static_cast<float>(Entero(b, cabecera + 36));
    // Told with the record and byte it stands at, its value and its bounds.
    auto sitio = [&](const char* nombre, float v, float limite, size_t byte) {
        if (std::isfinite(v) && std::fabs(v) <= limite) return;
        Global1::Comprobar(false, std::string(nombre) + " no v\xE1lida en el fichero de clima empaquetado: " + ruta +
                                      ", registro 23 (byte " + std::to_string(byte) + "): vale " +
                                      texto::FormatearExacto(v) + " (debe estar entre " +
                                      texto::FormatearExacto(-limite) + " y " + texto::FormatearExacto(limite) +
                                      "\xB0)");
    };
    sitio("Latitud", m.latitud, 90.0f, cabecera + 28);
    sitio("Longitud", m.longitud, 360.0f, cabecera + 32);

    for (std::vector<float>* v : {&m.dia, &m.hora, &m.bulboSeco, &m.bulboHumedo, &m.directaNormal,
                                  &m.globalHorizontal, &m.presion, &m.viento, &m.direccion})
        v->assign(kHorasAno, 0.0f);
    m.mes.assign(kHorasAno, 0);
    size_t i = 0;
    for (int32_t mes = 1; mes <= 12; ++mes)
        for (int32_t dia = 1; dia <= kDiasMes[mes - 1]; ++dia)
            for (int32_t hora = 1; hora <= 24; ++hora, ++i) {
                const Posicion p = PosicionHora(mes, dia, hora);
                std::array<int32_t, 4> w;
                for (size_t k = 0; k < 4; ++k) w[k] = Entero(b, static_cast<size_t>(p.desplazamiento) + 4 * k);
                // A packed word holds its fields as a sum of non-negative
                // parts: a negative one unpacks into no weather.
                for (size_t k = 0; k < 4; ++k)
                    if (w[k] < 0)
                        Global1::Comprobar(false, "Dato empaquetado no v\xE1lido en " +
                                                      HoraDelFichero(ruta, mes, dia, hora) + ": la palabra " +
                                                      std::to_string(k + 1) + " de la hora (" + kCamposPalabra[k] +
                                                      "; byte " +
                                                      std::to_string(p.desplazamiento + 4 * static_cast<int64_t>(k)) +
                                                      ") vale " + std::to_string(w[k]) +
                                                      " (una palabra empaquetada no puede ser negativa)");
                const Variables v = VariablesHora(Desempaquetar(w));
                const std::string imposible = HoraImposible(v);
                if (!imposible.empty())
                    Global1::Comprobar(false, "Valor imposible en el fichero de clima empaquetado " +
                                                  HoraDelFichero(ruta, mes, dia, hora) + ": " + imposible);
                m.mes[i] = mes;
                m.dia[i] = static_cast<float>(dia);
                m.hora[i] = static_cast<float>(hora);
                m.bulboSeco[i] = v.bulboSeco;
                m.bulboHumedo[i] = v.bulboHumedo;
                m.presion[i] = v.presion;
                m.directaNormal[i] = v.directaNormal;
                m.globalHorizontal[i] = v.globalHorizontal;
                m.viento[i] = v.viento;
                m.direccion[i] = static_cast<float>(v.sector);
            }
    return m;
}

void Global2::LeerMeteoBinario(const std::string& fichero, MeteoBinario& salida) const {
    salida = DecodificarMeteoBinario(fichero);
}

HoraClima ConvertirHora(const MeteoBinario& m, int32_t a, const Meteorologia& meteo, float latitud) {
    const size_t i = static_cast<size_t>(a);
    HoraClima h;
    h.seca = FahrenheitACelsius(m.bulboSeco[i]);
    const float humeda = FahrenheitACelsius(m.bulboHumedo[i]);
    CorrienteAire aire;
    aire.EstadoTTh(h.seca, humeda, PulgadasHgAPascales(m.presion[i]));
    const float rocio = aire.Propiedad("tr");
    h.humedad = aire.Propiedad("w");
    h.humedadRelativa = aire.Propiedad("hr");
    h.cielo = TemperaturaCielo(h.seca, rocio, NubosidadEstacional(a, latitud));
    h.viento = NudosAMs(m.viento[i]);
    h.direccion = SectorAGrados(static_cast<int32_t>(m.direccion[i]));

    // The sun at the middle of the hour that ends at the record's hour.
    const int32_t dia = static_cast<int32_t>(m.dia[i]);
    const float solar = meteo.HoraSolar(dia, m.mes[i], m.hora[i] - 0.5f);
    possol sol;
    float altura = 0.0f;
    sol.PosicionSol(latitud, m.mes[i], dia, solar, h.acimut, altura, h.cenit);

    const float normal = BtuPieCuadradoAWm2(m.directaNormal[i]);
    const float global = BtuPieCuadradoAWm2(m.globalHorizontal[i]);
    h.directaHorizontal =
        h.cenit < 83.0f ? static_cast<float>(normal * std::cos(h.cenit * sol.gradosARadianes)) : 0.0f;
    if (h.directaHorizontal < 0.0f) h.directaHorizontal = 0.0f;
    h.difusaHorizontal = global - h.directaHorizontal;
    if (h.difusaHorizontal < 0.0f) h.difusaHorizontal = 0.0f;
    return h;
}

std::vector<HoraClima> AnoEnHoraOficial(const MeteoBinario& m, const Meteorologia& meteo) {
    std::vector<HoraClima> ano(kHorasAno);
    for (int32_t a = 0; a < kHorasAno; ++a) {
        const int32_t j = HorarioVeranoBinario(a, m.latitud) ? a + 1 : a;
        ano[static_cast<size_t>(j)] = ConvertirHora(m, a, meteo, m.latitud);
    }
    // The clock skips an hour on 1 April: its index repeats the next one.
    if (m.latitud >= 0.0f) ano[kInicioVerano] = ano[kInicioVerano + 1];
    return ano;
}

ClimaHorario LeerClimaBinario(const std::string& ruta, int32_t primera, int32_t ultima, float longitudReferencia,
                              float& zonaHoraria) {
    Global1::Comprobar(primera >= 0 && ultima < kHorasAno && ultima >= primera,
                       "Per\xEDodo de c\xE1lculo fuera del a\xF1o en la lectura del clima: " + ruta);
    const MeteoBinario m = DecodificarMeteoBinario(ruta);
    ClimaHorario c;
    c.latitud = m.latitud;
    c.longitud = -m.longitud;
    c.altitud = 0.0f;
    zonaHoraria = m.zonaHoraria;
    const Meteorologia meteo(c.latitud, c.longitud, longitudReferencia);
    const std::vector<HoraClima> ano = AnoEnHoraOficial(m, meteo);

    const size_t n = static_cast<size_t>(ultima - primera + 1);
    for (std::vector<float>* v : {&c.temperaturaSeca, &c.temperaturaCielo, &c.directaHorizontal, &c.difusaHorizontal,
                                  &c.humedad, &c.velocidadViento, &c.direccionViento, &c.acimutSolar, &c.cenitSolar})
        v->assign(n, 0.0f);
    for (size_t k = 0; k < n; ++k) {
        const HoraClima& h = ano[static_cast<size_t>(primera) + k];
        c.temperaturaSeca[k] = h.seca;
        c.temperaturaCielo[k] = h.cielo;
        c.directaHorizontal[k] = h.directaHorizontal;
        c.difusaHorizontal[k] = h.difusaHorizontal;
        c.humedad[k] = h.humedad;
        c.velocidadViento[k] = h.viento;
        c.direccionViento[k] = h.direccion;
        c.acimutSolar[k] = h.acimut;
        c.cenitSolar[k] = h.cenit;
    }
    return c;
}

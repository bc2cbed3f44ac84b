// Demand post-processor: turns each included zone's hourly records into
// monthly and annual heating and cooling demands and component tables, and
// writes the results file "<case>.res" that the editor reads.
//
// Every hour of an included zone (MULTIPLIED mark 0, habitable and
// conditioned) is a cooling hour, a heating hour or a free-floating hour; at
// each month end the free-floating hours are shared between the services in
// proportion to the month's demands. Monthly zone demands smaller than the
// defaults' minimum demands are dropped. Zone and component sums are Wh per
// m² of the zone's floor, building sums Wh; heating sums are negative.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class Directorios;
class Edificio;
class Zona;

class PostproNBE {
public:
    static constexpr int kComponentes = 10;
    static constexpr int kValoresHora = 15;
    // Imposed demand meaning "none".
    static constexpr float kSinDemanda = 6111972.0f;
    // Hour of the year (exclusive) at which each month ends.
    static const int32_t kFinMes[12];

    // A pair of sums: the positive values and the negative values.
    struct Par {
        double positivo = 0.0, negativo = 0.0;
        void Sumar(double v) {
            if (v > 0.0)
                positivo += v;
            else if (v < 0.0)
                negativo += v;
        }
        void Anadir(const Par& p, double f = 1.0) {
            positivo += p.positivo * f;
            negativo += p.negativo * f;
        }
        double Neto() const { return positivo + negativo; }
    };

    PostproNBE();
    virtual ~PostproNBE();
    PostproNBE(const PostproNBE&) = delete;
    PostproNBE& operator=(const PostproNBE&) = delete;

    // Hourly demands of an outside program, imposed on the zones' hourly
    // records: one "month day hour demand" record a line (demand in Btu/h),
    // every hour of the run for each zone in results order, one zone after
    // another. A record out of the run's calendar, missing or left over, a
    // value that is no number or a demand beyond 10 kW per m² of the zone's
    // floor stops the run naming the file, the line and the value.
    void LeerResultadosExternos(const std::string& ruta);
    // Accumulates every included zone and writes the whole results file.
    void EscribirResultados(const std::string& ruta);

    // Zones of floor f with a zone object, how many of those are not
    // habitable or not conditioned, and the MULTIPLIED zones of the building.
    void ContarZonasPlanta(int32_t f, int32_t& zonas, int32_t& excluidas, int32_t& multiplicadas) const;
    // The fifteen record values of zone z at run hour h, with an imposed
    // demand d (W/m², kSinDemanda for none).
    void RegistroHora(int32_t z, int32_t h, float d, float* valores);
    bool ElementoEnComponentes(const Zona& zona, int32_t i) const;

    // Sums: index 0 the year, 1 to 12 the months.
    std::array<double, 13> calefaccionEdificio{}, refrigeracionEdificio{};
    std::vector<std::array<double, 13>> calefaccionZona, refrigeracionZona;
    // Each zone's monthly figures over the whole month, which the monthly
    // minimum judges: the same as the sums above, but for a month that a
    // run of part of the year cuts.
    std::vector<std::array<double, 13>> calefaccionMesEntero, refrigeracionMesEntero;
    std::array<Par, kComponentes> componentesRefrigeracion{}, componentesCalefaccion{};
    std::vector<Par> elementosRefrigeracion, elementosCalefaccion;

private:
    std::vector<int32_t> ZonasResultados() const;
    void AcumularZona(int32_t z);
    void AcumularComponentesHora(const Zona& zona, int32_t h, const float* valores, std::array<Par, kComponentes>& c,
                                 std::vector<Par>& e);
    void CerrarMes(int32_t z, int32_t mes, int32_t h);
    void PonerCeroComponentes();
    void CerrarAno(int32_t z);
    void AbrirFicheroZona(int32_t z);
    void CerrarFicheroZona();
    std::string_view LineaZona();
    void BorrarFicheroZona(int32_t z);
    void EscribirComponentesZona(const Zona& zona, int32_t z);
    void EscribirComponentesElementos(const Zona& zona);
    void EscribirResumenEdificio();
    void Imprimir(const std::string& s);

    Directorios* directorios = nullptr;
    std::FILE* ficheroResultados = nullptr;
    std::string rutaResultados;
    std::FILE* ficheroZona = nullptr;
    std::string rutaZona;
    // The current line of the zone's file (a getline buffer of malloc's).
    char* lineaZona = nullptr;
    size_t capacidadLineaZona = 0;
    int32_t lineaActual = 0;
    // Where the run's first hour lies in the calculation's series (a run of
    // part of the year calculates from 1 January).
    int32_t desfaseSeries = 0;
    // One line's numbers, kept from hour to hour.
    std::vector<double> numerosZona;
    std::string maloZona;
    // Imposed demands per zone and run hour (W/m²), empty when none.
    std::vector<std::vector<float>> demandasImpuestas;
    // The current month's sums of one zone.
    std::array<Par, kComponentes> componentesRefrigeracionHoras{}, componentesCalefaccionHoras{}, componentesLibres{};
    std::vector<Par> elementosRefrigeracionHoras, elementosCalefaccionHoras, elementosLibres;
    double calefaccionMes = 0.0, refrigeracionMes = 0.0, libreMes = 0.0;
    // The current zone's elements that enter the component tables, found
    // once per zone rather than once per hour.
    std::vector<uint8_t> enComponentes;
    // Which of them are windows or doors, whose sun enters the sums.
    std::vector<uint8_t> huecos;
};

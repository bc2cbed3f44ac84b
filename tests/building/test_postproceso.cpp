// The demand post-processor on hand-made hourly records (PROGRAM ARDEL keeps
// them in memory): hour classes, the monthly share of free-floating hours,
// the minimum demands, imposed outside demands, the file's layout, and the
// binary zone summary of the included zones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Directorios.h"
#include "Edificio.h"
#include "EntornoCalculo.h"
#include "Fatal.h"
#include "Global2.h"
#include "PostProceso.h"
#include "Proceso.h"
#include "ResumenZonas.h"
#include "Zona.h"

namespace {

constexpr int kInicioMes[13] = {0, 744, 1416, 2160, 2880, 3624, 4344, 5088, 5832, 6552, 7296, 8016, 8760};

// "month day hour" of the hour of the year h (the hour ending then, 1-24).
std::string Fecha(int h) {
    int m = 0;
    while (h >= kInicioMes[m + 1]) ++m;
    return std::to_string(m + 1) + " " + std::to_string((h - kInicioMes[m]) / 24 + 1) + " " + std::to_string(h % 24 + 1);
}

// Two zones of 10 m² on one floor; the second is not conditioned and takes
// no part. Heating months May to September and December, cooling months
// January, February and December.
struct Caso {
    EntornoCalculo e{8760, 2};
    std::string dir;
    Caso() {
        dir = CarpetaTemporal("postproceso");
        Directorios::Instancia()->PonerDirectorio("Tmp", dir);
        Global2& g = e.global2;
        g.programa = Global2::ARDEL;
        for (int m = 0; m < 12; ++m) {
            g.mesesCalefaccion[m] = (m >= 4 && m <= 8) || m == 11;
            g.mesesRefrigeracion[m] = m <= 1 || m == 11;
        }
        Edificio& b = e.edificio;
        b.numeroPlantas = 1;
        b.nombresPlantas = {"\"Planta\""};
        b.plantaZona = {0, 0};
        b.multiplicadores = {2.0f, 1.0f};
        for (int i = 0; i < 2; ++i) {
            Zona& z = e.ZonaI(i);
            z.area = 10.0f;
            z.registroHorario.assign(8760 * Zona::kValoresRegistro, 0.0f);
            Zona::ResumenHorario& r = z.resumenHorario;
            r.horaCalefaccion.assign(8760, 0);
            r.horaRefrigeracion.assign(8760, 0);
            for (auto* v : {&r.cargaHoraria, &r.cargaLatenteHoraria, &r.temperaturaAireHoraria,
                            &r.consignaRefrigeracionHoraria, &r.consignaCalefaccionHoraria, &r.caudalMasicoExterior})
                v->assign(8760, 0.0f);
        }
        e.ZonaI(1).acondicionada = false;
    }
    ~Caso() { Directorios::Liberar(); }
    // `horas` hours of month m (1-12) from its first, equipment on or off,
    // with the net load spread as n W/m² on the exterior walls.
    void Horas(int m, int desde, int horas, bool funciona, float n) {
        for (int h = kInicioMes[m - 1] + desde; h < kInicioMes[m - 1] + desde + horas; ++h) {
            float* r = &e.ZonaI(0).registroHorario[static_cast<size_t>(h) * Zona::kValoresRegistro];
            r[1] = funciona ? 1.0f : 0.0f;
            r[2] = n;
            e.ZonaI(0).resumenHorario.cargaHoraria[static_cast<size_t>(h)] = n * 10.0f;
        }
    }
    std::string Escribir(PostproNBE& p) {
        p.EscribirResultados(dir + "casa.res");
        return LeerFicheroEntero(dir + "casa.res");
    }
};

}  // namespace

TEST(PostProceso, MesesDeUnaZona) {
    Caso c;
    c.Horas(1, 0, 400, true, 5.0f);      // January: cooling hours ...
    c.Horas(1, 400, 100, false, 1.0f);   // ... and free-floating ones: all cooling
    c.Horas(2, 0, 200, true, 5.0f);      // February: 1000 Wh/m², under the minimum
    c.Horas(3, 0, 300, true, -10.0f);    // March is neither: not counted
    c.Horas(3, 300, 100, false, -10.0f);
    c.Horas(6, 0, 500, true, -4.0f);     // June: heating hours ...
    c.Horas(6, 500, 100, false, -1.0f);  // ... and free-floating ones: all heating
    c.Horas(6, 600, 10, true, 3.0f);     // working, positive, not a cooling month: not counted
    c.Horas(7, 0, 250, true, -4.0f);     // July: -1000 Wh/m², above the minimum
    c.Horas(10, 0, 100, false, 7.0f);    // October, free-floating outside both seasons
    c.Horas(12, 0, 500, true, -6.0f);    // December, both seasons: -3000 heating,
    c.Horas(12, 500, 200, true, 10.0f);  // +2000 cooling, +600 free-floating
    c.Horas(12, 700, 44, false, 600.0f / 44.0f);
    PostproNBE p;
    const std::string res = c.Escribir(p);

    // Wh/m² per month after the minimum demands; the free-floating 600 Wh/m²
    // of December go 60 % to heating and 40 % to cooling.
    const auto& cal = p.calefaccionZona[0];
    const auto& ref = p.refrigeracionZona[0];
    const double calEsperada[13] = {0, 0, 0, 0, 0, 0, -2100, 0, 0, 0, 0, 0, -3000 + 0.6 * 600};
    const double refEsperada[13] = {0, 2100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2000 + 0.4 * 600};
    double sc = 0, sr = 0;
    for (int m = 1; m <= 12; ++m) {
        EXPECT_NEAR(cal[m], calEsperada[m], 0.01) << m;
        EXPECT_NEAR(ref[m], refEsperada[m], 0.01) << m;
        sc += calEsperada[m];
        sr += refEsperada[m];
    }
    EXPECT_NEAR(cal[0], sc, 0.01);
    EXPECT_NEAR(ref[0], sr, 0.01);
    // The building: zone sums × multiplier 2 × area 10, the unconditioned
    // zone left out.
    EXPECT_NEAR(p.calefaccionEdificio[0], sc * 20, 0.5);
    EXPECT_NEAR(p.refrigeracionEdificio[12], refEsperada[12] * 20, 0.5);

    const std::string esperado =
        "Numero de plantas\n1\n\"Planta\"\n\nRESULTADOS A NIVEL DE ZONAS\nNumero de zonas\n1\n"
        "Zona 1, \"Zona 0\"\n10.000000\n"
        "Concepto, Cal_positivo, Cal_negativo, Cal_neto, Ref_positivo, Ref_negativo, Ref_neto\n";
    EXPECT_EQ(res.rfind(esperado, 0), 0u) << res.substr(0, 300);
    // The tables cover the whole run before the minimum demands: heating
    // months June, July and December's heating hours and share.
    EXPECT_NE(res.find("Paredes Exteriores, 0.360000, -6.100000, -5.740000, 5.340000, 0.000000, 5.340000\n"),
              std::string::npos)
        << res;
    // A zone without elements: an element table with a count of 0.
    EXPECT_NE(res.find("\nNumero de Componentes\n0\nComponente, Cal_positivo, Cal_negativo, Cal_neto, Ref_positivo, "
                       "Ref_negativo, Ref_neto\n\nRESULTADOS A NIVEL EDIFICIO\n"),
              std::string::npos)
        << res;
    // kWh/m² with the building's area A = 20 m² (multiplier 2).
    EXPECT_NE(res.find("RESULTADOS A NIVEL EDIFICIO\nCalefacci\xF3n, Refrigeraci\xF3n anual\n-4.740000, 4.340000\n"
                       "Calefacci\xF3n mensual\n0.000000, 0.000000, 0.000000, 0.000000, 0.000000, -2.100000, "
                       "0.000000, 0.000000, 0.000000, 0.000000, 0.000000, -2.640000\nRefrigeraci\xF3n mensual\n"
                       "2.100000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, "
                       "0.000000, 0.000000, 2.240000\n\nNumero de zonas\n1\n"
                       "Nombre, m2, multiplicador, Calefacci\xF3n, Refrigeraci\xF3n\n"
                       "\"Zona 0\", 10.000000, 2.000000, -4.740000, 4.340000\nTOTAL, 20.000000, -4.740000, "
                       "4.340000\n\nCalefacci\xF3n mensual por zonas\n"),
              std::string::npos)
        << res;

    // The binary summary's net loads follow the reported months; a month
    // dropped by the minimum keeps its hourly loads.
    const std::vector<float>& q = c.e.ZonaI(0).resumenHorario.cargaHoraria;
    auto suma = [&](int m, bool negativa) {
        double s = 0;
        for (int h = kInicioMes[m - 1]; h < kInicioMes[m]; ++h)
            if ((q[static_cast<size_t>(h)] < 0) == negativa) s += q[static_cast<size_t>(h)];
        return s / 10.0;
    };
    EXPECT_NEAR(suma(6, true), -2100, 0.1);
    EXPECT_NEAR(suma(12, true), -2640, 0.1);
    EXPECT_NEAR(suma(12, false), 2240, 0.1);
    EXPECT_NEAR(suma(7, true), -1000, 0.1);
    EXPECT_NEAR(suma(2, false), 1000, 0.1);

    // ARDEL: the comfort blocks are not written, the binary summary is,
    // with the one included zone.
    c.e.edificio.ResumenConfort();
    const std::string bin = LeerFicheroEntero(resumen_zonas::Ruta(c.e.global2.rutaLog));
    EXPECT_EQ(bin.size(), 4u + 285896u);
    EXPECT_EQ(bin.substr(0, 4), std::string("\x01\0\0\0", 4));
}

TEST(PostProceso, DemandaImpuesta) {
    // An outside program's demand (Btu/h) on hours whose components sum to
    // zero lands on the stored energy: -5 W/m² every June hour.
    Caso c;
    for (int h = 0; h < 8760; ++h) c.e.ZonaI(0).registroHorario[static_cast<size_t>(h) * Zona::kValoresRegistro + 1] = 1;
    const std::string ruta = c.dir + "externos.txt";
    {
        std::ofstream f(ruta);
        for (int h = 0; h < 8760; ++h)
            f << Fecha(h) << " " << (h >= kInicioMes[5] && h < kInicioMes[6] ? -5.0 * 10.0 / 0.29307107 : 0.0) << "\n";
    }
    PostproNBE p;
    p.LeerResultadosExternos(ruta);
    const std::string res = c.Escribir(p);
    EXPECT_NEAR(p.calefaccionZona[0][6], -5.0 * 720, 0.5);
    EXPECT_NEAR(p.calefaccionZona[0][0], -5.0 * 720, 0.5);
    // The zone table's TOTAL row: heating negative -3.6 kWh/m².
    const size_t total = res.find("\nTOTAL, ");
    ASSERT_NE(total, std::string::npos) << res;
    double positivo = 0, negativo = 0;
    ASSERT_EQ(std::sscanf(res.c_str() + total, "\nTOTAL, %lf, %lf", &positivo, &negativo), 2);
    EXPECT_EQ(positivo, 0.0);
    EXPECT_NEAR(negativo, -3.6, 1e-4);
    EXPECT_NEAR(c.e.ZonaI(0).registroHorario[static_cast<size_t>(kInicioMes[5]) * Zona::kValoresRegistro + 10], -5.0f,
                1e-3f);

    // A file short of records is refused.
    std::ofstream(ruta) << "1 1 1 0\n";
    PostproNBE corto;
    EXPECT_NE(MensajeFatal([&] { corto.LeerResultadosExternos(ruta); })
                  .find("Fallo en fichero de resultados de Morvane: faltan registros horarios"),
              std::string::npos);

    // A run from 1 March: its records are the hours from there on, the
    // year's first hours are none of them.
    c.e.global2.primeraHora = kInicioMes[2];
    c.e.global2.numeroHoras = 8760 - kInicioMes[2];
    for (const int desde : {kInicioMes[2], 0}) {
        {
            std::ofstream f(ruta);
            for (int h = desde; h < desde + c.e.global2.numeroHoras; ++h) f << Fecha(h) << " 0\n";
        }
        PostproNBE marzo;
        const std::string m = MensajeFatal([&] { marzo.LeerResultadosExternos(ruta); });
        if (desde != 0)
            EXPECT_EQ(m, "<sin error>");
        else
            EXPECT_NE(m.find("l\xEDnea 1: registro fuera de orden: mes 1, d\xED" "a 1, hora 1 (se espera mes 3, d\xED"
                             "a 1, hora 1, la hora 1 del c\xE1lculo"),
                      std::string::npos)
                << m;
    }
}

TEST(PostProceso, DemandaImpuestaSobreComponentesQueSeCompensan) {
    // June's hours of zone 0 carry components on the exterior walls, roofs
    // and floors (2, 3, 4); -5 W/m² is imposed on each. The hour's net load
    // must be the demand, and components that balance to their rounding (a
    // free-floating hour) must not be scaled by D/S into millions of W/m².
    const struct {
        const char* nombre;
        float componentes[3];
        float esperados[3];  // components 2-4 after the imposition
        float almacenada;    // component 10 after the imposition
    } filas[] = {
        {"suma_por_redondeo", {0.1f, 0.2f, -0.3f}, {0.1f, 0.2f, -0.3f}, -5.0f},
        {"suma_cero", {12.5f, -7.25f, -5.25f}, {12.5f, -7.25f, -5.25f}, -5.0f},
        {"proporcional", {3.0f, -13.0f, 0.0f}, {1.5f, -6.5f, 0.0f}, 0.0f},
    };
    for (const auto& f : filas) {
        SCOPED_TRACE(f.nombre);
        Caso c;
        for (int h = kInicioMes[5]; h < kInicioMes[6]; ++h) {
            float* r = &c.e.ZonaI(0).registroHorario[static_cast<size_t>(h) * Zona::kValoresRegistro];
            r[1] = 1.0f;
            for (int k = 0; k < 3; ++k) r[2 + k] = f.componentes[k];
        }
        const std::string ruta = c.dir + "externos.txt";
        {
            std::ofstream f(ruta);
            for (int h = 0; h < 8760; ++h)
                f << Fecha(h) << " " << (h >= kInicioMes[5] && h < kInicioMes[6] ? -5.0 * 10.0 / 0.29307107 : 0.0)
                  << "\n";
        }
        PostproNBE p;
        p.LeerResultadosExternos(ruta);
        c.Escribir(p);
        EXPECT_NEAR(p.calefaccionZona[0][6], -5.0 * 720, 0.05);
        const float* r = &c.e.ZonaI(0).registroHorario[static_cast<size_t>(kInicioMes[5] + 7) * Zona::kValoresRegistro];
        double neto = 0.0;
        for (int k = 2; k < 12; ++k) neto += r[k];
        EXPECT_NEAR(neto, -5.0, 1e-5);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(r[2 + k], f.esperados[k], 1e-5) << "componente " << 2 + k;
        EXPECT_NEAR(r[10], f.almacenada, 1e-5);
    }
}

TEST(PostProceso, FicherosHorariosYEdificioVacio) {
    Caso c;
    c.e.global2.programa = Global2::DEMANDA;
    struct {
        std::string texto;
        const char* mensaje;
        const char* hora;
    } casos[] = {
        {"", "No se puede abrir el fichero horario de la zona", ""},
        {"\n0 1 1 1 0 0 0 0 0 0 0 0 0 1200 0.01 0", "El fichero horario de la zona est\xE1 incompleto", ", hora 1"},
        {"\n0 1 1 1 0 0 0 0 0 0 0 0 0 1200 0.01 0\n1 1 1 1 0 0 x 0 0 0 0 0 0 1200 0.01 0\n",
         "El fichero horario de la zona tiene una l\xEDnea mal formada", ", hora 1"},
        {"\n0 1 1 1 0 0 0 0 0 0 0 0 0 1200 0.01 0\n7 1 1 1 0 0 0 0 0 0 0 0 0 1200 0.01 0\n",
         "El fichero horario de la zona tiene una l\xEDnea mal formada", ", hora 1"},
        // A record cut short, one with a value too many, a blank line in
        // place of a record, a NUL inside a record.
        {"\n0 1 1 1 0 0 0 0 0 0 0 0 0 1200 0.01", "El fichero horario de la zona tiene una l\xEDnea mal formada",
         ", hora 0"},
        {"\n0 1 1 1 0 0 0 0 0 0 0 0 0 1200 0.01 0 0", "El fichero horario de la zona tiene una l\xEDnea mal formada",
         ", hora 0"},
        {"\n\n0 1 1 1 0 0 0 0 0 0 0 0 0 1200 0.01 0", "El fichero horario de la zona est\xE1 incompleto", ", hora 0"},
        {std::string("\n0 1 1 1 0 0 0 0 0 0 0 0 0 1200 0.01 0\n1 1 1 1 0 0 0", 52) + '\0' + " 0 0 0 0 0 0 1200 0.01 0",
         "El fichero horario de la zona tiene una l\xEDnea mal formada", ", hora 1"},
        // The file starts with its records, not with the empty line.
        {"0 1 1 1 0 0 0 0 0 0 0 0 0 1200 0.01 0\n", "El fichero horario de la zona no empieza con una l\xEDnea vac\xED" "a",
         ""},
    };
    for (const auto& k : casos) {
        if (!k.texto.empty()) std::ofstream(c.dir + "E001.txt", std::ios::binary) << k.texto;
        PostproNBE p;
        const std::string m = MensajeFatal([&] { p.EscribirResultados(c.dir + "casa.res"); });
        EXPECT_NE(m.find(k.mensaje), std::string::npos) << m;
        EXPECT_NE(m.find(std::string("E001.txt") + k.hora), std::string::npos) << m;
    }
    // Nothing habitable and conditioned: refused before the file is written.
    c.e.ZonaI(0).habitable = false;
    PostproNBE p;
    EXPECT_EQ(MensajeFatal([&] { p.EscribirResultados(c.dir + "vacio.res"); }),
              "No existen espacios habitables en el edificio");
    EXPECT_EQ(LeerFicheroEntero(c.dir + "vacio.res"), "");
}

TEST(PostProceso, RutaDelResumenBinario) {
    // Beside the deck, named after it (the run log's path carries the deck's).
    EXPECT_EQ(resumen_zonas::Ruta("C:\\casos\\A\\A.log1"), "C:\\casos\\A\\ResumenRCC_A.bin");
    EXPECT_EQ(resumen_zonas::Ruta("/casos/casa_IM.log1"), "/casos/ResumenRCC_casa_IM.bin");
}

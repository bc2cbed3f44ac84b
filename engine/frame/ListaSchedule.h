// The deck's annual schedules expanded to one value per run hour.
//
// A DAY-SCHEDULE-PD gives 24 hourly VALUES; a WEEK-SCHEDULE-PD names one day
// schedule per day of the week (DAY-SCHEDULES; day 0 of the year, 7, 14 ...
// take the first; a shorter list repeats its last name, a longer one is
// fatal); a SCHEDULE-PD names one week schedule per period of the year
// (WEEK-SCHEDULES), each period ending on its MONTH and DAY (the three lists
// of one length). After construction index 0 of an annual
// schedule is the first hour of the run period.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class LeerBDL;

class ListaSchedule {
public:
    static constexpr int kDiasAno = 365;
    static constexpr int kHorasAno = 8760;
    static constexpr int kValoresDia = 24;

    // Reads and expands every schedule of the reader; shifts the annual values
    // to the run period of gGlobal2 (the year as it is when there is none).
    explicit ListaSchedule(LeerBDL& lector);
    virtual ~ListaSchedule();
    ListaSchedule(const ListaSchedule&) = delete;
    ListaSchedule& operator=(const ListaSchedule&) = delete;

    // Hourly values of the annual schedule of that name (quotes, case, accents
    // and separators do not matter). An unknown name is fatal; given the
    // reader and the keyword that name it, the message names them too.
    const std::vector<float>& Valores(const std::string& nombre) const;
    const std::vector<float>& Valores(const std::string& nombre, const LeerBDL& lector, const std::string& clave) const;
    // Whether an annual schedule of that name exists (matched as Valores does).
    bool Contiene(const std::string& nombre) const;

    // Where the value of run hour `horaCalculo` of the annual schedule comes
    // from: "DAY-SCHEDULE-PD "name", <day> de <month>, <hour> h" (empty for
    // an unknown name or hour).
    std::string OrigenValor(const std::string& anual, int horaCalculo) const;

    // Every value of `valores` (the run hours of the annual schedule that
    // `clave` of the reader names) within [minimo, maximo] (above minimo
    // with `minimoExcluido`), the bounds taken as the single-precision
    // numbers the values are: a value that cannot be is fatal, naming the
    // schedule, the keyword and object that use it, the hour and the day
    // schedule that gives it, as `que` (what the value is, "una
    // fracci\xF3n") with its unit; `porQue` follows.
    void ComprobarValores(const std::vector<float>& valores, const LeerBDL& lector, const std::string& clave,
                          double minimo, double maximo, const char* que, const char* unidad,
                          const std::string& porQue = std::string(), bool minimoExcluido = false) const;

    // Calendar of the non-leap year, 0-based.
    static int DiaDeLaSemana(int diaAno) { return diaAno % 7; }
    static void MesYDia(int diaAno, int& dia, int& mes);
    static int DiaDelAno(int dia, int mes);
    // Index of the period of annual schedule s that covers the day.
    int Periodo(int diaAno, int s) const;

    int NumeroAnuales() const { return static_cast<int>(anuales_.size()); }
    int NumeroSemanales() const { return static_cast<int>(semanales_.size()); }
    int NumeroDiarios() const { return static_cast<int>(diarios_.size()); }

private:
    struct Diario {
        std::string nombre;
        std::array<float, kValoresDia> valores{};
    };
    struct Semanal {
        std::string nombre;
        std::array<int, 7> dias{};  // day schedule of each day of the week
    };
    struct Anual {
        std::string nombre;
        std::vector<int> semanas;      // week schedule of each period
        std::vector<int> mesesFin;     // 1-based month in which each period ends
        std::vector<int> diasFin;      // 1-based day on which it ends
        std::vector<float> valores;    // one per hour
    };
    void Liberar();

    std::vector<Diario> diarios_;
    std::vector<Semanal> semanales_;
    std::vector<Anual> anuales_;
};

extern ListaSchedule* gListaSchedule;

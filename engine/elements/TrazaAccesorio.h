// Trace file of an element accessory (roof pond, radiators, cooling panel) in
// the run's scratch folder: an old file of that name is deleted, the new one
// is opened for appending with its header line, and a row is written on
// every second call (the first call of each pair only arms the toggle).
//
// The rows are written every step without a check of their own; the close
// checks the stream once, so a trace that cannot be opened, or whose rows or
// close the disk did not take, stops the run naming the file.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

class TrazaAccesorio {
public:
    TrazaAccesorio(const std::string& fichero, const std::string& cabecera);
    // Closes a trace left open without a check: a run that ends normally has
    // closed it through Cerrar, so only a run already stopping comes here.
    ~TrazaAccesorio();
    TrazaAccesorio(const TrazaAccesorio&) = delete;
    TrazaAccesorio& operator=(const TrazaAccesorio&) = delete;

    // Flips the toggle; true when this call is the one that writes.
    bool Turno();
    // One row of values "%2.2f" joined by "\t ", ended by "\t \n" (tabFinal)
    // or "\n". Nothing once the trace is closed.
    void Fila(std::initializer_list<float> valores, bool tabFinal = false);
    // Writes out and closes the trace; a failure stops the run. Once closed,
    // closing again does nothing.
    void Cerrar();
    const std::string& Ruta() const { return ruta_; }

private:
    std::string ruta_;
    std::FILE* f_ = nullptr;
    bool conmutador_ = false;
};

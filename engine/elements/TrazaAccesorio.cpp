#include "TrazaAccesorio.h"

#include "Directorios.h"
#include "Texto.h"

TrazaAccesorio::TrazaAccesorio(const std::string& fichero, const std::string& cabecera)
    : ruta_(Directorios::Instancia()->RutaTmp(fichero)) {
    const std::string sistema = texto::RutaSistema(ruta_);
    std::remove(sistema.c_str());
    // A trace that cannot be opened is not written; the calculation goes on.
    f_ = std::fopen(sistema.c_str(), "a+");
    if (f_) std::fputs(cabecera.c_str(), f_);
}

TrazaAccesorio::~TrazaAccesorio() { Cerrar(); }

void TrazaAccesorio::Cerrar() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
}

bool TrazaAccesorio::Turno() {
    const bool escribe = conmutador_;
    conmutador_ = !conmutador_;
    return escribe;
}

void TrazaAccesorio::Fila(std::initializer_list<float> valores, bool tabFinal) {
    if (!f_) return;
    bool primero = true;
    for (float v : valores) {
        if (!primero) std::fputs("\t ", f_);
        std::fprintf(f_, "%2.2f", static_cast<double>(v));
        primero = false;
    }
    std::fputs(tabFinal ? "\t \n" : "\n", f_);
}

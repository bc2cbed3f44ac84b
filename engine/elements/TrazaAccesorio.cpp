#include "TrazaAccesorio.h"

#include "Directorios.h"
#include "Escritura.h"
#include "Fichero.h"
#include "Texto.h"

TrazaAccesorio::TrazaAccesorio(const std::string& fichero, const std::string& cabecera)
    : ruta_(Directorios::Instancia()->RutaTmp(fichero)) {
    escritura::Borrar(ruta_);
    f_ = AbrirEscrito(ruta_, "a+");
    std::fputs(cabecera.c_str(), f_);
}

TrazaAccesorio::~TrazaAccesorio() {
    if (f_) std::fclose(f_);
}

void TrazaAccesorio::Cerrar() {
    std::FILE* f = f_;
    f_ = nullptr;
    CerrarEscrito(f, ruta_);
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

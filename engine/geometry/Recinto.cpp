#include "Recinto.h"

#include <algorithm>

#include "Global1.h"
#include "PoliArea.h"

Recinto::Recinto(int32_t capacidad) {
    Global1::Comprobar(capacidad >= 0, "No hay memoria para el objeto RECINTO");
    // The optimiser cannot see that a failed check never comes back, and
    // warns of a negative capacity turned into a huge size: clamp it.
    numero = std::max<int32_t>(capacidad, 0);
    superficies.assign(static_cast<size_t>(numero), nullptr);
}

bool Recinto::ImpactoMasCercano(const Rayo& rayo, int32_t& indice) const {
    Point3 punto;
    return ImpactoMasCercanoConPunto(rayo, punto, indice);
}

bool Recinto::ImpactoMasCercanoConPunto(const Rayo& rayo, Point3& punto, int32_t& indice) const {
    double mejor = 1e10;
    bool hallado = false;
    for (int32_t i = 0; i < numero; ++i) {
        const Superficie* s = superficies[static_cast<size_t>(i)];
        if (s == nullptr) continue;
        Point3 p;
        double t = 0.0;
        if (s->Interseca(rayo, p, t) && t < mejor) {
            mejor = t;
            punto = p;
            indice = i;
            hallado = true;
        }
    }
    return hallado;
}

bool Recinto::ImpactoEnSubrecintos(const Rayo& rayo, Point3& punto, int32_t& indice, int32_t& subrecinto) const {
    double mejor = 1e10;
    bool hallado = false;
    const int32_t nsub = std::min<int32_t>(numeroSubrecintos, static_cast<int32_t>(subrecintos.size()));
    for (int32_t r = 0; r < nsub; ++r) {
        const Recinto* sub = subrecintos[static_cast<size_t>(r)];
        if (sub == nullptr) continue;
        for (int32_t i = 0; i < sub->numero; ++i) {
            const Superficie* s = sub->superficies[static_cast<size_t>(i)];
            if (s == nullptr) continue;
            Point3 p;
            double t = 0.0;
            if (s->Interseca(rayo, p, t) && t < mejor && t > 0.001) {
                mejor = t;
                punto = p;
                indice = i;
                subrecinto = r;
                hallado = true;
            }
        }
    }
    for (int32_t i = 0; i < numero; ++i) {
        const Superficie* s = superficies[static_cast<size_t>(i)];
        if (s == nullptr) continue;
        Point3 p;
        double t = 0.0;
        if (s->Interseca(rayo, p, t) && s->Contiene(p) && t < mejor - 0.01 && t > 0.01) {
            mejor = t;
            punto = p;
            indice = i;
            subrecinto = kPropio;
            hallado = true;
        }
    }
    return hallado;
}

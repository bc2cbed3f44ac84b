// Layered walls out of an arbitrary deck joined with the shipped catalogue:
// every LAYERS object (the deck's and the catalogue's) with its MATERIAL
// objects, the clean-up of thin layers and the steady properties.
#include <vector>

#include "Arnes.h"
#include "CapasMuro.h"
#include "LeerBDL.h"

#ifndef HALVORA_DATA_DIR
#error "HALVORA_DATA_DIR must name the library folder"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    arnes::Entrada entrada(datos, n);
    arnes::Entorno& entorno = entrada.entorno;
    const std::string ruta = entorno.Escribir(datos, n, "deck.inp");
    arnes::Ejecutar([&] {
        LeerBDL l(ruta, std::string(HALVORA_DATA_DIR) + "/Ostrel/BDCatalogo.bdc");
        const int total = l.ContarObjetos("LAYERS");
        l.Rebobinar();
        std::vector<std::string> nombres;
        std::string nombre;
        while (static_cast<int>(nombres.size()) < total && l.SiguienteObjeto(nombre, "LAYERS")) nombres.push_back(nombre);
        for (size_t i = 0; i < nombres.size() && i < 16; ++i) {
            // The end: the first layer set in the text (the deck's own when
            // it has one, else the catalogue's) cleaned up and its
            // properties found.
            const bool hecho = arnes::Ejecutar([&] {
                std::vector<CapaMuro> c = capas::LeerCapas(l, nombres[i], "\"Muro\"", 1.0f, i % 2 == 1);
                capas::ValidarCapas(c, nombres[i]);
                capas::Conductancia(c);
                capas::MasaSuperficial(c);
                capas::PrepararModelo(c);
                capas::EspesorEquivalenteDifusion(c);
            });
            if (i == 0) entrada.Final(hecho);
        }
    });
    return 0;
}

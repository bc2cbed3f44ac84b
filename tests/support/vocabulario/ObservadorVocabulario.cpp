// Linked into the test programs of the engine's model: every keyword that
// the engine's readers ask a deck object (or the deck, or the defaults file)
// for while the tests run must be in the vocabulary that input files are
// checked against. A keyword the table lacks would make quarvel refuse a
// deck the engine reads, or the table would hold keywords nothing reads.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "LeerBDL.h"
#include "Vocabulario.h"

namespace {

std::set<std::pair<std::string, std::string>>& Desconocidas() {
    static std::set<std::pair<std::string, std::string>> s;
    return s;
}

void Observar(const LeerBDL& lector, const std::string& clave) {
    // Glazing library records have a vocabulary of their own.
    if (lector.Tipo() == "$LIBRARY-ENTRY") return;
    // Outside the objects: the run's main reader, or a defaults file. A
    // test's own reader of a bare text is neither.
    const std::string& origen = lector.Origen();
    const bool defectos = origen.size() >= 12 && origen.compare(origen.size() - 12, 12, "defectos.inp") == 0;
    if (lector.Tipo().empty() && &lector != gLeerBDL && !defectos) return;
    if (!vocabulario::ClaveConocida(lector.Tipo(), clave)) Desconocidas().emplace(lector.Tipo(), clave);
}

class Vigilancia : public ::testing::Environment {
public:
    void SetUp() override { LeerBDL::observadorClaves = Observar; }
    void TearDown() override {
        LeerBDL::observadorClaves = nullptr;
        for (const auto& [tipo, clave] : Desconocidas())
            ADD_FAILURE() << "La palabra clave \"" << clave << "\" de " << (tipo.empty() ? "(fuera de los objetos)" : tipo)
                          << " la lee el motor y no est\xC3\xA1 en el vocabulario";
    }
};

const bool registrada = [] {
    ::testing::AddGlobalTestEnvironment(new Vigilancia);
    return true;
}();

}  // namespace

#include "Fatal.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

CapturaFatal::CapturaFatal() {
    anterior_ = Global1::PonerManejadorFatal([](const std::string&, const std::string& mensaje) {
        throw ErrorFatal(mensaje);
    });
}

CapturaFatal::~CapturaFatal() { Global1::PonerManejadorFatal(anterior_); }

int LineaDe(const std::string& texto, const std::string& fragmento) {
    const size_t p = texto.find(fragmento);
    if (p == std::string::npos) return 0;
    return static_cast<int>(std::count(texto.begin(), texto.begin() + static_cast<long>(p), '\n')) + 1;
}

namespace {

// Folder of the running test: suite, test and process id, so that tests run
// as parallel processes (or repeated, or in one process) never share a path.
fs::path CarpetaDeLaPrueba() {
    std::string nombre = "fuera_de_prueba";
    if (const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info()) {
        nombre = std::string(t->test_suite_name()) + "." + t->name();
    }
    for (char& c : nombre) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '.' && c != '_' && c != '-') c = '_';
    }
    return fs::path(HALVORA_TEST_TMP_DIR) / (nombre + "." + std::to_string(getpid()));
}

// Removes a test's folder when the test has passed; a failed test keeps its
// files for inspection.
class LimpiezaCarpetas : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override {
        if (!info.result()->Passed()) return;
        std::error_code ec;
        fs::remove_all(CarpetaDeLaPrueba(), ec);
    }
};

// Registered before main runs, so every test program that uses scratch
// folders cleans up after itself.
const bool registrada = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LimpiezaCarpetas);
    return true;
}();

// Outside a test (a program such as the validation table that borrows the
// tests' set-up) the folder belongs to the process: it is removed when the
// program ends through exit or a return from main.
void BorrarAlSalirLaCarpetaFueraDePrueba() {
    static const fs::path carpeta = CarpetaDeLaPrueba();
    static const bool registrada = [] {
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(carpeta, ec);
        });
        return true;
    }();
    (void)registrada;
}

}  // namespace

std::string CarpetaTemporal(const std::string& nombre) {
    if (!::testing::UnitTest::GetInstance()->current_test_info()) BorrarAlSalirLaCarpetaFueraDePrueba();
    fs::path p = CarpetaDeLaPrueba() / nombre;
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string() + "/";
}

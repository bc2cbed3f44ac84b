#include "Proceso.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

std::string CitarShell(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

SalidaProceso EjecutarQuarvel(const std::string& argumento, long limiteMemoriaKB, long limiteFicheroBytes,
                              const std::string& carpeta) {
    std::string limite = carpeta.empty() ? "" : "cd " + CitarShell(carpeta) + " && ";
    if (limiteMemoriaKB > 0) limite += "ulimit -v " + std::to_string(limiteMemoriaKB) + " && ";
    // The program itself must ignore the signal that a write beyond the
    // limit raises, so that the write fails as on a full disk instead of
    // ending it: the shell leaves the signal as it is. It counts the limit in
    // blocks of 512 bytes.
    if (limiteFicheroBytes > 0) limite += "ulimit -f " + std::to_string(limiteFicheroBytes / 512) + " && ";
    if (!limite.empty()) limite += "exec ";
    const std::string cmd = limite + std::string(HALVORA_BIN_DIR) + "/quarvel" +
                            (argumento.empty() ? std::string() : " " + CitarShell(argumento)) + " 2>&1 </dev/null";
    SalidaProceso s{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return s;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) s.texto.append(buf.data(), n);
    const int st = pclose(p);
    s.estado = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return s;
}

std::string LeerFicheroEntero(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string TablasConClaves(const std::string& dir, const std::vector<std::pair<std::string, std::string>>& claves) {
    namespace fs = std::filesystem;
    fs::copy(std::string(HALVORA_BIN_DIR) + "/Libreria/Ostrel", dir + "Ostrel", fs::copy_options::recursive);
    std::string d = LeerFicheroEntero(dir + "Ostrel/defectos.inp");
    for (const auto& [clave, valor] : claves) {
        const size_t p = d.find("\n" + clave + " = ");
        EXPECT_NE(p, std::string::npos) << clave;
        if (p != std::string::npos) d.replace(p + 1, d.find('\n', p + 1) - p - 1, clave + " = " + valor);
    }
    std::ofstream(dir + "Ostrel/defectos.inp", std::ios::binary) << d;
    return dir + "Ostrel/tablas(ccte).dat";
}

SalidaProceso CalcularCasa(const std::string& dir, const std::string& deck, const std::string& tablas,
                           const std::string& clima) {
    std::filesystem::create_directories(dir + "Temporal");
    std::ofstream(dir + "casa.inp", std::ios::binary) << deck;
    return EjecutarQuarvel("#" + dir + "casa.inp," + std::string(HALVORA_BIN_DIR) + "/Libreria/Meteorologia/" + clima +
                           ",," + dir + "casa.sal," + tablas + "," + dir + "Temporal/marca.txt");
}

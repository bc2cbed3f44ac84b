#include "Proceso.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

std::string CitarShell(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

SalidaProceso EjecutarQuarvel(const std::string& argumento, long limiteMemoriaKB) {
    const std::string limite =
        limiteMemoriaKB > 0 ? "ulimit -v " + std::to_string(limiteMemoriaKB) + " && exec " : std::string();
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

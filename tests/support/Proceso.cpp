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

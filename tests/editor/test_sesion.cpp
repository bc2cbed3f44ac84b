// The projects root and its folders.
#include <cstdlib>
#include <filesystem>

#include "ApoyoEditor.h"
#include "Fatal.h"
#include "Sesion.h"

// Points the environment at a scratch folder to check how the projects root is chosen, created and
// joined with a case name, putting HALVORA_ROOT back before the last check.
TEST(Sesion, RaizDeProyectosYSusCarpetas) {
    const std::string dir = CarpetaTemporal("sesion_raiz");
    const char* antes = std::getenv("HALVORA_ROOT");
    // Copied because the setenv below may invalidate the pointer getenv returned; an unset
    // variable is kept as empty.
    const std::string guardado = antes ? antes : "";
    setenv("HALVORA_ROOT", (dir + "Halvora").c_str(), 1);
    const std::string raiz = planvik::CarpetaProyectosPorDefecto();
    // The variable was set without a final slash; the root gains one, so subfolder names can be
    // appended directly.
    EXPECT_EQ(raiz, dir + "Halvora/");
    ASSERT_TRUE(planvik::PrepararCarpetasDeDatos(raiz));
    for (const char* sub : {"Casos", "Temporales/OBJ", "Temporales/OIM"})
        EXPECT_TRUE(std::filesystem::is_directory(raiz + sub)) << sub;
    EXPECT_TRUE(planvik::PrepararCarpetasDeDatos(raiz));  // already there
    // A file where a folder must go: reported, not ignored.
    prueba::EscribirArchivo(dir + "Otra", "x");
    EXPECT_FALSE(planvik::PrepararCarpetasDeDatos(dir + "Otra/"));

    // With the variable gone, the default root is built under HOME.
    unsetenv("HALVORA_ROOT");
    const char* home = std::getenv("HOME");
    const std::string homeGuardado = home ? home : "";
    setenv("HOME", dir.c_str(), 1);
    EXPECT_EQ(planvik::CarpetaProyectosPorDefecto(), dir + "Proyectos-Oskra-Tavi/Halvora/");
    setenv("HOME", homeGuardado.c_str(), 1);
    if (!guardado.empty()) setenv("HALVORA_ROOT", guardado.c_str(), 1);

    planvik::Sesion s;
    s.carpetaProyectos = "/p/";
    s.nombreCaso = "CASO_B";
    EXPECT_EQ(s.CarpetaCaso(), "/p/Casos/CASO_B/");
}

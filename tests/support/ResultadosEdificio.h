// The building's block of a results file, as the editor reads it back.
#pragma once

#include <string>
#include <vector>

// The numbers of line `n` after the title "RESULTADOS A NIVEL EDIFICIO" of a
// results file's text: 2 holds the year's heating (negative) and cooling,
// 4 the twelve months' heating, 6 the months' cooling. A file without that
// block or line is a test failure and gives no numbers.
std::vector<double> LineaEdificio(const std::string& res, int n);

// The numbers of a line of comma-separated fields, blank fields skipped.
std::vector<double> NumerosDeLinea(const std::string& linea);

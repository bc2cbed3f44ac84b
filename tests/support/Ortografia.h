// Words that need an accent or an ñ, written without it, and how a text's
// words are judged: one list for the program's literals and for the texts
// its windows show.
#pragma once

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace ortografia {

// Words in capitals are not judged: they are the deck's keywords
// (DEMANDA-MINIMA-CALEFACCION, NUMERO_CARAS).
inline const std::set<std::string>& SinAcento() {
    static const std::set<std::string> k = {
        "ano", "anos", "calculo", "calculos", "dia", "dias", "numero", "numeros", "numerico", "numerica",
        "numericos", "numericas", "parametro", "parametros", "termico", "termica", "termicos", "termicas",
        "periodo", "periodos", "maximo", "maxima", "maximos", "maximas", "minimo", "minima", "minimos",
        "minimas", "valido", "valida", "validos", "validas", "invalido", "invalida", "linea", "lineas",
        "vertice", "vertices", "version", "versiones", "informacion", "direccion", "direcciones", "metodo",
        "metodos", "codigo", "codigos", "poligono", "poligonos", "categoria", "energia", "tamano", "seccion",
        "impulsion", "conduccion", "particion", "excepcion", "orientacion", "ventilacion", "iluminacion",
        "excitacion", "definicion", "calefaccion", "refrigeracion", "construccion", "geometrico", "geometrica",
        "electrico", "electrica", "electricos", "electricas", "electronico", "electronica", "electronicos", "electronicas", "automatico",
        "angulo", "angulos", "ningun", "algun", "deberia", "podria", "todavia", "tambien", "despues", "ultimo",
        "ultima", "unico", "unica", "fisico", "fisica", "simbolo", "simbolos", "caracter", "telefono", "tecnico",
        "tecnica", "tecnicos", "tecnicas", "movil", "moviles", "climatica", "obstaculos", "area", "areas", "indice",
        "indices", "razon", "vacio", "vacia", "analisis", "pagina", "menu", "util", "utiles", "rapido", "rapida",
    };
    return k;
}

// A singular word in -cion or -sion (definicion, dispersion) always takes
// its accent; the plural (definiciones) takes none.
inline bool SinTilde(const std::string& w) {
    if (SinAcento().count(w)) return true;
    return w.size() > 5 && (w.compare(w.size() - 4, 4, "cion") == 0 || w.compare(w.size() - 4, 4, "sion") == 0);
}

// The words of a text (8-bit: Windows-1252 or UTF-8) written without their
// accent: runs of letters, where any byte above ASCII (an accented letter)
// and the byte 0x01 (a \u mark of a literal) count as letters, so that
// d\xEDa is one word, never "d" and "a". A word in capitals or with a
// capital inside (a keyword, an identifier such as edAnoConstruccion), or
// glued to digits, is not judged.
inline std::vector<std::string> PalabrasSinAcento(const std::string& t) {
    std::vector<std::string> r;
    auto letra = [](unsigned char b) { return std::isalpha(b) || b >= 0x80 || b == 0x01; };
    for (size_t i = 0; i < t.size();) {
        if (!letra(static_cast<unsigned char>(t[i]))) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < t.size() && letra(static_cast<unsigned char>(t[j]))) ++j;
        const std::string w = t.substr(i, j - i);
        // Glued to digits, or a command-line option (--version).
        const bool pegada = (i > 0 && std::isdigit(static_cast<unsigned char>(t[i - 1]))) ||
                            (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ||
                            (i > 1 && t.compare(i - 2, 2, "--") == 0);
        const bool mayusculas = w.size() > 1 && std::any_of(w.begin() + 1, w.end(), [](char c) {
                                    return std::isupper(static_cast<unsigned char>(c));
                                });
        std::string minusculas;
        for (char c : w) minusculas += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!pegada && !mayusculas && SinTilde(minusculas)) r.push_back(w);
        i = j;
    }
    return r;
}

}  // namespace ortografia

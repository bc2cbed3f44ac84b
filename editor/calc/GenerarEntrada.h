// The two engine decks of a calculation: <case>.inp (the building as
// designed) and <case>_IM.inp (the reference building), each made of the
// general template, one filled space template per space and the closing
// template with the thermal-bridge lengths summed over the spaces.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "ModSupOr.h"
#include "ReglasEspacio.h"

namespace planvik {

class GranBaseDeDatos;

// The operating-condition texts and the use profile (schedule name) of each.
const std::vector<std::pair<std::string, std::string>>& TablaHorarios();
// Schedule name of an operating-condition text (exact comparison), or empty
// when the text has none.
std::string NombreHorario(const std::string& condiciones);

// Writes one space's part of the deck (appended to `deck`) and its line of
// thermal-bridge lengths (appended to `lineaPuentes`). `referencia` selects
// the reference-building pass. Changes the space as the deck passes do
// (quoted user name, roof/floor values, reference copies). False, after a
// message naming the space, when the space cannot be written: a value the
// envelope form refuses (in the form's words), an unknown operating
// condition or orientation, a layer set the library lacks, a missing space
// template, a computed number that is not finite, or a deck that cannot be
// opened. Nothing is written to the deck before every check has passed.
// `numero`: the space's place in the case, from 1, which numbers its objects
// and, without `posicion` (PosicionesDeLasPlantas), places its plan
// (PosicionDelEspacio).
bool GenerarEntradaEspacio(TModSupOr& espacio, int numero, const std::string& deck,
                           const std::string& carpetaLibreria, const GranBaseDeDatos& base, bool referencia,
                           std::string& lineaPuentes, const PosicionPlanta* posicion = nullptr);

// Full name of a pass's deck: <carpetaCaso><nombreCaso>.inp, or _IM.inp for
// the reference building.
std::string NombreDeck(const std::string& carpetaCaso, const std::string& nombreCaso, bool referencia);

// A deck is assembled under a temporary name beside it (its name + ".tmp")
// and takes its own name only once complete, so that no part of a deck is
// ever left where the engine or the user would take it for a deck, and the
// deck of an earlier calculation stays until a complete one replaces it.
//
// One pass: assembles the deck under its temporary name and writes the side
// file longitudesPPTT.txt. False, after a message naming the deck, when any
// part fails; the temporary deck is then removed. The spaces and the case stay
// as they were apart from the values the passes store in them.
bool PrepararEntrada(std::vector<TModSupOr>& espacios, const std::string& carpetaCaso, const std::string& nombreCaso,
                     const std::string& carpetaLibreria, const GranBaseDeDatos& base, bool referencia);
// Gives the prepared decks of the listed passes their own names, replacing
// the decks of an earlier calculation. Each name is checked before any deck
// is renamed; when one cannot be replaced: false, after a message naming it,
// and the prepared decks are removed.
bool ConfirmarEntradas(const std::string& carpetaCaso, const std::string& nombreCaso, std::initializer_list<bool> pasadas);
// Removes a pass's prepared deck, if there is one.
void DescartarEntrada(const std::string& carpetaCaso, const std::string& nombreCaso, bool referencia);

// One pass as a whole: PrepararEntrada, then ConfirmarEntradas of that pass.
bool GenerarEntrada(std::vector<TModSupOr>& espacios, const std::string& carpetaCaso, const std::string& nombreCaso,
                    const std::string& carpetaLibreria, const GranBaseDeDatos& base, bool referencia);

}  // namespace planvik

// The parts of the names of the files named after a case, shared by the
// editor, which writes, moves and reads them, and the engine, which writes
// some of them beside the deck it is given. Every file name built from a
// case name takes its prefix and suffix from here, and the editor's table of
// those files (the one its length check of case names reads) is made of the
// same parts: a new file named after the case is added here, to the table
// and to its builder, or it is not named after the case at all.
#pragma once

namespace nombres_caso {

// The reference building's files carry this after the case name.
inline constexpr const char* kReferencia = "_IM";
// The case file, beside the case folder.
inline constexpr const char* kCaso = ".KVT";
// A file being written, renamed into its place once whole.
inline constexpr const char* kTemporal = ".tmp";
// The decks, and the copy of each kept after its run.
inline constexpr const char* kDeck = ".inp";
inline constexpr const char* kGuardado = "_guardado";
// The engine's results and element tables, beside the deck.
inline constexpr const char* kResultados = ".res";
inline constexpr const char* kTablas = ".tbl1";
// The run's log path: the deck's path with this extension. No file is
// written under it (it is not in the editor's table); the element table and
// the zone summary take their names from it.
inline constexpr const char* kRegistro = ".log1";
// The engine's binary zone summary: "ResumenRCC_<deck name>.bin".
inline constexpr const char* kPrefijoResumen = "ResumenRCC_";
inline constexpr const char* kResumen = ".bin";
// The hourly exports of the results window and the report it proposes.
inline constexpr const char* kPrefijoZonas = "ResultadosZon_";
inline constexpr const char* kPrefijoClima = "ResultadosMet_";
inline constexpr const char* kTexto = ".txt";
inline constexpr const char* kInforme = ".pdf";

// Files a calculation writes in the case folder under names that are not the
// case's: the results-name file each engine is given (its folder is where
// the engine writes), the air-change summary each engine writes there, and
// the thermal-bridge side file of the decks. A new case's folder keeps none
// of them from the case it is written over.
inline constexpr const char* kSalidaDisenado = "rr_OBJ.sal";
inline constexpr const char* kSalidaReferencia = "rr_OIM.sal";
inline constexpr const char* kVentilacion = "Ventilacion.res";
inline constexpr const char* kPuentesTermicos = "longitudesPPTT.txt";

}  // namespace nombres_caso

/*
 * Routes messages and questions through one replaceable door, held in a file-wide pointer that
 * starts at the console implementation. The free helpers choose the icon and forward to whichever
 * door is in force at the moment of the call. The recording door logs each message or question
 * before it takes the next scripted answer, so an exhausted script still leaves a full record.
 */
#include "Dialogos.h"

#include <cstdlib>
#include <iostream>

#include "Servicios.h"

namespace planvik {

namespace {

DialogosConsola consola;
Dialogos* actual = &consola;
FinFatal finFatal;

}  // namespace

void DialogosConsola::Mensaje(const std::string& texto, const std::string& titulo, Icono) {
    std::cerr << Utf8DesdeCp1252(titulo) << "\n" << Utf8DesdeCp1252(texto) << std::endl;
}

// There is no one to answer, so the question is only printed and counts as No.
bool DialogosConsola::Pregunta(const std::string& texto, const std::string& titulo, Icono icono) {
    Mensaje(texto, titulo, icono);
    return false;
}

Respuesta DialogosConsola::PreguntaGuardar(const std::string& texto, const std::string& titulo) {
    Mensaje(texto, titulo, Icono::Pregunta);
    return Respuesta::Cancelar;
}

// Logged with esPregunta true, like a Yes/No question, but answered from its own queue, so the two
// scripts do not shift each other.
Respuesta DialogosGrabados::PreguntaGuardar(const std::string& texto, const std::string& titulo) {
    registros.push_back({texto, titulo, Icono::Pregunta, true});
    if (respuestasGuardar.empty()) return Respuesta::NoGuardar;
    const Respuesta r = respuestasGuardar.front();
    respuestasGuardar.pop_front();
    return r;
}

void DialogosGrabados::Mensaje(const std::string& texto, const std::string& titulo, Icono icono) {
    registros.push_back({texto, titulo, icono, false});
}

bool DialogosGrabados::Pregunta(const std::string& texto, const std::string& titulo, Icono icono) {
    registros.push_back({texto, titulo, icono, true});
    if (respuestas.empty()) return false;
    const bool r = respuestas.front();
    respuestas.pop_front();
    return r;
}

std::string DialogosGrabados::ArchivoParaGuardar(const std::string&, const std::string&,
                                                 const std::string& propuesto) {
    // Recorded even when the script then cancels.
    propuestos.push_back(propuesto);
    return Siguiente(propuesto);
}

std::string DialogosGrabados::ArchivoParaAbrir(const std::string&, const std::string&) { return Siguiente(""); }

// Save and open dialogs draw from the same queue, so paths must be queued in the order the dialogs
// appear.
std::string DialogosGrabados::Siguiente(const std::string& propuesto) {
    if (archivos.empty()) return "";
    std::string r = archivos.front();
    archivos.pop_front();
    // With "<propuesto>" queued and "a.kvt" proposed, the result is "a.kvt"; an open dialog
    // proposes nothing, so there the marker yields an empty path, which means cancelled.
    return r == kAceptarPropuesto ? propuesto : r;
}

std::vector<std::string> DialogosGrabados::Textos() const {
    std::vector<std::string> r;
    for (const auto& g : registros) r.push_back(g.texto);
    return r;
}

Dialogos& Dialogo() { return *actual; }

// The pointer is stored without taking ownership: the door must outlive its installation. Passing
// the returned pointer back restores the previous door.
Dialogos* PonerDialogos(Dialogos* d) {
    Dialogos* anterior = actual;
    actual = d ? d : &consola;
    return anterior;
}

void AvisarError(const std::string& texto, const std::string& titulo) {
    Dialogo().Mensaje(texto, titulo, Icono::Error);
}

void AvisarRechazo(const std::string& texto, const std::string& titulo) {
    Dialogo().Mensaje(texto, titulo, Icono::Advertencia);
}

void Advertir(const std::string& texto, const std::string& titulo) {
    Dialogo().Mensaje(texto, titulo, Icono::Advertencia);
}

void Informar(const std::string& texto, const std::string& titulo) {
    Dialogo().Mensaje(texto, titulo, Icono::Informacion);
}

bool PreguntarSiSobreescribir(const std::string& titulo, const std::string& ademas) {
    const std::string pregunta = "El fichero ya existe, \xBF" "desea sobreescribirlo?";
    return Dialogo().Pregunta(ademas.empty() ? pregunta : pregunta + "\n\n" + ademas, titulo, Icono::Advertencia);
}

void PonerFinFatal(FinFatal fin) { finFatal = std::move(fin); }

void ErrorFatal(const std::string& texto) {
    AvisarError(texto, "Error Fatal");
    // An installed ending may leave by throwing; if it returns, the exit below still keeps the
    // promise of [[noreturn]].
    if (finFatal) finFatal();
    std::exit(3);
}

}  // namespace planvik

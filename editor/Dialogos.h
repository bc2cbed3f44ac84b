// The one door through which Planvik shows messages, asks questions and asks
// for file names. The window program installs a Qt implementation; tests
// install one that records every text and answers from a script. Texts are
// Windows-1252, as every model text of the editor; paths (the folder a file
// dialog shows, the file it proposes and the one it gives back, the document
// to open) are the file system's own bytes, never converted.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace planvik {

enum class Icono { Informacion, Advertencia, Error, Pregunta };
// The answers to the question asked before changes are discarded.
enum class Respuesta { Guardar, NoGuardar, Cancelar };

class Dialogos {
public:
    virtual ~Dialogos() = default;
    // A modal message box with an OK button.
    virtual void Mensaje(const std::string& texto, const std::string& titulo, Icono icono) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Pregunta(const std::string& texto, const std::string& titulo, Icono icono) = 0;
    // A file dialog; empty when cancelled. Folder, proposed file and the
    // answer are paths as the file system names them.
    virtual std::string ArchivoParaGuardar(const std::string& filtro, const std::string& carpeta,
                                           const std::string& propuesto) = 0;
    virtual std::string ArchivoParaAbrir(const std::string& filtro, const std::string& carpeta) = 0;
    // Opens a document (a path as the file system names it) or web address
    // with the system's "open" action; false
    // when the system reports that it could not.
    virtual bool AbrirDocumento(const std::string& rutaODireccion) = 0;
    // A question with the buttons "Guardar", "No guardar" and "Cancelar"
    // (closing it is Cancelar).
    virtual Respuesta PreguntaGuardar(const std::string& texto, const std::string& titulo) = 0;
};

// Writes every message to stderr (UTF-8) and answers No / cancel: the door
// in force until the window program installs its own.
class DialogosConsola : public Dialogos {
public:
    void Mensaje(const std::string& texto, const std::string& titulo, Icono icono) override;
    bool Pregunta(const std::string& texto, const std::string& titulo, Icono icono) override;
    std::string ArchivoParaGuardar(const std::string&, const std::string&, const std::string&) override { return ""; }
    std::string ArchivoParaAbrir(const std::string&, const std::string&) override { return ""; }
    bool AbrirDocumento(const std::string&) override { return false; }
    Respuesta PreguntaGuardar(const std::string& texto, const std::string& titulo) override;  // Cancelar
};

// Records what was shown and answers from scripted queues (tests).
class DialogosGrabados : public Dialogos {
public:
    struct Registro {
        std::string texto;
        std::string titulo;
        Icono icono;
        bool esPregunta;
    };
    std::vector<Registro> registros;
    std::deque<bool> respuestas;          // answers to questions, in order (No when empty)
    std::deque<std::string> archivos;     // paths the file dialogs give (cancel when empty)
    std::vector<std::string> propuestos;  // the names the save dialogs proposed, in order
    // Queued in `archivos`: the user confirms the proposed name as it stands.
    static constexpr const char* kAceptarPropuesto = "<propuesto>";
    std::vector<std::string> documentos;  // paths of the documents asked to be opened
    bool abrirDocumentos = true;          // what opening a document reports

    void Mensaje(const std::string& texto, const std::string& titulo, Icono icono) override;
    bool Pregunta(const std::string& texto, const std::string& titulo, Icono icono) override;
    std::string ArchivoParaGuardar(const std::string&, const std::string&, const std::string&) override;
    std::string ArchivoParaAbrir(const std::string&, const std::string&) override;
    bool AbrirDocumento(const std::string& ruta) override {
        documentos.push_back(ruta);
        return abrirDocumentos;
    }
    // Answers to the questions before discarding changes, in order (No
    // guardar when empty, as a Yes/No question gets No).
    std::deque<Respuesta> respuestasGuardar;
    Respuesta PreguntaGuardar(const std::string& texto, const std::string& titulo) override;
    // Texts shown so far (messages and questions), in order.
    std::vector<std::string> Textos() const;

private:
    std::string Siguiente(const std::string& propuesto);
};

// The door in force (never null).
Dialogos& Dialogo();

// The kinds of message box, each with its icon whatever its caption
// (docs/planvik.md, "Messages"); every box of the editor is one of them.
// Something the program could not do (a file not read, written, copied or
// opened, a case or results file refused, an engine that failed, a library
// datum missing): the error icon.
void AvisarError(const std::string& texto, const std::string& titulo = "Error");
// What the user typed or chose, refused (a value, a text, a name, a step
// that needs something chosen first), wherever it is refused: the form, a
// save or a calculation. The warning icon.
void AvisarRechazo(const std::string& texto, const std::string& titulo = "Error");
// A warning: the program goes on, or the user puts it right outside the
// editor (a document that no program could show, or that another holds
// open). The warning icon.
void Advertir(const std::string& texto, const std::string& titulo = "Advertencia");
// A notice: the information icon.
void Informar(const std::string& texto, const std::string& titulo = "Informaci\xF3n");
// The question before a file is written over ("El fichero ya existe,
// ...desea sobreescribirlo?"), with the warning icon; true for Yes. `ademas`,
// when not empty, follows it after a blank line: what else the answer
// stands for.
bool PreguntarSiSobreescribir(const std::string& titulo, const std::string& ademas);
// Installs a door; null restores the console one. Returns the previous one.
Dialogos* PonerDialogos(Dialogos* d);

// A missing library file at start-up is the one fatal error of the editor: the
// message is shown, then the program ends with exit status 3. Tests replace the
// ending (for example by throwing).
using FinFatal = std::function<void()>;
void PonerFinFatal(FinFatal fin);
[[noreturn]] void ErrorFatal(const std::string& texto);

// Thrown by the test ending of ErrorFatal.
struct ProgramaTerminado {
    std::string texto;
};

}  // namespace planvik

// One space of the case: its general values, its roof, skylight, floor and
// non-habitable side, and the parallel per-face arrays (entry i belongs to the
// face in grid column i + 1). Texts are Windows-1252.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace planvik {

class LeerBDL;
struct TextoPerdido;

// The last face number the space template has blocks for. A space with more
// faces is refused by the geometry form, the case reader and the deck writer.
constexpr int kMaximoCaras = 30;

// The infiltration at 100 Pa (m³/h per m²) and the skylight factor of a
// face that no file nor form gave one.
constexpr float kInfiltracionPorDefecto = 50.0f;
constexpr float kFSIPorDefecto = 1.0f;

// Whether a face of this orientation can hold glazing: an exterior wall (its
// window) or the roof (its skylight). A floor on the ground and a face towards
// a non-habitable space have none in either building, whatever glazed share
// the space carries for them. The deck writer and the report both read it.
bool AdmiteHueco(const std::string& orientacion);

// Whether a face of orientation `o` is among the first `caras` of `orientacion`.
bool TieneCara(const std::vector<std::string>& orientacion, int32_t caras, const char* o);

// Whether a space stands on the ground: a "Suelo" face among its first
// `caras` orientations, or the flag `esBaja` of a space stored without one.
// The deck writer lays a floor on the ground, with the roof's U, for either,
// so the roof's U is held to what that floor reaches where it does.
bool SobreElTerreno(const std::vector<std::string>& orientacion, int32_t caras, bool esBaja);

class TModSupOr {
public:
    // A space of n faces with the defaults of a new space.
    explicit TModSupOr(int32_t n);
    // A space read from its MODULO object of the case file. A value that is
    // damaged (not a number, a list that does not close on its line or holds
    // fewer values than NUMERO_CARAS) or beyond what a case file may hold
    // makes the space unusable: Error() names the field, and the face when
    // it is one, and tells why; the case reader then refuses the file. A
    // missing NUMERO_CARAS, or one beyond kMaximoCaras, leaves the space
    // without faces. A value that a case file may hold and a calculation
    // cannot take is kept as it is: Avisos() names each such field and face
    // and tells why, in the envelope form's words. A quoted text followed on
    // its line by more text is read up to its closing quote; what follows is
    // added to `perdidos` when given. `numero`: the space's place in the
    // case, from 1, by which the decks place its plan.
    TModSupOr(const LeerBDL& r, int numero, std::vector<TextoPerdido>* perdidos = nullptr);

    // Appends the space's MODULO object (39 lines, CR LF) to the text; a
    // space whose faces carry skylight factors other than the default gets
    // one more line, FSI, after INF, so that a saved case keeps them.
    void Escribir(std::string& salida) const;

    // The roof, skylight, floor and unheated-side values as the faces give
    // them, the envelope form's rule: a "Cubierta" face makes the space
    // roofed and lends its glazed share, opaque U, glazing U and solar factor
    // to porLuc, uCub, uLuc and gLuc; a "Suelo" face puts the space on the
    // ground; a "Da a Esp. No Habitable" face gives supNH and uNH from its
    // area and opaque U. The last face of a kind wins. A flag without its
    // face is cleared, unless `guardado` (the space as stored before) held it
    // without that face too: the page shows no such flag, and keeps it. The
    // values of a kind the space lacks stay as `guardado` held them (the
    // floor on the ground takes uCub with no roof face to show it), or as
    // they are without it. Whatever writes a space writes these so, or
    // "Aceptar" on the space unchanged would change them.
    void DerivarDeLasCaras(const TModSupOr* guardado = nullptr);

    // Why the space could not be read (empty when it was).
    const std::string& Error() const { return error_; }
    // What a calculation cannot take of the space read: "campo <key>[, cara
    // <i>]: why", one a value.
    const std::vector<std::string>& Avisos() const { return avisos_; }

    std::string NOMBRE_REF;
    std::string NOMBRE_USU = "Nombre";
    std::string DESCRIPCION = "Descripci\xF3n";
    float superficie = 100.0f;
    float altura = 3.0f;
    int32_t MULTIPLICADOR = 1;
    bool esCubierta = false;
    float porLuc = 0.0f;
    float uCub = 0.5f;
    float uLuc = 3.0f;
    float gLuc = 0.7f;
    // Work values of the deck writer for a skylight: the FSI and INF of the
    // roof face, starting from the face defaults.
    float fsiLuc = 1.0f;
    float infLuc = 50.0f;
    bool esNoHab = false;
    float supNH = 0.0f;
    float uNH = 1.0f;
    bool esBaja = false;
    int32_t NUMERO_CARAS = 0;

    std::vector<std::string> orientacion;
    std::vector<float> longitud;
    std::vector<float> porcentajeVentana;
    std::vector<float> UMuro;
    std::vector<float> UVentana;
    std::vector<float> gVentana;
    std::vector<float> porcentajeVentanaRef;
    std::vector<float> UMuroRef;
    std::vector<float> UVentanaRef;
    std::vector<float> gVentanaRef;
    std::vector<float> FSI;
    std::vector<float> FSV;
    std::vector<float> FSVRef;
    std::vector<float> INF;
    std::vector<float> ObsRet;
    std::vector<float> ObsVolL, ObsVolD;
    std::vector<float> ObsL1, ObsH1, ObsL2, ObsH2, ObsL3, ObsH3, ObsL4, ObsH4;

    float renovacionesHora = 1.0f;
    std::string condicionesOperacionales = "Intensidad Baja-Duraci\xF3n 8h";

private:
    void Leer(const LeerBDL& r, int numero, std::vector<TextoPerdido>* perdidos);
    void Dimensionar(int32_t n, float uMuro, float uVentana, float gVentana);
    std::string error_;
    std::vector<std::string> avisos_;
};

// The reference name of the list's kind («Espacio_007») of the first number
// from `desde` that no space of `espacios` holds: two spaces of one name
// would hide one from the page and be saved as two blocks of one name.
std::string ReferenciaLibre(const std::vector<TModSupOr>& espacios, int desde);

}  // namespace planvik

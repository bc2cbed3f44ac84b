#include "Informe.h"

#include <hpdf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "ArchivosDelCaso.h"
#include "DatosGenerales.h"
#include "Servicios.h"

namespace planvik {

namespace {

const float kPuntosPorCm = 1.0f / 0.03528f;
// The last line a page receives, above the footer's rule.
const int kUltimaLinea = 56;
// The characters of the envelope tables' orientation column.
const size_t kColumnaOrientacion = 9;

void ManejadorErrores(HPDF_STATUS codigo, HPDF_STATUS detalle, void* datos) {
    auto* e = static_cast<std::string*>(datos);
    if (e->empty()) e->assign("error " + std::to_string(codigo) + "/" + std::to_string(detalle) + " de la biblioteca PDF");
}

bool Existe(const std::string& ruta) {
    std::error_code ec;
    return !ruta.empty() && std::filesystem::is_regular_file(ruta, ec);
}

enum class FormaJpeg { NoJpeg, Cortado, Entero };

// Whether a file holds a JPEG whole: its segments, and the entropy-coded
// data of each scan, followed from the start-of-image marker to the
// end-of-image marker. A JPEG cut short lacks that end; Qt's decoder takes
// it all the same, filling the rows it lacks with grey, and the PDF library
// embeds its bytes as they are, so neither can be asked.
FormaJpeg Forma(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto u = [&b](size_t i) { return static_cast<unsigned char>(b[i]); };
    const size_t n = b.size();
    if (n < 2 || u(0) != 0xFF || u(1) != 0xD8) return FormaJpeg::NoJpeg;
    size_t i = 2;
    for (;;) {
        // Stray bytes before a marker are passed over, as decoders do.
        while (i < n && u(i) != 0xFF) ++i;
        while (i < n && u(i) == 0xFF) ++i;  // fill bytes before a marker
        if (i >= n) return FormaJpeg::Cortado;
        const unsigned marcador = u(i++);
        if (marcador == 0xD9) return FormaJpeg::Entero;
        // Markers without a segment: restarts, a stray start, TEM.
        if (marcador == 0x00 || marcador == 0x01 || (marcador >= 0xD0 && marcador <= 0xD8)) continue;
        if (i + 2 > n) return FormaJpeg::Cortado;
        const size_t largo = (static_cast<size_t>(u(i)) << 8) | u(i + 1);
        if (largo < 2) return FormaJpeg::NoJpeg;
        if (largo > n - i) return FormaJpeg::Cortado;
        i += largo;
        if (marcador != 0xDA) continue;
        // A scan's data run to the next marker; a 0xFF of the data is
        // followed by 0x00, and the restart markers stay within the scan.
        for (;;) {
            if (i + 1 >= n) return FormaJpeg::Cortado;
            if (u(i) != 0xFF) {
                ++i;
                continue;
            }
            const unsigned siguiente = u(i + 1);
            if (siguiente == 0x00 || (siguiente >= 0xD0 && siguiente <= 0xD7)) {
                i += 2;
                continue;
            }
            if (siguiente == 0xFF) {
                ++i;
                continue;
            }
            break;
        }
    }
}

// A JPEG of the document as the PDF library reads it (null when it is not
// whole, cannot be read or has no size); a failure is cleared, so the
// document goes on.
HPDF_Image CargarJpeg(HPDF_Doc pdf, const std::string& ruta) {
    if (!Existe(ruta) || Forma(ruta) != FormaJpeg::Entero) return nullptr;
    HPDF_Image img = HPDF_LoadJpegImageFromFile(pdf, ruta.c_str());
    if (!img) {
        HPDF_ResetError(pdf);
        return nullptr;
    }
    if (HPDF_Image_GetWidth(img) == 0 || HPDF_Image_GetHeight(img) == 0) return nullptr;
    return img;
}

std::string Rellenar(std::string t, size_t ancho) {
    if (t.size() < ancho) t.append(ancho - t.size(), ' ');
    return t;
}

// The orientation as the envelope tables' column holds it: the one word of
// the editor that is longer than the column shortened, then cut at blanks
// into pieces of the column's width, one under the other.
std::vector<std::string> OrientacionEnColumna(const std::string& orientacion) {
    const std::string corta = orientacion == "Da a Esp. No Habitable" ? "Da a Esp. No Habit." : orientacion;
    return PartirTexto(corta, kColumnaOrientacion);
}

// The lines of a text, split at '\n'.
std::vector<std::string> Lineas(const std::string& t) {
    std::vector<std::string> r;
    for (size_t a = 0;;) {
        const size_t b = t.find('\n', a);
        r.push_back(t.substr(a, b == std::string::npos ? std::string::npos : b - a));
        if (b == std::string::npos) return r;
        a = b + 1;
    }
}

class Documento {
public:
    Documento(const DatosInforme& d, std::vector<LineaInforme>* lineas, std::vector<ImagenInforme>* imagenes)
        : d_(d), lineas_(lineas), imagenes_(imagenes) {
        pdf_ = HPDF_New(ManejadorErrores, &errorPdf_);
        HPDF_SetCompressionMode(pdf_, HPDF_COMP_ALL);
        HPDF_SetInfoAttr(pdf_, HPDF_INFO_CREATOR, "Halvora");
        HPDF_SetInfoAttr(pdf_, HPDF_INFO_AUTHOR, "Halvora - Planvik");
        HPDF_SetInfoAttr(pdf_, HPDF_INFO_TITLE, "Informe de demanda energ\xE9tica de la vivienda");
        helvetica_ = HPDF_GetFont(pdf_, "Helvetica", "WinAnsiEncoding");
        courier_ = HPDF_GetFont(pdf_, "Courier", "WinAnsiEncoding");
        courierNegrita_ = HPDF_GetFont(pdf_, "Courier-Bold", "WinAnsiEncoding");
        logo_ = Cargar(d.rutaLogo);
    }
    ~Documento() { HPDF_Free(pdf_); }

    const float anchoPagina = 21.0f * kPuntosPorCm;
    const float altoPagina = 29.7f * kPuntosPorCm;
    const float margen = 2.54f * kPuntosPorCm;
    const float altoLinea = 12.0f;

    void PrimeraPagina(int& linea) {
        NuevaHoja();
        linea = 2;
    }

    void Fuente(HPDF_Font f, float tamano) {
        fuente_ = f;
        tamano_ = tamano;
        HPDF_Page_SetFontAndSize(pagina_, f, tamano);
    }
    void Courier(float t = 10.0f) { Fuente(courier_, t); }

    void EscribirLinea(int n, const std::string& texto) {
        HPDF_Page_BeginText(pagina_);
        HPDF_Page_TextOut(pagina_, margen, altoPagina - margen - 12.0f - n * altoLinea, texto.c_str());
        HPDF_Page_EndText(pagina_);
        if (lineas_) lineas_->push_back({numeroPagina_, n, HPDF_Font_GetFontName(fuente_), tamano_, texto});
    }
    void Linea(int& linea, const std::string& texto) { EscribirLinea(linea++, texto); }
    void Titulo(int linea, const std::string& texto) {
        Fuente(courierNegrita_, 10.0f);
        EscribirLinea(linea, texto);
        Courier();
    }

    // How many characters of the current font a line holds between the
    // margins. The report is set in Courier, whose characters are all as
    // wide as its 'M' (0.6 em): 75 at 10 points.
    size_t CaracteresPorLinea() const {
        const float em = static_cast<float>(HPDF_Font_GetUnicodeWidth(fuente_, 'M')) * tamano_ / 1000.0f;
        return em > 0.0f ? static_cast<size_t>((anchoPagina - 2 * margen) / em + 1e-3f) : 0;
    }
    // A text written inside the text width, on as many lines as it takes,
    // each line counted: one that would fall below the page's last line
    // starts the next page.
    void Parrafo(int& linea, const std::string& texto, size_t sangria = 0) {
        for (const std::string& l : PartirTexto(texto, CaracteresPorLinea(), sangria)) {
            SaltoSiPaginaLlena(linea);
            Linea(linea, l);
        }
    }
    // A section title of the first page, kept on the page of its first line
    // (two lines down).
    void TituloSeccion(int& linea, const std::string& texto) {
        SaltoSiSupera(linea, kUltimaLinea - 2);
        Titulo(linea, texto);
    }

    void NuevaPagina(int& linea) {
        PiePagina();
        NuevaHoja();
        linea = 1;
    }
    bool SaltoSiPaginaLlena(int& linea) {
        if (linea <= kUltimaLinea) return false;
        NuevaPagina(linea);
        return true;
    }
    bool SaltoSiSupera(int& linea, int limite) {
        if (linea <= limite) return false;
        NuevaPagina(linea);
        return true;
    }

    // A JPEG of the document (null when it cannot be read or has no size:
    // the report goes on without it).
    HPDF_Image Cargar(const std::string& ruta) {
        const bool sinError = errorPdf_.empty();
        HPDF_Image img = CargarJpeg(pdf_, ruta);
        if (sinError) errorPdf_.clear();
        if (img) rutas_[img] = ruta;
        return img;
    }
    // The scale (points per pixel) at which a picture fits a box of
    // ancho x alto points keeping its proportions, never above `maxima`.
    static float EscalaQueCabe(HPDF_Image img, float ancho, float alto, float maxima) {
        const float w = static_cast<float>(HPDF_Image_GetWidth(img));
        const float h = static_cast<float>(HPDF_Image_GetHeight(img));
        return std::min({maxima, ancho / w, alto / h});
    }
    // An image placed by its lower-left corner, one pixel taking `escala` units.
    void Colocar(HPDF_Image img, float x, float y, float escala) {
        const float ancho = HPDF_Image_GetWidth(img) * escala, alto = HPDF_Image_GetHeight(img) * escala;
        HPDF_Page_DrawImage(pagina_, img, x, y, ancho, alto);
        if (imagenes_) imagenes_->push_back({numeroPagina_, rutas_[img], x, y, ancho, alto});
    }

    void Terminar() { PiePagina(); }

    bool Guardar(const std::string& ruta, std::string& error) {
        if (HPDF_SaveToFile(pdf_, ruta.c_str()) != HPDF_OK || !errorPdf_.empty()) {
            error = errorPdf_;
            return false;
        }
        return true;
    }
    const std::string& ErrorPdf() const { return errorPdf_; }
    HPDF_Font courierNegrita_ = nullptr;

private:
    void NuevaHoja() {
        pagina_ = HPDF_AddPage(pdf_);
        HPDF_Page_SetWidth(pagina_, 595);
        HPDF_Page_SetHeight(pagina_, 842);
        HPDF_Page_SetRGBFill(pagina_, 0, 0, 0);
        HPDF_Page_SetRGBStroke(pagina_, 0, 0, 0);
        ++numeroPagina_;
        CabeceraPagina();
    }
    void CabeceraPagina() {
        if (logo_) Colocar(logo_, margen, altoPagina - margen, 0.2f);
        Courier();
    }
    void PiePagina() {
        HPDF_Page_SetLineWidth(pagina_, 0.05f * kPuntosPorCm);
        HPDF_Page_MoveTo(pagina_, margen, margen);
        HPDF_Page_LineTo(pagina_, anchoPagina - margen, margen);
        HPDF_Page_Stroke(pagina_);
        HPDF_Page_SetFontAndSize(pagina_, helvetica_, 10.0f);
        HPDF_Page_BeginText(pagina_);
        HPDF_Page_TextOut(pagina_, margen, margen - 15.0f, d_.version.c_str());
        HPDF_Page_EndText(pagina_);
        Courier();
    }

    const DatosInforme& d_;
    std::vector<LineaInforme>* lineas_;
    std::vector<ImagenInforme>* imagenes_;
    std::map<HPDF_Image, std::string> rutas_;
    std::string errorPdf_;
    HPDF_Doc pdf_ = nullptr;
    HPDF_Page pagina_ = nullptr;
    HPDF_Font helvetica_ = nullptr, courier_ = nullptr;
    HPDF_Font fuente_ = nullptr;
    float tamano_ = 10.0f;
    HPDF_Image logo_ = nullptr;
    int numeroPagina_ = 0;
};

const char* const kCabeceras[2][2] = {
    {"                          \xC1rea       U  ", " n\xBA  Tipo    Orientaci\xF3n   m2      W/m2k "},
    {"                          \xC1rea       Uh      FSh      FSM",
     " n\xBA  Tipo    Orientaci\xF3n   m2      W/m2k     [-]      [-]"}};

}  // namespace

std::vector<std::string> FilasEnvolvente(const std::vector<TModSupOr>& espacios, int tabla, char sep) {
    const bool hueco = tabla == 2 || tabla == 4;
    const bool ref = tabla == 3 || tabla == 4;
    std::vector<std::string> filas;
    for (const TModSupOr& e : espacios) {
        for (int k = 0; k < e.NUMERO_CARAS; ++k) {
            const size_t i = static_cast<size_t>(k);
            auto valor = [i](const std::vector<float>& v) { return i < v.size() ? v[i] : 0.0f; };
            const std::string ori = i < e.orientacion.size() ? e.orientacion[i] : "";
            const float por = AdmiteHueco(ori) ? valor(ref ? e.porcentajeVentanaRef : e.porcentajeVentana) : 0.0f;
            const float area = valor(e.longitud);
            const float vidrio = area * por * 0.01f;
            const bool cubierta = ori == "Cubierta";
            const std::vector<std::string> columna = OrientacionEnColumna(ori);
            std::string fila = " " + FormatoPatron(k + 1, "00") + " " +
                               Rellenar(hueco ? (cubierta ? "Claraboya" : "Hueco") : (cubierta ? "Cubierta" : "Fachada"), 10) +
                               Rellenar(columna[0], kColumnaOrientacion);
            auto num = [sep](float v, const char* patron) { return AlinearDerecha(FormatoPatron(v, patron, sep)); };
            if (!hueco) {
                // A floor on the ground was calculated with the roof's U in
                // both buildings (the deck writer stores it as its reference U).
                const float u = ref ? valor(e.UMuroRef) : ori == "Suelo" ? e.uCub : valor(e.UMuro);
                fila += num((100.0f - por) * area * 0.01f, "##0.00") + num(u, "##0.00");
            } else if (vidrio > 0.0f && (!ref || valor(e.porcentajeVentana) > 0.0f)) {
                const float g = valor(ref ? e.gVentanaRef : e.gVentana);
                fila += num(vidrio, "##0.00") + num(valor(ref ? e.UVentanaRef : e.UVentana), "0.00") + num(g, "0.00") +
                        num(valor(ref ? e.FSVRef : e.FSV) * g, "0.00");
            } else {
                fila.clear();
            }
            if (!fila.empty())
                for (size_t p = 1; p < columna.size(); ++p) fila += "\n" + std::string(14, ' ') + columna[p];
            filas.push_back(fila);
        }
    }
    return filas;
}

std::vector<std::string> PartirTexto(const std::string& texto, size_t ancho, size_t sangria) {
    if (ancho == 0 || texto.size() <= ancho) return {texto};
    // An indent of more than half a line would leave a narrow column.
    if (sangria > ancho / 2) sangria = 0;
    std::vector<std::string> lineas;
    const size_t n = texto.size();
    size_t pos = 0;
    while (pos < n) {
        const bool primera = lineas.empty();
        const std::string prefijo = primera ? "" : std::string(sangria, ' ');
        const size_t cabe = ancho - prefijo.size();
        if (n - pos <= cabe) {
            lineas.push_back(prefijo + texto.substr(pos));
            break;
        }
        // The last blank that ends a word within the line; on the first line
        // only past the label (the first `sangria` characters), so that the
        // label is never left alone on its line.
        const size_t desde = pos + (primera ? sangria : 0);
        size_t corte = std::string::npos;
        for (size_t i = pos + cabe; i > desde; --i)
            if (texto[i] == ' ' && texto[i - 1] != ' ') {
                corte = i;
                break;
            }
        if (corte == std::string::npos) corte = pos + cabe;  // a word longer than the line
        lineas.push_back(prefijo + texto.substr(pos, corte - pos));
        pos = corte;
        while (pos < n && texto[pos] == ' ') ++pos;
    }
    return lineas;
}

bool JpegParaElInforme(const std::string& ruta, std::string* motivo) {
    if (motivo && Existe(ruta) && Forma(ruta) == FormaJpeg::Cortado)
        *motivo = "es una imagen JPEG cortada: sus datos terminan antes del final de la imagen";
    std::string error;
    HPDF_Doc pdf = HPDF_New(ManejadorErrores, &error);
    if (!pdf) return false;
    const bool legible = CargarJpeg(pdf, ruta) != nullptr;
    HPDF_Free(pdf);
    return legible;
}

bool EscribirInforme(const std::string& ruta, const DatosInforme& d, std::string& error,
                     std::vector<LineaInforme>* lineas, std::vector<ImagenInforme>* imagenes) {
    static const DatosGenerales porDefecto;
    const DatosGenerales& g = d.datosGenerales ? *d.datosGenerales : porDefecto;
    static const std::vector<TModSupOr> ninguno;
    const std::vector<TModSupOr>& espacios = d.espacios ? *d.espacios : ninguno;
    const char sep = SeparadorDecimal();

    Documento doc(d, lineas, imagenes);
    int linea = 0;
    doc.PrimeraPagina(linea);

    // Every text of the first page is written inside the text width: a value
    // longer than its line goes on under itself, and the lines it takes move
    // what follows down, onto the next page when this one is full.
    doc.Titulo(linea, "1. Identificaci\xF3n del Edificio");
    linea += 2;
    auto etiquetado = [&](const std::string& etiqueta, const std::string& valor) {
        doc.Parrafo(linea, etiqueta + valor, etiqueta.size());
    };
    etiquetado("Departamento: ", d.departamento + "     Localidad Catastral: " + d.localidad);
    const size_t punto = d.archivoClimatico.find('.');
    etiquetado("Zona clim\xE1tica: ", punto == std::string::npos ? "" : d.archivoClimatico.substr(0, punto));
    etiquetado("Direcci\xF3n: ", g.direccion);
    etiquetado("Padr\xF3n: ", g.padron + "    Block: " + g.block + "    Unidad: " + g.unidad);
    etiquetado("A\xF1o de construcci\xF3n: ", g.anoConstruccion);
    linea += 1;
    doc.TituloSeccion(linea, "2. Tipo de Edificio");
    linea += 2;
    float superficie = 0.0f, altura = 0.0f;
    for (const TModSupOr& e : espacios) {
        superficie += e.superficie;
        altura += e.altura;
    }
    const float alturaMedia = espacios.empty() ? 0.0f : altura / static_cast<float>(espacios.size());
    doc.Parrafo(linea, "Superficie construida (m2 interiores): " + FormatoPatron(superficie, "####.#", sep) +
                           "; Altura promedio (m): " + FormatoPatron(alturaMedia, "##.##", sep));
    const bool nueva = g.nuevoOExistente == "Nueva", unifamiliar = g.tipoEdificio == "Unifamiliar";
    doc.Parrafo(linea, std::string(nueva ? "[X] " : "[ ] ") + "Nueva  " + (nueva ? "[ ] " : "[X] ") + "Usada  " +
                           (unifamiliar ? "[X] " : "[ ] ") + "Unifamiliar(Aislada)  " + (unifamiliar ? "[ ] " : "[X] ") +
                           "Colectiva(Apartamento)");
    linea += 1;
    doc.TituloSeccion(linea, "3. Datos del t\xE9" "cnico verificador");
    linea += 2;
    etiquetado("Nombre y Apellido: ", g.nombreApellidosTec);
    etiquetado("Direcci\xF3n: ", g.direccionTec);
    etiquetado("Correo electr\xF3nico: ", g.eMailTec);
    etiquetado("Tel\xE9" "fono/celular: ", g.telefonoTec);
    linea += 1;
    doc.TituloSeccion(linea, "4. Demandas energ\xE9ticas de calefacci\xF3n y refrigeraci\xF3n");
    linea += 2;
    const float dcal = -d.objeto.calefaccionAnual, dcalLim = -d.referencia.calefaccionAnual;
    const float dref = d.objeto.refrigeracionAnual, drefLim = d.referencia.refrigeracionAnual;
    auto demanda = [sep](float v) { return AlinearDerecha(FormatoPatron(v, "###0.00", sep)); };
    doc.Parrafo(linea, "Dcal " + demanda(dcal) + "kWh/m2-a\xF1o;   Dcal,lim " + demanda(dcalLim) + "kWh/m2-a\xF1o;" +
                           Veredicto(dcal, dcalLim));
    doc.Parrafo(linea, "Dref " + demanda(dref) + "kWh/m2-a\xF1o;   Dref,lim " + demanda(drefLim) + "kWh/m2-a\xF1o;" +
                           Veredicto(dref, drefLim));
    linea += 1;
    doc.Courier(8.0f);
    // The symbols' legend as a table: a PDF font has no tab stops (a tab shows
    // as a gap), so each symbol is padded to the widest one and two blanks,
    // which in Courier lines the descriptions up.
    const std::pair<const char*, const char*> leyenda[] = {
        {"Dcal", "Demanda energ\xE9tica de calefacci\xF3n de la vivienda a evaluar"},
        {"Dref", "Demanda energ\xE9tica de refrigeraci\xF3n de la vivienda a evaluar"},
        {"Dcal,lim", "Demanda energ\xE9tica de calefacci\xF3n seg\xFAn condiciones l\xEDmites de la RIM Montevideo"},
        {"Dref,lim", "Demanda energ\xE9tica de refrigeraci\xF3n seg\xFAn condiciones l\xEDmites de la RIM Montevideo"}};
    for (const auto& [simbolo, descripcion] : leyenda) doc.Parrafo(linea, Rellenar(simbolo, 10) + descripcion, 10);
    doc.Courier();
    auto base = [&doc](float n) { return doc.altoPagina - doc.margen - 12.0f - n * doc.altoLinea; };
    // The chart stands on the baseline of the line 12 lines down, at scale
    // 0.3, or smaller when that would take it over the lines above or past
    // the right margin (the chart's image is as large as the window was).
    // When long texts above leave no room for it above the footer, it opens
    // the next page.
    doc.SaltoSiSupera(linea, kUltimaLinea - 12);
    linea += 12;
    if (HPDF_Image grafico = doc.Cargar(d.rutaGrafico))
        doc.Colocar(grafico, 2 * doc.margen, base(static_cast<float>(linea)),
                    Documento::EscalaQueCabe(grafico, doc.anchoPagina - 3 * doc.margen, 12 * doc.altoLinea, 0.3f));
    linea += 1;
    // The declaration stays on the page of the date and the signature.
    doc.SaltoSiSupera(linea, kUltimaLinea - 6);
    doc.Courier(9.0f);
    doc.Linea(linea, "El t\xE9" "cnico  firmante  declara  que ha realizado  la verificaci\xF3n  de la vivienda de");
    doc.Linea(linea, "acuerdo al procedimiento estipulado y que son ciertos los datos que figuran en este");
    doc.Linea(linea, "documento y en el Anexo.");
    doc.Courier();
    linea += 1;
    doc.Linea(linea, "Fecha: ");
    linea += 1;
    doc.Linea(linea, "Firma del t\xE9" "cnico:");
    linea += 2;
    doc.NuevaPagina(linea);

    // Annex: photograph and floor plan.
    doc.Titulo(linea, "ANEXO");
    linea += 2;
    doc.Titulo(linea, "1. Otros datos");
    linea += 2;
    doc.Titulo(linea, "1.1 Imagen de la vivienda");
    linea += 1;
    // Each picture has a box 448 points wide and p lines high, hanging half
    // a line under the baseline of its title; it is drawn as large as the
    // box allows keeping its proportions, at the box's top and centred
    // across it. So the photograph ends above the plan's title and the plan
    // above the last line of the page and its footer.
    const float p = 9.877232142857144f * kPuntosPorCm / 12.0f;
    const int lineasImagen = static_cast<int>(p);
    const float anchoCaja = 0.5f * 896.0f, altoCaja = p * doc.altoLinea;
    auto imagen = [&](const std::string& ruta, int lineaTitulo) {
        HPDF_Image img = doc.Cargar(ruta);
        if (!img) return false;
        const float escala = Documento::EscalaQueCabe(img, anchoCaja, altoCaja, INFINITY);
        const float ancho = HPDF_Image_GetWidth(img) * escala, alto = HPDF_Image_GetHeight(img) * escala;
        const float arriba = base(static_cast<float>(lineaTitulo)) - 0.5f * doc.altoLinea;
        doc.Colocar(img, doc.margen + 0.5f * (anchoCaja - ancho), arriba - alto, escala);
        return true;
    };
    int f = 0;
    if (imagen(d.carpetaCaso + kFoto, linea - 1)) f = lineasImagen;
    linea += f + 3;
    doc.Titulo(linea, "1.2 Plano de la vivienda");
    linea += 1;
    if (imagen(d.carpetaCaso + kPlano, linea - 1))
        linea += lineasImagen;
    doc.NuevaPagina(linea);

    // Envelope of both buildings.
    doc.Fuente(doc.courierNegrita_, 10.0f);
    doc.EscribirLinea(linea, "2. Envolvente t\xE9rmica ");
    linea += 2;
    doc.EscribirLinea(linea, "2.1 Edificio Objeto");
    doc.Courier();
    linea += 2;
    auto tabla = [&](int numero, const std::string& titulo) {
        const bool hueco = numero == 2 || numero == 4;
        const std::string regla(hueco ? 59 : 41, '-');
        auto cabecera = [&] {
            doc.Linea(linea, regla);
            doc.Linea(linea, kCabeceras[hueco][0]);
            doc.Linea(linea, kCabeceras[hueco][1]);
            doc.Linea(linea, regla);
        };
        // A table's title and its four header lines stay on the page of its
        // first row.
        doc.SaltoSiSupera(linea, kUltimaLinea - 5);
        doc.Titulo(linea, titulo);
        linea += 1;
        cabecera();
        for (const std::string& fila : FilasEnvolvente(espacios, numero, sep)) {
            if (!fila.empty()) {
                // The lines of one row stay on one page.
                const std::vector<std::string> partes = Lineas(fila);
                if (linea + static_cast<int>(partes.size()) - 1 > kUltimaLinea) {
                    doc.NuevaPagina(linea);
                    cabecera();
                }
                for (const std::string& p : partes) doc.Linea(linea, p);
            }
            if (doc.SaltoSiPaginaLlena(linea)) cabecera();
        }
        doc.Linea(linea, regla);
    };
    tabla(1, "2.1.1 Cerramientos opacos");
    linea += 1;
    tabla(2, "2.1.2 Huecos y claraboyas");
    linea += 2;
    // Near the bottom of a page the title stays there, but never below its
    // last line (over the footer).
    doc.SaltoSiPaginaLlena(linea);
    doc.Titulo(linea, "2.2 Edificio seg\xFAn Reglamentaci\xF3n de la Intendencia de Montevideo");
    linea += 2;
    tabla(3, "2.2.1 Cerramientos opacos");
    linea += 1;
    tabla(4, "2.2.2 Huecos y claraboyas");
    doc.Terminar();

    if (!doc.Guardar(ruta, error)) {
        error = "No se puede abrir el archivo seleccionado.\nProbablemente lo tiene abierto en otra ventana";
        return false;
    }
    return true;
}

}  // namespace planvik

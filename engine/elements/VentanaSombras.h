// Shading factors of a window: the correlation factor of its setback, fins
// and overhang as a function of the sun's noon height, the seasonal factors
// of a distant skyline, and the diffuse factors for sky and ground.
//
// The arithmetic lives here, apart from the element, so that the window's
// interface slots only gather their inputs and call it. All results are
// fractions between 0 and 1.
#pragma once

#include <string>

// What the factors read of a window. Lengths in metres, tilt in radians.
struct GeometriaSombraVentana {
    std::string nombre;       // for fatal messages
    float ancho = 0.0f;       // WIDTH
    float alto = 0.0f;        // HEIGHT
    float retranqueo = 0.0f;  // SETBACK
    float voladizoD = 0.0f;   // OVERHANG-D: depth
    float voladizoB = 0.0f;   // OVERHANG-B: height above the window
    float aletaIzqA = 0.0f;   // LEFT-FIN-A: distance from the window edge
    float aletaIzqD = 0.0f;   // LEFT-FIN-D: depth
    float aletaDerA = 0.0f;   // RIGHT-FIN-A
    float aletaDerD = 0.0f;   // RIGHT-FIN-D
    float inclinacion = 0.0f; // tilt, radians (vertical window: pi/2)
    float z0 = 0.0f;          // reference band of the skyline factors
    float z1 = 3.0f;
};

namespace sombra_ventana {

// Octant of a facade's outward normal: 0 north, 2 east, 4 south, 6 west.
// The octant seen from the other hemisphere: north and south swap, east and
// west stay.
int OctanteEspejo(int octante);

// Correlation factor of setback, fins and overhang (element slot 77) for the
// site latitude and the solar declination, both in degrees. The correlation
// was fitted for sites where the noon sun stands to the south; for a
// southern site it is evaluated in the mirrored frame (latitude and
// declination change sign, the octant mirrors north-south), so that a
// north-facing window in Uruguay gets what a south-facing one gets in the
// north six months apart.
float FactorCorrelacion(const GeometriaSombraVentana& g, int octante, float latitud, float declinacion);

// Seasonal skyline factor (slots 78 and 80): weights Wt[k][m] and solar
// angles V[k][m] per octant k and month m; verano selects June-September,
// otherwise January-May and October-December.
float FactorPonderado(const GeometriaSombraVentana& g, int octante, const float x[4], const float d[4],
                      const float Wt[8][12], const float V[8][12], bool verano);

// Weighted sunlit fraction of the band (slot 82); w in percent.
float VoladizoMedia(const GeometriaSombraVentana& g, const float x[4], const float d[4], const float alfa[4],
                    const float w[4]);
// Sunlit fraction of the band behind an obstacle of height x at distance d
// for a solar altitude alfa in degrees (slot 83).
float VoladizoPunto(const GeometriaSombraVentana& g, float x, float d, float alfa);

// Obstruction angle of a skyline sector, degrees within 0..90.
float AnguloObstruccion(const GeometriaSombraVentana& g, float x, float d);

// Point factors for an obstruction angle theta in degrees.
float Obstaculo1Punto(const GeometriaSombraVentana& g, float theta);  // slot 85: sky diffuse
float Obstaculo2Punto(const GeometriaSombraVentana& g, float theta);  // slot 87: ground diffuse
float HorizontePunto(const GeometriaSombraVentana& g, float theta);   // slot 89: sky view
float Obstaculo3Punto(const GeometriaSombraVentana& g, float theta);  // slot 91: ground view

// Means of the point factors over the four skyline sectors (slots 84, 86,
// 88, 90).
float Obstaculo1Media(const GeometriaSombraVentana& g, const float x[4], const float d[4]);
float Obstaculo2Media(const GeometriaSombraVentana& g, const float x[4], const float d[4]);
float HorizonteMedia(const GeometriaSombraVentana& g, const float x[4], const float d[4]);
float Obstaculo3Media(const GeometriaSombraVentana& g, const float x[4], const float d[4]);

}  // namespace sombra_ventana

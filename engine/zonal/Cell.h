// One hexahedral air volume of the zonal room.
//
// Room frame: x from the south wall (0) to the north wall, y from the east
// wall (0) to the west wall, z from the floor (0) to the ceiling, metres. A
// cell is a prism along y: four east nodes and four west nodes with the same
// x-z section, corner 0 top-south, 1 top-north, 2 bottom-south, 3
// bottom-north. Faces are indexed 0 Up, 1 Down, 2 North, 3 South, 4 East,
// 5 West. Neighbour codes: a cell number above 0, or -1 ceiling, -2 floor,
// -3 north wall, -4 south wall, -5 east wall, -6 west wall, -7 the outlet.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Algebra.h"
#include "Geometria.h"

class AirProperties;

enum ZonalFace { kUp = 0, kDown = 1, kNorth = 2, kSouth = 3, kEast = 4, kWest = 5 };

enum ZonalCode {
    kCeiling = -1,
    kFloor = -2,
    kNorthWall = -3,
    kSouthWall = -4,
    kEastWall = -5,
    kWestWall = -6,
    kOutlet = -7
};

enum CellKind { kCommonCell = 0, kJetCell = 1, kReceivingCell = 2, kOutletCell = 3 };

using Six = std::array<float, 6>;

// A 4 x 4 block of a node grid: corner (a, b) has x at [2a][2b] and z at
// [2a + 1][2b + 1].
using NodeBlock = std::array<std::array<float, 4>, 4>;

class Cell {
public:
    Cell();

    // Shaping: x and z of the four corners from the block, on both planes.
    void SetSectionQuad(const NodeBlock& b);
    void SetSectionCorner1On3(const NodeBlock& b);
    void SetSectionCorner2On0(const NodeBlock& b);
    void SetSectionCorner2On3(const NodeBlock& b);
    void SetSectionCorner3On1(const NodeBlock& b);
    void SetSectionCorner0On2(const NodeBlock& b);
    void SetSectionCorner0On1(const NodeBlock& b);
    void SetSliceY(float este, float oeste);
    void SetEastNodes(const std::array<Point3, 4>& p) { east_ = p; }
    void SetWestNodes(const std::array<Point3, 4>& p) { west_ = p; }
    const std::array<Point3, 4>& EastNodes() const { return east_; }
    const std::array<Point3, 4>& WestNodes() const { return west_; }
    const Point3& EastNode0() const { return east_[0]; }
    const Point3& EastNode1() const { return east_[1]; }
    const Point3& EastNode2() const { return east_[2]; }
    const Point3& EastNode3() const { return east_[3]; }

    void SetNeighbourUp(int32_t c) { neighbours_[kUp] = c; }
    void SetNeighbourDown(int32_t c) { neighbours_[kDown] = c; }
    void SetNeighbourNorth(int32_t c) { neighbours_[kNorth] = c; }
    void SetNeighbourSouth(int32_t c) { neighbours_[kSouth] = c; }
    void SetNeighbourEast(int32_t c) { neighbours_[kEast] = c; }
    void SetNeighbourWest(int32_t c) { neighbours_[kWest] = c; }
    void SetNeighbour(int cara, int32_t c) { neighbours_[static_cast<size_t>(cara)] = c; }
    const std::array<int32_t, 6>& Neighbours() const { return neighbours_; }
    void SetNeighbourDistances(const Six& d) { distances_ = d; }

    void SetJetCell(float radioInicio, float radioFin, float caudalInicio, float caudalFin, float tempInicio,
                    float tempFin);
    void SetReceivingCell(float radio, float temperatura, float caudal);
    // The jet's temperatures as the air it carries mixes along it.
    void SetJetTemperatures(float inicio, float fin) {
        jetStartTemperature_ = inicio;
        jetEndTemperature_ = fin;
    }
    // Faces through which the jet enters and leaves the cell: South and North
    // for a jet from the south wall, Up and Down for one from the ceiling.
    void SetJetFaces(int entrada, int salida) {
        jetInFace_ = entrada;
        jetOutFace_ = salida;
    }
    int32_t JetInFace() const { return jetInFace_; }
    int32_t JetOutFace() const { return jetOutFace_; }
    void SetRoundOutlet(int cara, float diametro);
    void SetRectangularOutlet(int cara, float ancho, float alto);
    void SetAirProperties(const AirProperties* aire) { air_ = aire; }
    void SetNumber(int32_t n) { number_ = n; }
    void SetPollutantCount(int32_t n);

    // Geometry, in this order of dependence: mass centre, faces, volume,
    // jet sections and the subtractions.
    void ComputeMassCentre();
    void ComputeUpFace();
    void ComputeDownFace();
    void ComputeNorthFace();
    void ComputeSouthFace();
    void ComputeEastFace();
    void ComputeWestFace();
    void ComputeVolume();
    void ComputeJetSurfaces();
    void SubtractJetSections();
    void SubtractReceivedJet();
    void SubtractOutlet();
    void ComputeJetExchange();

    // Air state.
    void SetTemperature(float t) { temperature_ = t; }
    void ComputeDensity();
    void SetPressure(float p) { pressure_ = p; }
    void ComputePressure();
    void SetFaceTemperature(int cara, float v) { faceTemperatures_[static_cast<size_t>(cara)] = v; }
    void SetFaceDensity(int cara, float v) { faceDensities_[static_cast<size_t>(cara)] = v; }
    void SetFacePressure(int cara, float v) { facePressures_[static_cast<size_t>(cara)] = v; }
    void SetFaceConcentration(int q, int cara, float v) { faceConcentrations_[Q(q)][static_cast<size_t>(cara)] = v; }
    void SetFaceEmission(int q, int cara, float v) { faceEmissions_[Q(q)][static_cast<size_t>(cara)] = v; }
    void SetFaceMassFlows(const Six& m) { massFlows_ = m; }
    void SetConcentration(int q, float v) { concentrations_[Q(q)] = v; }
    void SetPreviousConcentration(int q, float v) { previous_[Q(q)] = v; }
    void ComputeConvection(float largo, float ancho, float alto);
    void InitSurfaceTransfer();

    int32_t Number() const { return number_; }
    int32_t Type() const { return kind_; }
    float Temperature() const { return temperature_; }
    float Density() const { return density_; }
    float Pressure() const { return pressure_; }
    float Volume() const { return volume_; }
    float Concentration(int q) const { return concentrations_[Q(q)]; }
    float ConcentrationOf(int q) const { return concentrations_[Q(q)]; }
    float PreviousConcentration(int q) const { return previous_[Q(q)]; }
    std::vector<float>& Concentrations() { return concentrations_; }
    int32_t PollutantCount() const { return pollutants_; }
    Six& FaceAreas() { return areas_; }
    const Six& FaceAreas() const { return areas_; }
    const Six& FacePerimeters() const { return perimeters_; }
    float OutletArea() const { return outletArea_; }
    int32_t OutletFace() const { return outletFace_; }
    const Point3& MassCentre() const { return massCentre_; }
    const Six& NeighbourDistances() const { return distances_; }
    Six& FaceMassFlows() { return massFlows_; }
    const Six& FaceMassFlows() const { return massFlows_; }
    Six& FaceTemperatures() { return faceTemperatures_; }
    Six& FaceDensities() { return faceDensities_; }
    const Six& FaceDensities() const { return faceDensities_; }
    Six& FacePressures() { return facePressures_; }
    const Six& FacePressures() const { return facePressures_; }
    Six& FaceConcentrations(int q) { return faceConcentrations_[Q(q)]; }
    std::vector<Six>& FaceEmissions() { return faceEmissions_; }
    Six& ConvectionCoefficients() { return convection_; }
    std::vector<Six>& SurfaceTransferCoefficients() { return transfer_; }
    const Six& ExchangeX() const { return exchangeX_; }
    const Six& ExchangeY() const { return exchangeY_; }
    const Six& ExchangeZ() const { return exchangeZ_; }
    float JetExchange() const { return jetExchange_; }
    float JetEndRadius() const { return jetEndRadius_; }
    float JetStartRadius() const { return jetStartRadius_; }
    float JetEndTemperature() const { return jetEndTemperature_; }
    float JetEndMassFlow() const { return jetEndFlow_; }
    float ReceivedJetMassFlow() const { return receivedFlow_; }
    float ReceivedJetTemperature() const { return receivedTemperature_; }
    float ReceivedJetRadius() const { return receivedRadius_; }
    void JetMassFlows(float& fin, float& inicio, float& arrastre) const {
        fin = jetEndFlow_;
        inicio = jetStartFlow_;
        arrastre = entrainedFlow_;
    }
    void JetTemperatures(float& inicio, float& fin) const {
        inicio = jetStartTemperature_;
        fin = jetEndTemperature_;
    }

    // Element seen through each face, as the room's ray cast found it (-1
    // until it is cast): the layout fixes it for the cell's life.
    int32_t FaceElement(int cara) const { return faceElements_[static_cast<size_t>(cara)]; }
    void SetFaceElement(int cara, int32_t e) { faceElements_[static_cast<size_t>(cara)] = e; }

    // Writers: each appends to the named file (opened and closed per call).
    void WriteMesh(const std::string& fichero) const;
    void WriteResults(const std::string& fichero) const;
    void WriteNumber(const std::string& fichero) const;
    void WritePressure(const std::string& fichero) const;
    void WriteTemperature(const std::string& fichero) const;
    // The same text appended to a file's contents being built, which its
    // writer then writes with one opening of the file.
    void AppendMesh(std::string& s) const;
    void AppendResults(std::string& s) const;
    void AppendNumber(std::string& s) const;
    void AppendPressure(std::string& s) const;
    void AppendTemperature(std::string& s) const;

private:
    size_t Q(int q) const { return static_cast<size_t>(q); }
    void AppendToFile(const std::string& fichero, void (Cell::*escritor)(std::string&) const) const;
    void Shape(const NodeBlock& b, int destino, int origen);

    Algebra algebra_;
    const AirProperties* air_ = nullptr;
    int32_t number_ = 0;
    int32_t kind_ = kCommonCell;
    int32_t pollutants_ = 0;
    std::array<Point3, 4> east_{};
    std::array<Point3, 4> west_{};
    float jetStartRadius_ = 0.0f;
    float jetEndRadius_ = 0.0f;
    float jetStartFlow_ = 0.0f;
    float jetEndFlow_ = 0.0f;
    float entrainedFlow_ = 0.0f;
    float jetEndTemperature_ = 0.0f;
    float jetStartTemperature_ = 0.0f;
    float jetStartSection_ = 0.0f;
    float jetEndSection_ = 0.0f;
    float receivedRadius_ = 0.0f;
    float receivedSection_ = 0.0f;
    float receivedTemperature_ = 0.0f;
    float receivedFlow_ = 0.0f;
    int32_t jetInFace_ = kSouth;
    int32_t jetOutFace_ = kNorth;
    int32_t outletFace_ = 0;
    float outletArea_ = 0.0f;
    std::array<int32_t, 6> neighbours_{};
    Six areas_{};
    Six perimeters_{};
    Six exchangeX_{};
    Six exchangeY_{};
    Six exchangeZ_{};
    Point3 massCentre_{};
    Six distances_{};
    float volume_ = 0.0f;
    Six faceTemperatures_{};
    Six faceDensities_{};
    Six facePressures_{};
    std::vector<Six> faceConcentrations_;
    float density_ = 0.0f;
    float pressure_ = 0.0f;
    float temperature_ = 0.0f;
    std::vector<float> concentrations_;
    std::vector<float> previous_;
    std::vector<Six> faceEmissions_;
    float jetExchange_ = 0.0f;
    Six massFlows_{};
    Six convection_{};
    std::vector<Six> transfer_;
    std::array<int32_t, 6> faceElements_{-1, -1, -1, -1, -1, -1};
};

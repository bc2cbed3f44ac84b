// Base of engine objects known by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ObjetoBase {
public:
    explicit ObjetoBase(const std::string& nombre) : nombre_(nombre) {}
    virtual ~ObjetoBase() = default;

    // The object itself when the text equals the name (case-sensitive), else null.
    virtual ObjetoBase* BuscarPorNombre(const std::string& s) { return s == nombre_ ? this : nullptr; }
    virtual ObjetoBase* BuscarPorNombre3(const std::string& s) { return s == nombre3_ ? this : nullptr; }
    virtual ObjetoBase* BuscarPorNombre2(const std::string& s) { return s == nombre2_ ? this : nullptr; }

    const std::string& Nombre() const { return nombre_; }

protected:
    bool marca_ = false;
    std::string nombre_;
    std::string nombre2_;
    std::string nombre3_;
    std::string texto4_;
    int32_t cuenta_ = 0;
    bool marca2_ = false;
    bool marca3_ = false;
};

// The hourly files' number writer must give, byte for byte, what printf's
// "%f" and "%d" give: the files of earlier runs and the readers of these
// files depend on it.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <charconv>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Texto.h"

namespace {

std::string ConPrintf(double v) {
    std::vector<char> buf(512);
    const int n = std::snprintf(buf.data(), buf.size(), "%f", v);
    return std::string(buf.data(), static_cast<size_t>(n));
}

std::string Fijo(double v) {
    std::string s = "x";  // appends, never overwrites
    texto::AnadirFijo(s, v);
    return s.substr(1);
}

double DeBits(uint64_t b) {
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

float DeBits32(uint32_t b) {
    float v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

}  // namespace

TEST(TextoNumeros, FijoComoPrintfEnValoresDificiles) {
    std::vector<double> valores = {
        0.0, -0.0, 1e-7, -1e-7, 4e-7, -4e-7, 5e-7, -5e-7, 6e-7, -6e-7, 1.5e-6, 2.5e-6, 0.0000025,
        0.1234565, -0.1234565, 0.9999995, 9.9999995, 0.9999994999, 999999.9999995, 1234567.8901235,
        0.1, 0.2, 0.3, 1.0 / 3.0, 2.0 / 3.0, 100.0, -273.15, 1200.0, 1e15, 1e16 + 1.0, 1e22, 1e23, 1e300,
        4503599627370495.5, 9007199254740993.0, DBL_MAX, -DBL_MAX, DBL_MIN, -DBL_MIN, DBL_TRUE_MIN,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        static_cast<double>(FLT_MAX), static_cast<double>(FLT_MIN), static_cast<double>(0.1f),
        static_cast<double>(-12.3456785f), static_cast<double>(1.0000005f)};
    // Exact ties at the seventh decimal, j/128 with j odd: printf rounds
    // them to even ("0.007812" for 0.0078125, "0.023438" for 0.0234375).
    for (int j = 1; j < 256; j += 2)
        for (double entero : {0.0, 1.0, 17.0, 1e6, 123456789.0}) {
            valores.push_back(entero + j / 128.0);
            valores.push_back(-(entero + j / 128.0));
        }
    // Values one unit in the last place either side of a rounding boundary.
    for (double v : {0.0000005, 0.0000015, 0.5000005, 2.0000025, 99.9999995}) {
        valores.push_back(std::nextafter(v, 0.0));
        valores.push_back(std::nextafter(v, 1.0));
    }
    for (double v : valores) EXPECT_EQ(Fijo(v), ConPrintf(v)) << "bits of " << v;
    EXPECT_EQ(Fijo(-0.0), "-0.000000");
    EXPECT_EQ(Fijo(0.0078125), "0.007812");
    EXPECT_EQ(Fijo(0.0234375), "0.023438");
}

TEST(TextoNumeros, FijoComoPrintfEnNoNumeros) {
    // Neither the loads nor the flows should become NaN, but if one did the
    // file must read as printf would have written it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Fijo(nan), ConPrintf(nan));
    EXPECT_EQ(Fijo(-nan), ConPrintf(-nan));
    EXPECT_EQ(Fijo(std::copysign(nan, -1.0)), "-nan");
}

TEST(TextoNumeros, FijoComoPrintfEnValoresAlAzar) {
    // The files hold floats promoted to double: every exponent of a float,
    // then any double, then doubles of the writer's exact integer path, then
    // the range of loads and temperatures.
    std::mt19937_64 azar(20261214);
    for (int k = 0; k < 200000; ++k) {
        const float f = DeBits32(static_cast<uint32_t>(azar()));
        if (std::isnan(f)) continue;
        ASSERT_EQ(Fijo(f), ConPrintf(f)) << "float bits " << std::hexfloat << f;
    }
    for (int k = 0; k < 100000; ++k) {
        const double d = DeBits(azar());
        if (std::isnan(d)) continue;
        ASSERT_EQ(Fijo(d), ConPrintf(d)) << "double bits " << std::hexfloat << d;
    }
    // Any double below 2^44 with a full mantissa, down to the subnormals'
    // neighbours of zero.
    std::uniform_int_distribution<int> exponente(-90, 43);
    for (int k = 0; k < 200000; ++k) {
        const double m = static_cast<double>(azar() >> 11) / 9007199254740992.0;  // [0, 1), 53 bits
        const double d = std::ldexp(m, exponente(azar)) * (azar() & 1 ? -1.0 : 1.0);
        ASSERT_EQ(Fijo(d), ConPrintf(d)) << std::hexfloat << d;
    }
    for (double d : {8796093022208.0, 17592186044416.0, 4398046511104.0})
        for (double v : {std::nextafter(d, 0.0), d, std::nextafter(d, 1e300), -d}) EXPECT_EQ(Fijo(v), ConPrintf(v));
    std::uniform_real_distribution<float> carga(-500.0f, 500.0f);
    for (int k = 0; k < 200000; ++k) {
        const float f = carga(azar);
        ASSERT_EQ(Fijo(f), ConPrintf(f)) << std::hexfloat << f;
    }
}

TEST(TextoNumeros, EnteroComoPrintf) {
    for (long long v : {0LL, 1LL, -1LL, 9LL, 10LL, 8759LL, -8760LL, static_cast<long long>(INT_MAX),
                        static_cast<long long>(INT_MIN), LLONG_MAX, LLONG_MIN}) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", v);
        std::string s;
        texto::AnadirEntero(s, v);
        EXPECT_EQ(s, buf);
    }
}

TEST(TextoNumeros, LecturaComoFromChars) {
    // The reader takes short decimals by an exact division and the rest by
    // std::from_chars: both must give the same double, bit for bit, sign of
    // zero included.
    std::mt19937_64 azar(1214);
    auto digitos = [&](int n) {
        std::string d;
        for (int k = 0; k < n; ++k) d += static_cast<char>('0' + azar() % 10);
        return d;
    };
    std::vector<std::string> fichas = {"0", "-0", "+0", "0.000000", "-0.000000", ".5", "-.5", "5.", "-5.",
                                       "123456789012345", "1234567890123456", "0.123456789012345",
                                       "9007199254740993", "-1190.123456", "1e5", "1.5E-3", "000000000000000001.5"};
    for (int k = 0; k < 200000; ++k) {
        const int enteros = static_cast<int>(azar() % 18), decimales = static_cast<int>(azar() % 18);
        std::string f = std::string(azar() % 3 == 0 ? "-" : azar() % 5 == 0 ? "+" : "") + digitos(enteros);
        if (decimales > 0 || azar() % 4 == 0) f += '.' + digitos(decimales);
        if (azar() % 10 == 0) f += "e" + std::to_string(static_cast<int>(azar() % 40) - 20);
        if (f.find_first_of("0123456789") != std::string::npos) fichas.push_back(f);
    }
    // What the hourly files hold.
    for (int k = 0; k < 20000; ++k) {
        std::string f;
        texto::AnadirFijo(f, std::ldexp(static_cast<double>(azar() >> 11), -static_cast<int>(azar() % 60)) *
                                 (azar() & 1 ? -1.0 : 1.0));
        fichas.push_back(f);
    }
    std::vector<double> leidos;
    std::string malo;
    for (const std::string& f : fichas) {
        const char* desde = f.data() + (f[0] == '+' ? 1 : 0);
        double esperado = 0.0;
        const auto r = std::from_chars(desde, f.data() + f.size(), esperado);
        const bool numero = r.ec == std::errc() && r.ptr == f.data() + f.size();
        const int mal = texto::NumerosDeLinea(f, leidos, malo);
        if (!numero) {
            EXPECT_EQ(mal, 0) << "[" << f << "]";
            continue;
        }
        ASSERT_EQ(mal, -1) << f;
        ASSERT_EQ(leidos.size(), 1u) << f;
        uint64_t a = 0, b = 0;
        std::memcpy(&a, &leidos[0], 8);
        std::memcpy(&b, &esperado, 8);
        ASSERT_EQ(a, b) << f;
    }
}

TEST(TextoNumeros, FijoConAnchoYDecimalesComoPrintf) {
    // The zonal model's files: "% 9.3f", "%6.3f", "% 8.5f", "% 10.4f", "%f"
    // and the integers "% 9d", "%10d", "% d".
    struct Formato {
        int decimales, ancho;
        bool espacio;
    };
    const Formato formatos[] = {{3, 9, true}, {3, 6, false}, {5, 8, true}, {4, 10, true},
                                {3, 8, true}, {3, 6, true},  {6, 0, false}, {0, 4, false}};
    std::mt19937_64 azar(42);
    std::uniform_real_distribution<float> cerca(-400.0f, 400.0f);
    std::vector<double> valores = {0.0, -0.0, 0.0005, -0.0005, 0.00049999, 0.0015, 0.0025, 2.5, 295.0, -1e-9,
                                   123456789.5, 1e20, -1e20, std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};
    for (int k = 0; k < 50000; ++k) {
        valores.push_back(cerca(azar));
        valores.push_back(std::ldexp(static_cast<double>(azar() >> 11), -static_cast<int>(azar() % 70)));
    }
    for (const Formato& f : formatos)
        for (double v : valores) {
            char buf[512];
            std::snprintf(buf, sizeof buf, f.espacio ? "% *.*f" : "%*.*f", f.ancho, f.decimales, v);
            std::string s = "x";
            texto::AnadirFijo(s, v, f.decimales, f.ancho, f.espacio);
            ASSERT_EQ(s.substr(1), buf) << f.decimales << " " << f.ancho << " " << std::hexfloat << v;
        }
    for (long long v : {0LL, 7LL, -7LL, 123LL, -123456789LL, 1234567890123LL})
        for (const Formato& f : formatos) {
            char buf[64];
            std::snprintf(buf, sizeof buf, f.espacio ? "% *lld" : "%*lld", f.ancho, v);
            std::string s;
            texto::AnadirEntero(s, v, f.ancho, f.espacio);
            EXPECT_EQ(s, buf);
        }
}

// A number in a message (a bound, the value refused) has the digits that
// read back as itself: "%g" showed a maximum of 1.162791 as 1.16279, which
// a refused value may exceed while the bound shown does not. Round numbers
// keep the "%g" form, and a float shows its own digits, not those of the
// double it widens to.
TEST(TextoNumeros, ExactoConLasCifrasQueDeciden) {
    const struct {
        double doble;
        const char* esperado;
    } dobles[] = {
        {1.162791, "1.162791"}, {100.0, "100"},      {10000.0, "10000"},     {2e7, "2e+07"},
        {-273.15, "-273.15"},   {0.1, "0.1"},        {1000.0 / 15.0, "66.66666666666667"},
        {2147483647.0, "2147483647"}, {1e300, "1e+300"},
    };
    for (const auto& c : dobles) EXPECT_EQ(texto::FormatearExacto(c.doble), c.esperado) << c.esperado;
    const struct {
        float real;
        const char* esperado;
    } reales[] = {
        {1.162791f, "1.162791"},  {100.0f, "100"},          {-273.15f, "-273.15"},
        {0.1f, "0.1"},            {1000.0f / 15.0f, "66.666664"}, {1.0000001f, "1.0000001"},
        {3.4e38f, "3.4e+38"},     {0.0f, "0"},              {-90.0f, "-90"},
    };
    for (const auto& c : reales) EXPECT_EQ(texto::FormatearExacto(c.real), c.esperado) << c.esperado;
    // Every float reads back as itself.
    std::mt19937 azar(7);
    for (int k = 0; k < 100000; ++k) {
        float v;
        const uint32_t bits = static_cast<uint32_t>(azar());
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isnormal(v)) continue;
        const std::string s = texto::FormatearExacto(v);
        float leido = 0.0f;
        std::from_chars(s.data(), s.data() + s.size(), leido);
        ASSERT_EQ(leido, v) << s;
    }
    EXPECT_EQ(texto::FormatearExacto(std::numeric_limits<float>::infinity()), "inf");
}

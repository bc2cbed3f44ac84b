// Linear, table and bilinear interpolation.
#include <gtest/gtest.h>

#include <vector>

#include "Interpolacion.h"

TEST(Interpolacion, LinealYTabla) {
    Interpolacion in;
    float y = 0;
    in.Lineal(2, 7, 2, 9, 100, &y);  // coincident abscissas: the first value
    EXPECT_FLOAT_EQ(y, 7);
    in.Lineal(0, 0, 10, 5, 20, &y);  // no clamping: extrapolates
    EXPECT_FLOAT_EQ(y, 10);

    const float xs[] = {0, 10, 20}, ys[] = {10, 20, 40};
    struct Caso {
        float x, y;
    };
    const std::vector<Caso> casos{{5, 15}, {10, 20}, {15, 30}, {0, 10}, {20, 40}, {-5, 5}, {25, 50}};
    for (const Caso& c : casos) {
        in.Tabla(3, xs, ys, c.x, &y);
        EXPECT_FLOAT_EQ(y, c.y) << "x = " << c.x;
    }
    in.Tabla(1, xs, ys, 3, &y);
    EXPECT_FLOAT_EQ(y, 10);
}

TEST(Interpolacion, Bilineal) {
    Interpolacion in;
    float z = 0;
    const float p0 = 1, p1 = 3, q0 = 10, q1 = 20, z00 = 1, z01 = 2, z10 = 5, z11 = 10;
    in.Bilineal(p0, p1, q0, q1, z00, z01, z10, z11, p0, q0, &z);
    EXPECT_FLOAT_EQ(z, z00);
    in.Bilineal(p0, p1, q0, q1, z00, z01, z10, z11, p0, q1, &z);
    EXPECT_FLOAT_EQ(z, z01);
    in.Bilineal(p0, p1, q0, q1, z00, z01, z10, z11, p1, q0, &z);
    EXPECT_FLOAT_EQ(z, z10);
    in.Bilineal(p0, p1, q0, q1, z00, z01, z10, z11, p1, q1, &z);
    EXPECT_FLOAT_EQ(z, z11);
    in.Bilineal(p0, p1, q0, q1, z00, z01, z10, z11, 2, 15, &z);
    EXPECT_FLOAT_EQ(z, (z00 + z01 + z10 + z11) / 4);
    // A plane z = p + q is reproduced everywhere inside.
    in.Bilineal(0, 1, 0, 1, 0, 1, 1, 2, 0.3f, 0.6f, &z);
    EXPECT_FLOAT_EQ(z, 0.9f);
}

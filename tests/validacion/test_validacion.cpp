#include <gtest/gtest.h>

#include "CajaEnsayo.h"
#include "CasosEnsayo.h"

TEST(Validacion, Provisional) { SUCCEED(); }

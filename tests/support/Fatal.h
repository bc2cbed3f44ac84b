// Test support: while a CapturaFatal lives, a fatal error of the engine throws
// ErrorFatal (carrying the message) instead of ending the process.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Global1.h"

class CapturaFatal {
public:
    CapturaFatal();
    ~CapturaFatal();
    CapturaFatal(const CapturaFatal&) = delete;
    CapturaFatal& operator=(const CapturaFatal&) = delete;

private:
    Global1::ManejadorFatal anterior_;
};

// Runs the statement and returns the fatal message it raised, or
// "<sin error>" when it raised none.
template <class F>
std::string MensajeFatal(F&& f) {
    CapturaFatal captura;
    try {
        f();
    } catch (const ErrorFatal& e) {
        return e.what();
    }
    return "<sin error>";
}

// Path of a fresh, empty scratch folder "nombre" of the running test, inside a
// folder of that test alone (suite, test name and process id) under the
// build tree; the test's folder is removed when the test passes. Outside a
// test the folder is the process's, removed when the program ends normally.
std::string CarpetaTemporal(const std::string& nombre);

// The line (from 1) on which `fragmento` first starts in `texto`, as the
// messages count the lines of a file; 0 when it is not there.
int LineaDe(const std::string& texto, const std::string& fragmento);

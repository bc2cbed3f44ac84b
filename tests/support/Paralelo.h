// Independent runs of a test side by side: each job is a call that owns its
// own folder and process, so they may run in any order.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

// Runs every job, as many at once as the machine has cores, and returns
// their results in the jobs' order. A job's failures are reported as if it
// ran alone (GoogleTest's assertions hold across threads); a SCOPED_TRACE of
// the calling thread does not reach them, so a job names what it runs in its
// own messages.
template <typename T>
std::vector<T> EnParalelo(const std::vector<std::function<T()>>& trabajos) {
    std::vector<T> resultados(trabajos.size());
    std::atomic<size_t> siguiente{0};
    auto obrero = [&] {
        for (size_t i = siguiente++; i < trabajos.size(); i = siguiente++) resultados[i] = trabajos[i]();
    };
    const size_t n = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), trabajos.size());
    std::vector<std::thread> hilos;
    for (size_t k = 1; k < n; ++k) hilos.emplace_back(obrero);
    obrero();
    for (std::thread& h : hilos) h.join();
    return resultados;
}

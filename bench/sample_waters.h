#pragma once
// What the diagram benchmarks share: five characteristic waters whose ions they spread to build
// their tables, and the application object that fonts and images want.

#include <array>
#include <memory>

#if __has_include(<QGuiApplication>)
#include <QGuiApplication>
#endif

namespace quelvane::bench_waters {

// Ca, Mg, Na, K, HCO3, Cl, SO4, NO3 in mg/L: karst, granite, gypsum, coastal, thermal waters.
constexpr std::array<std::array<double, 8>, 5> base_waters = {{
    {98, 6.5, 4.8, 1.1, 305, 8.5, 12, 9.5},
    {3.2, 0.9, 5.5, 0.8, 14, 4.8, 4.2, 2.5},
    {580, 95, 28, 4.2, 260, 35, 1580, 4.5},
    {135, 98, 690, 26, 280, 1290, 190, 8},
    {12, 2.5, 320, 14, 690, 75, 48, 0},
}};
constexpr std::array<const char*, 8> ions = {"Ca", "Mg", "Na", "K", "HCO3", "Cl", "SO4", "NO3"};

#if __has_include(<QGuiApplication>)
// Fonts and images want an application object; the benchmarks run without a display.
inline void ensure_application() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static const auto app = std::make_unique<QGuiApplication>(argc, argv);
}
#endif

}  // namespace quelvane::bench_waters

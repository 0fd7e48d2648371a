#pragma once

// optional steps around the whole run of a benchmark program (see bench_main.cpp)
void AntesDasMedicoes();
void DepoisDasMedicoes();

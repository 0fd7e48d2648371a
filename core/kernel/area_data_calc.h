#pragma once
#pragma GCC visibility push(default)

// Calculated fields of the shared area data modules.
//
// InstalarCalculosDeArea declares, on the datasets of DMFaturamento, DMCaixa,
// DMEscrita, DMEscrita_Saida, DMCheque, DMContabil and DMConfig, their
// calculated fields and the handler that fills them (names looked up from
// codes, derived amounts, situation texts), with the shared datasets each
// handler looks up. Call it once all seven modules exist (right after
// CriarModulosDeArea(), or after the last of them at start-up) and before
// any of their datasets is opened; modules made again need it again.
void InstalarCalculosDeArea();
#pragma GCC visibility pop
